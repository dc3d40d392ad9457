// The game's side of the publisher's host SDK, one layer down from the
// front: the client interface the SDK proxy talks to, and the client that
// makes the calls to the host's SDK class through the host bridge.
//
// Sections: events · ISdkProxyClient · SdkProxyClient.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/event.h"

namespace host {
class HostBridge;
class HostListener;
}  // namespace host

namespace nonogram {

// ---- Events ---------------------------------------------------------------
// An answer from the host SDK: the object that raises it (client, proxy or
// controller); the host's answers carry no data of their own.
using SdkProxyEvent = engine::Event<const void* /*sender*/>;

// ---- ISdkProxyClient --------------------------------------------------------
// What the SDK proxy needs from a host: the publisher SDK's calls and its answers as events.
class ISdkProxyClient {
 public:
  virtual ~ISdkProxyClient() = default;

  // The host confirmed its exit dialog (add and remove listeners here).
  virtual SdkProxyEvent& OnExitConfirm() = 0;
  // The host's exit dialog was cancelled.
  virtual SdkProxyEvent& OnExitCancel() = 0;
  // The host reported that its SDK is initialised.
  virtual SdkProxyEvent& OnInitSuccess() = 0;

  // Initialises the host SDK with the host's activity.
  virtual void Init() = 0;
  // The host configuration, a JSON object text; "{}" when the host cannot give one.
  virtual std::string GetConfig() = 0;
  // The distribution channel's name.
  virtual std::string GetChannel() = 0;
  // Asks the host for its exit dialog; the answer arrives as OnExitConfirm or OnExitCancel.
  virtual void Exit() = 0;
  // Opens the publisher's terms page.
  virtual void OpenTerms() = 0;
  // Opens the publisher's privacy page.
  virtual void OpenPrivacy() = 0;
  // The app-information value of `key`; `default_value` when the host has none or an empty one.
  virtual std::string GetAppInfo(const std::string& key, const std::string& default_value) = 0;
  // Opens the publisher's more-games page.
  virtual void OnMoreGames() = 0;
  // The application's name as the player sees it.
  virtual std::string GetAppName() = 0;
  // The application's package id.
  virtual std::string GetPackageName() = 0;
  // The version name ("2.3.4").
  virtual std::string GetVersionName() = 0;
  // The version code; 0 when the host's text is not a decimal integer.
  virtual int GetVersionCode() = 0;
  // Logs an event to the publisher with its data text.
  virtual void LogEvent(const std::string& name, const std::string& data) = 0;
  // Shows a toast; `duration` is the host's length code (0 short, 1 long).
  virtual void ShowToast(const std::string& message, int duration) = 0;
  // Moves the float ad; `position` is an ad position's integer value.
  virtual void SetFloatAdPosition(int position) = 0;
  // Shows the float ad at an ad position's integer value.
  virtual void ShowFloatAd(int position) = 0;
  // Hides the float ad.
  virtual void HideFloatAd() = 0;
  // Whether the game was started from a phone maker's game centre.
  virtual bool IsStartFromGameCenter() = 0;
  // Tells the host the game centre start has been handled.
  virtual void StartFromGameCenter() = 0;
};

// ---- SdkProxyClient ---------------------------------------------------------
// The client over the host bridge: each operation is one static call on the
// publisher SDK's host class; the exit dialog's answer comes back through a
// listener object handed to the host.
class SdkProxyClient : public ISdkProxyClient {
 public:
  // Calls go to `bridge`. `quit` ends the application: a confirmed exit dialog
  // whose client is gone quits through it (none: the confirmation is only logged).
  explicit SdkProxyClient(host::HostBridge& bridge, std::function<void()> quit = {});
  ~SdkProxyClient() override;
  SdkProxyClient(const SdkProxyClient&) = delete;
  SdkProxyClient& operator=(const SdkProxyClient&) = delete;

  // ISdkProxyClient, each a call of the host class names::kSdkProxy.
  SdkProxyEvent& OnExitConfirm() override { return on_exit_confirm_; }
  SdkProxyEvent& OnExitCancel() override { return on_exit_cancel_; }
  SdkProxyEvent& OnInitSuccess() override { return on_init_success_; }

  void Init() override;
  std::string GetConfig() override;
  std::string GetChannel() override;
  void Exit() override;
  void OpenTerms() override;
  void OpenPrivacy() override;
  std::string GetAppInfo(const std::string& key, const std::string& default_value) override;
  void OnMoreGames() override;
  std::string GetAppName() override;
  std::string GetPackageName() override;
  std::string GetVersionName() override;
  int GetVersionCode() override;
  void LogEvent(const std::string& name, const std::string& data) override;
  void ShowToast(const std::string& message, int duration) override;
  void SetFloatAdPosition(int position) override;
  void ShowFloatAd(int position) override;
  void HideFloatAd() override;
  bool IsStartFromGameCenter() override;
  void StartFromGameCenter() override;

  // A listener for the host's "initialised" answer, for a host wiring that hands one over.
  std::shared_ptr<host::HostListener> MakeInitListener();

 private:
  // The listeners' link back to this client; it outlives the client when the
  // host still holds a listener, and then points nowhere.
  struct Relay {
    SdkProxyClient* client = nullptr;
    std::function<void()> quit;
  };
  std::string CallText(const char* method);

  host::HostBridge& bridge_;
  std::shared_ptr<Relay> relay_;
  SdkProxyEvent on_exit_confirm_, on_exit_cancel_, on_init_success_;
};

}  // namespace nonogram

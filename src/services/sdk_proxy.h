// The front over the publisher SDK's client. Everything in the game that
// needs the host SDK asks this object; without a client every call answers
// a default (empty texts, 0, false) or does nothing, so the game runs the
// same on a host that has no publisher SDK.
#pragma once

#include <memory>
#include <string>

#include "services/sdk_proxy_client.h"

namespace host {
class HostBridge;
}

namespace nonogram {

// The process-wide front over one ISdkProxyClient (or none).
class SdkProxy {
 public:
  // A front over `client`; none makes every call answer its default.
  explicit SdkProxy(std::shared_ptr<ISdkProxyClient> client = nullptr);
  ~SdkProxy();
  SdkProxy(const SdkProxy&) = delete;
  SdkProxy& operator=(const SdkProxy&) = delete;

  // The client's events re-raised with this proxy as the sender.
  SdkProxyEvent OnExitConfirm;
  // See OnExitConfirm.
  SdkProxyEvent OnExitCancel;
  // See OnExitConfirm.
  SdkProxyEvent OnInitSuccess;

  // Whether a client sits behind this front.
  bool has_client() const { return client_ != nullptr; }

  // The client operations (ISdkProxyClient); the defaults without a client are in brackets.
  void Init();
  std::string GetConfig();  // ("")
  std::string GetChannel();  // ("")
  void Exit();
  void OpenTerms();
  void OpenPrivacy();
  std::string GetAppInfo(const std::string& key, const std::string& default_value = "");  // (default_value)
  void OnMoreGames();
  std::string GetAppName();  // ("")
  std::string GetPackageName();  // ("")
  std::string GetVersionName();  // ("")
  int GetVersionCode();  // (0)
  void LogEvent(const std::string& name, const std::string& data);
  void ShowToast(const std::string& message, int duration);
  void SetFloatAdPosition(int position);
  void ShowFloatAd(int position);
  void HideFloatAd();
  bool IsStartFromGameCenter();  // (false)
  void StartFromGameCenter();

 private:
  std::shared_ptr<ISdkProxyClient> client_;
  SdkProxyEvent::Id exit_confirm_id_ = 0, exit_cancel_id_ = 0, init_success_id_ = 0;
};

// Makes the host clients of the publisher SDK; each call makes a new client.
class VeltoClientFactory {
 public:
  // Clients call `bridge`; `quit` ends the application (see SdkProxyClient).
  explicit VeltoClientFactory(host::HostBridge& bridge, std::function<void()> quit = {})
      : bridge_(bridge), quit_(std::move(quit)) {}
  // A new client for the SDK proxy.
  std::shared_ptr<ISdkProxyClient> SdkProxy() const;

 private:
  host::HostBridge& bridge_;
  std::function<void()> quit_;
};

}  // namespace nonogram

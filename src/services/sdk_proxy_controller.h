// The scene object through which the rest of the game reaches the
// publisher's host SDK: the host's splash, its exit dialog, the terms,
// privacy, help and more-games pages, toasts, app information and the
// switches derived from it, the host configuration, event logging, the float
// ad and the time the game was last left. One controller lives for the whole
// run; a second copy removes itself.
//
// Sections: services · the controller (lifecycle, exit dialog, pages,
// pass-throughs, switches, event logging, offline time).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "services/sdk_proxy.h"

namespace engine {
class PreferenceStore;
}

namespace host {
class HostBridge;
}

namespace nonogram {

// ---- Services -------------------------------------------------------------
// What the controller needs besides the proxy; every part may be left out.
struct SdkProxyControllerServices {
  // The host whose current activity hides the splash and opens the terms,
  // privacy and help pages; none (or a host without the activity class)
  // makes those calls do nothing.
  host::HostBridge* activity_host = nullptr;
  // Where the time the game was last left is kept; none keeps nothing.
  engine::PreferenceStore* preferences = nullptr;
  // Ends the application; called when the player confirms the exit dialog
  // and the caller gave no confirmation callback.
  std::function<void()> quit;
  // Calendar time in UTC seconds; none reads the scene's clock.
  std::function<double()> utc_now;
};

// The pairs of an event's data, sent in this order.
using SdkEventData = std::vector<std::pair<std::string, std::string>>;

// ---- The controller --------------------------------------------------------
// The game's entry to the publisher SDK (a component on a scene object that lives for the run).
class SdkProxyController : public engine::Component {
 public:
  // The preference key of the time the game was last paused or quit.
  static constexpr char kLastTimeKey[] = "__last_time__";
  // Real seconds between the host's answer (splash shown, exit confirmed) and acting on it.
  static constexpr double kHostAnswerDelay = 0.1;

  // A controller over `proxy`, which outlives it, with the services it may use.
  explicit SdkProxyController(SdkProxy& proxy, SdkProxyControllerServices services = {})
      : proxy_(proxy), services_(std::move(services)) {}
  ~SdkProxyController() override;

  // The live controller, or null before one has awoken.
  static SdkProxyController* Instance() { return instance_; }

  // Raised with this controller as sender when the host reports that its SDK is initialised.
  SdkProxyEvent OnInitSuccess;
  // Whether the controller has subscribed to the proxy's events.
  bool IsInitialized() const { return initialized_; }
  // Set at the end of Start; the last time is saved on a pause only after it.
  bool IsStart() const { return started_; }

  // Subscribes to the proxy's exit and init answers once; later calls do nothing.
  void Initialize();

  // --- Exit dialog.
  // Asks the host for its exit dialog. `on_confirm` runs 0.1 s after the
  // player confirms (none: the application quits), `on_cancel` when the
  // player stays. Each is used once; a later call replaces both.
  void Exit(std::function<void()> on_confirm = {}, std::function<void()> on_cancel = {});

  // --- The publisher's pages, through the host's current activity.
  // Opens the terms of use.
  void OpenTerms();
  // Opens the privacy policy.
  void OpenPrivacy();
  // Opens the help page.
  void OpenHelp();
  // Opens the publisher's more-games page.
  void OnMoreGames() { proxy_.OnMoreGames(); }
  // Shows a host toast; `duration` is the host's length code (0 short, 1 long).
  void ShowToast(const std::string& message, int duration) { proxy_.ShowToast(message, duration); }

  // --- App information and host configuration.
  // App information of `key`; `default_value` when the host has none or an empty one.
  std::string GetAppInfo(const std::string& key, const std::string& default_value = "") {
    return proxy_.GetAppInfo(key, default_value);
  }
  // The host configuration text (JSON).
  std::string GetConfig() { return proxy_.GetConfig(); }
  // The distribution channel.
  std::string GetChannel() { return proxy_.GetChannel(); }
  // The application's name: what "{app_name}" in localised texts becomes.
  std::string GetAppName() { return proxy_.GetAppName(); }
  // The package id.
  std::string GetPackageName() { return proxy_.GetPackageName(); }
  // The version name.
  std::string GetVersionName() { return proxy_.GetVersionName(); }
  // The version code (0 without a host).
  int GetVersionCode() { return proxy_.GetVersionCode(); }
  // Whether the game was started from a phone maker's game centre.
  bool IsStartFromGameCenter() { return proxy_.IsStartFromGameCenter(); }
  // Tells the host the game-centre start has been handled.
  void StartFromGameCenter() { proxy_.StartFromGameCenter(); }

  // --- Float ad (positions are an ad position's integer value).
  // Moves the float ad.
  void SetFloatAdPosition(int position) { proxy_.SetFloatAdPosition(position); }
  // Shows the float ad.
  void ShowFloatAd(int position) { proxy_.ShowFloatAd(position); }
  // Hides the float ad.
  void HideFloatAd() { proxy_.HideFloatAd(); }

  // --- Switches from the app information, read afresh at every call. Values
  // are compared exactly: "True" is not "true".
  // The host's language hint ("lang"); empty when absent.
  std::string Lang() { return GetAppInfo("lang"); }
  // The age-rating notice is required ("cadpa" is "true").
  bool IsCADPA() { return GetAppInfo("cadpa") == "true"; }
  // A demo build ("demo" is "y").
  bool IsDemo() { return GetAppInfo("demo") == "y"; }
  // Reward videos are simulated ("demoAd" is "y").
  bool IsDemoAd() { return GetAppInfo("demoAd") == "y"; }
  // More ads are allowed ("moreAd" is "true").
  bool IsMoreAd() { return GetAppInfo("moreAd") == "true"; }
  // Reward videos are offered ("reward_video" is "true").
  bool IsRewardVideo() { return GetAppInfo("reward_video") == "true"; }
  // Ads are switched on ("ad_flag" is "true").
  bool IsAdFlag() { return GetAppInfo("ad_flag") == "true"; }
  // The settings show their help button ("help" is "true").
  bool IsHelp() { return GetAppInfo("help") == "true"; }
  // The privacy page exists ("privacy" is "true").
  bool IsPrivacy() { return GetAppInfo("privacy") == "true"; }
  // The user agreement exists ("protocol" is "true"); the privacy button hides only when neither exists.
  bool IsProtocol() { return GetAppInfo("protocol") == "true"; }
  // The settings show their more-games button ("more" is "true").
  bool IsMore() { return GetAppInfo("more") == "true"; }
  // The channel is a Transsion store ("cy" or "cy1").
  bool IsTranssion();
  // The channel is OPPO's store.
  bool IsOppo() { return GetChannel() == "oppo"; }
  // The channel is vivo's store.
  bool IsVivo() { return GetChannel() == "vivo"; }
  // Whether banners may show inside the game (not on the "google", "cy" and "cyGP" channels).
  bool IsInGameBannerAd();

  // --- Event logging.
  // Logs an event with its data text as it is.
  void LogEvent(const std::string& name, const std::string& data) { proxy_.LogEvent(name, data); }
  // Logs an event with its pairs as a compact JSON object of strings, in
  // their order; no pairs send "{}".
  void LogEvent(const std::string& name, const SdkEventData& data = {});
  // The compact JSON object text LogEvent sends for `data`.
  static std::string EventDataJson(const SdkEventData& data);

  // --- Offline time. Times are Windows file times: 100-ns ticks since 1601-01-01 UTC.
  // The stored time of the last pause or quit; now when none is stored.
  int64_t GetLastTime();
  // Forgets the stored time.
  void RemoveLastTime();
  // Seconds since the last pause or quit; about 0 when none is stored.
  double GetOfflineTimeSpan();
  // Now, as a file time.
  int64_t NowFileTime() const;

  // --- Lifecycle.
  // The first controller becomes the Instance; a later one destroys its own object.
  void Awake() override;
  // Hides the host's splash 0.1 s later, subscribes to the proxy and marks the start done.
  void Start() override;
  // Frees the Instance slot when the registered controller goes.
  void OnDestroy() override;
  // A pause after the start keeps the time the game was left.
  void OnApplicationPause(bool paused) override;
  // Quitting always keeps the time the game was left.
  void OnApplicationQuit() override;
  // The controller holds a live subscription and a registration: it is never copied.
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

 private:
  void Unsubscribe();
  void HandleExitConfirm();
  void HandleExitCancel();
  // Calls a method of the host's current activity, when there is one.
  void CallActivity(const char* method);
  void StoreLastTime();

  static SdkProxyController* instance_;
  SdkProxy& proxy_;
  SdkProxyControllerServices services_;
  SdkProxyEvent::Id exit_confirm_id_ = 0, exit_cancel_id_ = 0, init_success_id_ = 0;
  std::function<void()> on_exit_confirm_, on_exit_cancel_;
  bool initialized_ = false;
  bool started_ = false;
};

// A calendar time in UTC seconds as a Windows file time.
int64_t UtcSecondsToFileTime(double utc_seconds);
// A Windows file time as a calendar time in UTC seconds.
double FileTimeToUtcSeconds(int64_t file_time);

}  // namespace nonogram

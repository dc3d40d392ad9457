// The network-neutral ads manager. The placement rules talk to it, never to
// the ad controller: it works through a provider (ITaviAdsProvider) and
// reports what happens to an interstitial or a rewarded video as a stream
// of ad states. The manager is a provider itself, so a placement can be
// tested over a double of either.
//
// Sections: states · the provider interface · the manager.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/event.h"

namespace nonogram {

// ---- States ------------------------------------------------------------------
// What happens to a full-screen ad, in the order the host reports it.
enum class AdState : int {
  showing = 0,    // the show call started it
  shown = 1,      // the host opened it
  cached = 2,     // loaded and waiting
  clicked = 3,    // the player tapped it
  completed = 4,  // a rewarded video ran to its end and earned its reward
  closed = 5,     // it went away (with or without reward)
  rewarded = 6,   // the host granted the reward
};
// The state's name ("closed").
const char* AdStateName(AdState state);
// The state named `text` exactly (case matters), or written as its decimal value; none otherwise.
std::optional<AdState> AdStateFromName(const std::string& text);
// A state message, {"state": "<name>"}: its state, or `closed` with an error
// logged when the text cannot be read, so a waiting placement is released.
AdState ParseAdStateMessage(const std::string& json);
// The state message of `state`, as the host provider sends it.
std::string AdStateMessage(AdState state);

// Where the banner sits on the screen.
enum class TaviBannerPosition : int { top = 0, bottom = 1 };

// ---- The provider interface ----------------------------------------------------
// An ad network as the ads manager sees it.
class ITaviAdsProvider {
 public:
  using StateEvent = engine::Event<AdState>;
  virtual ~ITaviAdsProvider() = default;

  // A banner was tapped (the network's name).
  engine::Event<const std::string&> BannerClick;
  // States of the interstitial that is showing.
  StateEvent InterstitialStateChanged;
  // States of the rewarded video that is showing.
  StateEvent RewardedStateChanged;
  // The network is ready.
  engine::Event<> Initialized;

  virtual bool IsBannerEnable() const = 0;
  virtual void SetIsBannerEnable(bool enable) = 0;
  virtual void SetIsInterstitialEnable(bool enable) = 0;
  virtual void SetIsRewardedEnable(bool enable) = 0;
  virtual void InitModule() = 0;
  // Shows the banner at `position`.
  virtual void ShowBanner(TaviBannerPosition position) = 0;
  // Hides the banner.
  virtual void HideBanner() = 0;
  // Moves the shown banner to where the current layout wants it.
  virtual void UpdateBannerPosition() = 0;
  // Starts an interstitial under `placement`; true when it started.
  virtual bool ShowInterstitial(const std::string& placement) = 0;
  // Loads the next rewarded video.
  virtual void CacheRewarded() = 0;
  // Whether a rewarded video is ready to show under `placement`.
  virtual bool IsRewardedReady(const std::string& placement) = 0;
  // Starts a rewarded video under `placement`; true when it started.
  virtual bool ShowRewardedVideo(const std::string& placement) = 0;
};

// ---- The manager ------------------------------------------------------------------
class AdsManager : public ITaviAdsProvider {
 public:
  // A manager over `provider`, which must exist and outlive it (null: std::invalid_argument).
  explicit AdsManager(ITaviAdsProvider* provider);
  ~AdsManager() override;
  AdsManager(const AdsManager&) = delete;
  AdsManager& operator=(const AdsManager&) = delete;

  // Whether the provider reported that it is ready; turns true once.
  bool IsInited() const { return is_inited_; }
  // Whether the device could reach a network (set by the app; none: the engine's reachability check).
  static bool IsInternetAvailable();
  static void SetInternetCheck(std::function<bool()> check) { internet_check_ = std::move(check); }

  bool IsBannerEnable() const override;
  void SetIsBannerEnable(bool enable) override;
  void SetIsInterstitialEnable(bool enable) override;
  void SetIsRewardedEnable(bool enable) override;
  void InitModule() override;
  void ShowBanner(TaviBannerPosition position) override;
  void HideBanner() override;
  void UpdateBannerPosition() override;
  // Reports `showing` when the provider starts one.
  bool ShowInterstitial(const std::string& placement) override;
  void CacheRewarded() override;
  bool IsRewardedReady(const std::string& placement) override;
  // Reports `showing` when the provider starts one.
  bool ShowRewardedVideo(const std::string& placement) override;

  ITaviAdsProvider& provider() const { return *provider_; }

 private:
  void OnRewardedState(AdState state);

  ITaviAdsProvider* provider_;
  bool is_inited_ = false;
  int banner_click_ = 0, interstitial_ = 0, rewarded_ = 0, initialized_ = 0;
  static inline std::function<bool()> internet_check_;
};

}  // namespace nonogram

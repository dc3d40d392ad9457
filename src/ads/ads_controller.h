// The one scene object that owns the game's four ad units. It requests them
// when the game starts, shows them on demand, and turns the host's ad events
// into the callbacks and events the rest of the game uses. A reward video's
// reward and close are handed on at the end of the frame they arrive in, in
// the order the host reported them. In the demo-ad mode a reward video is
// simulated on real time, without the host.
//
// Sections: services · toasts · the controller (lifecycle, units, shows,
// toasts, float ad, delayed requests).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_units.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace nonogram {

// ---- Toasts ----------------------------------------------------------------
// The two toasts' texts in Chinese and otherwise; the defaults are used when the table has none.
struct AdToastTexts {
  std::string not_ready_chinese = "广告暂未准备好";
  std::string not_ready = "Reward video ad is not ready yet";
  std::string rewarded_chinese = "恭喜获得奖励";
  std::string rewarded = "Rewarded";
  // The keys of the localisation table the texts are read from.
  static constexpr const char* kNotReadyKey = "toast_ad_not_ready";
  static constexpr const char* kRewardedKey = "toast_rewarded";
  // The texts of the localisation table `csv` (its "zh_CN" and "en" columns); a missing cell keeps its default.
  static AdToastTexts FromTable(const std::string& csv);
};

// ---- Services ----------------------------------------------------------------
// What the controller reaches besides its units; every part may be left out.
struct AdsControllerServices {
  // Makes the units' clients; none: units that do nothing.
  AdClientFactory* clients = nullptr;
  // Whether reward videos are simulated (the host configuration's demo-ad switch).
  std::function<bool()> is_demo_ad;
  // The SDK proxy's float ad (an ad position's integer value) and its hiding.
  std::function<void(int position)> show_float_ad;
  std::function<void()> hide_float_ad;
  // Shows a short toast; none: the text is only logged.
  std::function<void(const std::string& text)> show_toast;
  // The device's system language as the engine reports it ("zh_CN", "en", "Chinese").
  std::function<std::string()> system_language;
  AdToastTexts texts;
};

// ---- The controller ------------------------------------------------------------
class AdsController : public engine::Component {
 public:
  using Callback = std::function<void()>;
  using OnReward = std::function<void(int value)>;
  using OnFail = std::function<void(const FailedEventArgs& args)>;

  explicit AdsController(AdsControllerServices services) : services_(std::move(services)) {}
  ~AdsController() override;

  // The live controller, or null.
  static AdsController* Instance() { return instance_; }

  // Lasting subscriptions.
  engine::Event<> OnInterstitialAdOpened, OnInterstitialAdClosed, OnFullScreenAdOpened, OnFullScreenAdClosed,
      OnRewardVideoAdOpened, OnRewardVideoAdClosed, OnInterstitialAdClicked;

  // Whether the device speaks Chinese (Chinese, Simplified or Traditional); chooses the toasts' language.
  bool IsChinese() const;

  // ---- Units ----
  void RequestBanner();
  void RequestInterstitial();
  void RequestFullScreen();
  void InitRewardedVideo();
  void RequestRewardVideo();
  bool IsBannerLoaded();
  bool IsInterstitialLoaded();
  bool IsFullScreenLoaded();
  // True in the demo-ad mode.
  bool IsRewardVideoLoaded();

  // ---- Shows ----
  void ShowBanner();
  void ShowBanner(AdPosition position);
  void HideBanner();
  // Shows the interstitial if it is loaded; otherwise `on_close` runs at once.
  void ShowInterstitial(Callback on_close = {}, Callback on_click = {});
  // Shows the full-screen ad if it is loaded; otherwise `on_close` runs at once.
  void ShowFullScreen(Callback on_close = {});
  // Shows the reward video: `cbreward(0)` at the end of the frame the host
  // reports the reward in (none: the rewarded toast), `onfail` when it fails
  // (at once, with code 1, when no video is loaded).
  void ShowRewardVideo(OnReward cbreward = {}, OnFail onfail = {});

  // ---- Toasts ----
  void ShowRewardVideoNotReadyToast();
  void ShowRewardVideoRewardedToast();

  // ---- Float ad (passed to the SDK proxy) ----
  void ShowFloatAd(AdPosition position);
  void HideFloatAd();

  // ---- Delayed requests: after whole frames whose unscaled times add up to `delay` seconds ----
  void RequestBannerAfter(double delay);
  void RequestInterstitialAfter(double delay);
  void RequestFullScreenAfter(double delay);
  void RequestRewardVideoAfter(double delay);

  // For the state dump: the units, or null before they are made.
  BannerAd* banner() const { return banner_.get(); }
  InterstitialAd* interstitial() const { return interstitial_.get(); }
  FullScreenAd* fullscreen() const { return fullscreen_.get(); }
  RewardVideoAd* rewardVideo() const { return reward_video_.get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // One controller per run: never copied.
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

 private:
  void Toast(const std::string& text);
  void RewardVideoClosed();
  void RequestAfter(double delay, std::function<void()> request);

  static inline AdsController* instance_ = nullptr;
  AdsControllerServices services_;
  std::unique_ptr<BannerAd> banner_;
  std::unique_ptr<InterstitialAd> interstitial_;
  std::unique_ptr<FullScreenAd> fullscreen_;
  std::unique_ptr<RewardVideoAd> reward_video_;
  OnReward cb_reward_;
  OnFail cb_fail_;
  Callback on_interstitial_closed_, on_fullscreen_closed_, on_interstitial_clicked_;
};

}  // namespace nonogram

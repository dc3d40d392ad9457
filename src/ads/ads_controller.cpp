/*
 * Keeps one live controller, builds its ad units, and routes their events to per-show callbacks
 * and to lasting events. Start requests all four units; a show then stores the caller's callbacks
 * in the controller and starts the ad, and the unit's listeners run them when the host reports
 * back. Interstitial and full-screen events are passed on inside the host's call, while the reward
 * video's reward and close wait in a routine for the end of the frame. Banner, interstitial and
 * full-screen requests replace the unit, whereas the reward video unit is made once and reloaded.
 */
#include "ads/ads_controller.h"

#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/time/routine.h"
#include "localization/csv_reader.h"

namespace nonogram {

namespace {

// Runs `fn` once this frame's updates are over.
engine::Routine AtEndOfFrame(std::function<void()> fn) {
  co_await engine::EndOfFrame();
  fn();
}

// The demo ad: the reward 0.1 s after the show, the close 0.5 s later, on real time.
engine::Routine DemoAd(std::function<void()> reward, std::function<void()> closed) {
  co_await engine::WaitRealSeconds(0.1);
  reward();
  co_await engine::WaitRealSeconds(0.5);
  closed();
}

// Waits whole frames until their unscaled times add up to `delay`, then runs `request`.
engine::Routine AfterFrames(const engine::Clock* clock, double delay, std::function<void()> request) {
  // With a delay of 0.05 and frames of 0.02 the sum runs 0.02, 0.04, 0.06, so the request runs in
  // the third frame. A delay of zero or less skips the loop and waits for no frame.
  double sum = 0;
  while (sum < delay) {
    co_await engine::NextFrame();
    sum += clock->unscaled_delta_time();
  }
  request();
}

}  // namespace

// ---- Toasts -------------------------------------------------------------------

AdToastTexts AdToastTexts::FromTable(const std::string& csv) {
  AdToastTexts texts;
  // Minus one means the header has no such column. The columns are found by name, so their order
  // in the table is free.
  int en = -1, zh = -1;
  bool header = true;
  ReadCsvRecords(csv, [&](const CsvRecord& record) {
    if (header) {
      header = false;
      for (size_t i = 0; i < record.size(); ++i) {
        if (record[i] == "en") en = static_cast<int>(i);
        if (record[i] == "zh_CN") zh = static_cast<int>(i);
      }
      return;
    }
    if (record.empty()) return;
    // Copies a cell over the default text. A missing column, a row too short to reach it or an
    // empty cell leaves the text as it was.
    auto cell = [&](int column, std::string* into) {
      if (column >= 0 && static_cast<size_t>(column) < record.size() && !record[column].empty()) *into = record[column];
    };
    // The first column holds the key, and rows with other keys are skipped. If a key appears
    // twice, the later non-empty cell wins.
    if (record[0] == kNotReadyKey) {
      cell(en, &texts.not_ready);
      cell(zh, &texts.not_ready_chinese);
    } else if (record[0] == kRewardedKey) {
      cell(en, &texts.rewarded);
      cell(zh, &texts.rewarded_chinese);
    }
  });
  return texts;
}

// ---- Lifecycle ------------------------------------------------------------------

AdsController::~AdsController() {
  // The comparison matters for a duplicate: its destruction must not clear the pointer to the live
  // controller.
  if (instance_ == this) instance_ = nullptr;
}

void AdsController::Awake() {
  // The first controller to wake stays. A later one destroys its own object and leaves instance_
  // alone.
  if (instance_ && instance_ != this) {
    scene().Destroy(&object());
    return;
  }
  instance_ = this;
}

void AdsController::Start() {
  // Keeps a duplicate that was turned away in Awake from making a second set of units and loading
  // ads for them.
  if (instance_ != this) return;
  RequestBanner();
  RequestInterstitial();
  RequestFullScreen();
  // Must come before RequestRewardVideo, which does nothing while there is no unit.
  InitRewardedVideo();
  RequestRewardVideo();
}

void AdsController::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

bool AdsController::IsChinese() const {
  // Without the service the language is empty, which counts as not Chinese. The rfind calls with
  // position 0 are prefix tests, so "zh-Hant" matches and "en" does not.
  const std::string language = services_.system_language ? services_.system_language() : std::string();
  // The engine reports a language code ("zh", "zh_CN", "zh-Hant") or a name ("Chinese", "ChineseSimplified").
  return language.rfind("zh", 0) == 0 || language.rfind("Chinese", 0) == 0;
}

// ---- Units ------------------------------------------------------------------------

void AdsController::RequestBanner() {
  // A previous banner is dropped without a destroy call, as the host expects.
  banner_ = std::make_unique<BannerAd>(services_.clients, AdPosition::Bottom);
  // The banner's events are heard and need nothing: the banner just shows.
  banner_->LoadAd();
}

void AdsController::RequestInterstitial() {
  // Each request makes a fresh unit, so its listeners are attached anew. The callbacks live in the
  // controller and carry over to the new unit.
  interstitial_ = std::make_unique<InterstitialAd>(services_.clients);
  interstitial_->OnAdOpened.AddListener([this](const void*) { OnInterstitialAdOpened.Invoke(); });
  interstitial_->OnAdClicked.AddListener([this](const void*) {
    engine::LogInfo("HandleInterstitialClicked event received");
    // The callback of the current show runs before the lasting subscribers are told; the close
    // handlers keep the same order.
    if (on_interstitial_clicked_) on_interstitial_clicked_();
    OnInterstitialAdClicked.Invoke();
  });
  interstitial_->OnAdClosed.AddListener([this](const void*) {
    engine::LogInfo("HandleInterstitialClosed event received");
    if (on_interstitial_closed_) on_interstitial_closed_();
    OnInterstitialAdClosed.Invoke();
  });
  // Loading comes after the listeners are attached, so an event raised during the load is not
  // missed.
  interstitial_->LoadAd();
}

void AdsController::RequestFullScreen() {
  fullscreen_ = std::make_unique<FullScreenAd>(services_.clients);
  fullscreen_->OnAdOpened.AddListener([this](const void*) { OnFullScreenAdOpened.Invoke(); });
  fullscreen_->OnAdClosed.AddListener([this](const void*) {
    engine::LogInfo("HandleFullScreenClosed event received");
    if (on_fullscreen_closed_) on_fullscreen_closed_();
    OnFullScreenAdClosed.Invoke();
  });
  fullscreen_->LoadAd();
}

// Attaches the listeners without loading. Later requests reload this same unit, so the listeners
// are not added twice.
void AdsController::InitRewardedVideo() {
  reward_video_ = std::make_unique<RewardVideoAd>(services_.clients);
  RewardVideoAd& v = *reward_video_;
  v.OnAdLoaded.AddListener([](const void*) { engine::LogInfo("HandleRewardVideoLoaded event received"); });
  v.OnAdFailed.AddListener([this](const void*, const FailedEventArgs& args) {
    engine::LogInfo("HandleRewardVideoFailed event received with message: " + args.Message);
    // A failure is passed on inside the event, without the end-of-frame wait that the reward and
    // the close have.
    if (cb_fail_) cb_fail_(args);
  });
  v.OnAdOpened.AddListener([this](const void*) {
    engine::LogInfo("HandleRewardVideoOpened event received");
    OnRewardVideoAdOpened.Invoke();
  });
  v.OnAdStarted.AddListener([](const void*) { engine::LogInfo("HandleRewardVideoStarted event received"); });
  v.OnAdRewarded.AddListener([this](const void*, const Reward& reward) {
    engine::LogInfo("HandleRewardVideoRewarded event received for " + std::to_string(reward.Amount) + " " +
                    reward.Type);
    // Never inside the host's call: at the end of this frame, after any state the frame changes.
    StartRoutine(AtEndOfFrame([this] {
      // cb_reward_ is read when the routine runs, not when the event arrives.
      if (cb_reward_)
        cb_reward_(0);
      else
        ShowRewardVideoRewardedToast();
    }));
  });
  v.OnAdClosed.AddListener([this](const void*) { RewardVideoClosed(); });
  v.OnAdLeavingApplication.AddListener(
      [](const void*) { engine::LogInfo("HandleRewardVideoLeftApplication event received"); });
}

// Shared by the host's close event and the demo ad, so subscribers hear both in the same way.
void AdsController::RewardVideoClosed() {
  engine::LogInfo("HandleRewardVideoClosed event received");
  StartRoutine(AtEndOfFrame([this] { OnRewardVideoAdClosed.Invoke(); }));
}

void AdsController::RequestRewardVideo() {
  if (reward_video_) reward_video_->LoadAd();
}

bool AdsController::IsBannerLoaded() { return banner_ && banner_->IsLoaded(); }
bool AdsController::IsInterstitialLoaded() { return interstitial_ && interstitial_->IsLoaded(); }
bool AdsController::IsFullScreenLoaded() { return fullscreen_ && fullscreen_->IsLoaded(); }
bool AdsController::IsRewardVideoLoaded() {
  // In demo mode the answer is true even when no unit has been made.
  if (services_.is_demo_ad && services_.is_demo_ad()) return true;
  return reward_video_ && reward_video_->IsLoaded();
}

// ---- Shows ------------------------------------------------------------------------

void AdsController::ShowBanner() {
  if (banner_) banner_->ShowAd();
}

void AdsController::ShowBanner(AdPosition position) {
  if (banner_) banner_->ShowAd(position);
}

void AdsController::HideBanner() {
  if (banner_) banner_->HideAd();
}

void AdsController::ShowInterstitial(Callback on_close, Callback on_click) {
  if (interstitial_ && interstitial_->IsLoaded()) {
    // Kept until the next show replaces them: a later event of the unit calls them again.
    on_interstitial_closed_ = std::move(on_close);
    on_interstitial_clicked_ = std::move(on_click);
    // The callbacks are stored before this call, so events raised while the ad is being shown
    // already find them.
    interstitial_->ShowAd();
    return;
  }
  // Whoever waits for the close goes on at once.
  if (on_close) on_close();
}

void AdsController::ShowFullScreen(Callback on_close) {
  if (fullscreen_ && fullscreen_->IsLoaded()) {
    on_fullscreen_closed_ = std::move(on_close);
    fullscreen_->ShowAd();
    return;
  }
  // The waiting caller is released here too, and the callback stored by an earlier show stays
  // untouched.
  if (on_close) on_close();
}

void AdsController::ShowRewardVideo(OnReward cbreward, OnFail onfail) {
  // This test must come before the loaded test: IsRewardVideoLoaded is true in demo mode even
  // without a unit, and the path below dereferences the unit. The simulation has no failure step,
  // so onfail is not kept.
  if (services_.is_demo_ad && services_.is_demo_ad()) {
    cb_reward_ = std::move(cbreward);
    StartRoutine(DemoAd(
        [this] {
          if (cb_reward_) cb_reward_(0);
        },
        [this] { RewardVideoClosed(); }));
    return;
  }
  if (IsRewardVideoLoaded()) {
    cb_reward_ = std::move(cbreward);
    cb_fail_ = std::move(onfail);
    reward_video_->ShowAd();
    return;
  }
  ShowRewardVideoNotReadyToast();
  engine::LogInfo("Reward video ad is not ready yet");
  // Code 1 tells the caller that no video was ready, as opposed to a failure the host reported.
  // The callback runs before this method returns and is not stored.
  if (onfail) onfail(FailedEventArgs{1, ""});
}

// ---- Toasts ---------------------------------------------------------------------------

void AdsController::Toast(const std::string& text) {
  if (services_.show_toast)
    services_.show_toast(text);
  else
    engine::LogInfo("toast: " + text);
}

void AdsController::ShowRewardVideoNotReadyToast() {
  Toast(IsChinese() ? services_.texts.not_ready_chinese : services_.texts.not_ready);
}

void AdsController::ShowRewardVideoRewardedToast() {
  Toast(IsChinese() ? services_.texts.rewarded_chinese : services_.texts.rewarded);
}

// ---- Float ad -----------------------------------------------------------------------------

void AdsController::ShowFloatAd(AdPosition position) {
  // The position crosses as its enum value, so Bottom is sent as 1.
  if (services_.show_float_ad) services_.show_float_ad(static_cast<int>(position));
}

void AdsController::HideFloatAd() {
  if (services_.hide_float_ad) services_.hide_float_ad();
}

// ---- Delayed requests ----------------------------------------------------------------------

void AdsController::RequestAfter(double delay, std::function<void()> request) {
  // Each call starts a routine of its own. A pending request is not cancelled by a later one, so
  // two calls lead to two requests.
  StartRoutine(AfterFrames(&scene().clock(), delay, std::move(request)));
}

void AdsController::RequestBannerAfter(double delay) { RequestAfter(delay, [this] { RequestBanner(); }); }
void AdsController::RequestInterstitialAfter(double delay) { RequestAfter(delay, [this] { RequestInterstitial(); }); }
void AdsController::RequestFullScreenAfter(double delay) { RequestAfter(delay, [this] { RequestFullScreen(); }); }
// Unlike the three above, this reloads the existing unit instead of replacing it.
void AdsController::RequestRewardVideoAfter(double delay) { RequestAfter(delay, [this] { RequestRewardVideo(); }); }

}  // namespace nonogram

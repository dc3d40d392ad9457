/*
 * Decides whether an ad may start and ties each full-screen ad to the screen block and the
 * caller's follow-up action. A show method checks its conditions, starts the ad through the ads
 * manager and stores the action; the listeners added by SetupAds unblock the screen on close and
 * run that action. A close can also arrive while the show call is still running, so both show
 * methods set a flag around that call and afterwards look whether the listener saw a close.
 */
#include "marketing/ad_placement.h"

#include <charconv>
#include <utility>

#include "ads/ads_controller.h"
#include "engine/base/log.h"
#include "marketing/marketing.h"

namespace nonogram {

AdPlacement::AdPlacement(Marketing& marketing, AdPlacementHooks hooks)
    : marketing_(marketing), hooks_(std::move(hooks)) {}

// Both listeners capture this, so they must be removed before the object is gone.
AdPlacement::~AdPlacement() { Unsubscribe(); }

void AdPlacement::Unsubscribe() {
  if (!ads_) return;
  ads_->RewardedStateChanged.RemoveListener(rewarded_listener_);
  ads_->InterstitialStateChanged.RemoveListener(interstitial_listener_);
}

void AdPlacement::ClearAds() {
  Unsubscribe();
  ads_ = nullptr;
}

void AdPlacement::SetupAds(ITaviAdsProvider& ads) {
  Unsubscribe();  // a manager handed over again must not report twice
  ads_ = &ads;
  rewarded_listener_ = ads.RewardedStateChanged.AddListener([this](AdState s) { OnRewardedState(s); });
  interstitial_listener_ = ads.InterstitialStateChanged.AddListener([this](AdState s) { OnInterstitialState(s); });
  // Actions left from before this setup are dropped, so a close reported later cannot run them.
  on_rewarded_success_ = nullptr;
  on_interstitial_finish_ = nullptr;
}

int AdPlacement::StartLevel(const char* key) const {
  const std::string fallback = std::to_string(kDefaultStartLevel);
  const std::string text = hooks_.app_info ? hooks_.app_info(key, fallback) : fallback;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to parse: "5" gives 5, while "5 levels", " 5", an empty text and a number
  // too large for int all give the default.
  if (ec != std::errc() || ptr != end || text.empty()) {
    // A broken remote value must not switch ads on for new players, nor off for everyone.
    engine::LogWarning(std::string("Ad threshold \"") + key + "\" is not a whole number: \"" + text + "\"");
    return kDefaultStartLevel;
  }
  return value;
}

void AdPlacement::BlockScreen(bool blocked) {
  if (hooks_.block_current_screen) hooks_.block_current_screen(blocked);
}

// ---- Banner -------------------------------------------------------------------
void AdPlacement::ShowBanner() {
  // With the default threshold of 1, a player with no finished level sees no banner and one with a
  // single finished level does.
  if (marketing_.LevelsFinished() < StartLevel(kBannerStartLevelKey)) return;
  if (!ads_) return;
  ads_->ShowBanner(TaviBannerPosition::bottom);
  ads_->UpdateBannerPosition();
}

void AdPlacement::HideBanner() {
  if (ads_) ads_->HideBanner();
}

// ---- Rewarded -----------------------------------------------------------------
bool AdPlacement::TryShowRewarded(const std::string& place, std::function<void()> on_success) {
  // The master switch refuses silently; a missing manager, an unready video or a failed start goes
  // on to the not-ready message below.
  if (marketing_.disableAllActivity()) return false;
  if (ads_ && ads_->IsRewardedReady(place)) {
    in_rewarded_show_ = true;
    // Reset before the call, because the listener may set it while ShowRewardedVideo is still
    // running.
    rewarded_closed_in_show_ = false;
    const bool started = ads_->ShowRewardedVideo(place);
    in_rewarded_show_ = false;
    if (started) {
      // Clears the previous video's completion so that it cannot earn this one's reward. A start
      // that fails leaves the earlier request's state as it was.
      rewarded_success_ = false;
      on_rewarded_success_ = std::move(on_success);
      rewarded_placement_ = place;
      // A video that failed inside the show call has closed already: blocking now would never end.
      if (!rewarded_closed_in_show_) BlockScreen(true);
      return true;
    }
  }
  engine::LogInfo(kNotReadyText);
  if (hooks_.show_not_ready_toast)
    hooks_.show_not_ready_toast();
  else if (AdsController* controller = AdsController::Instance())
    controller->ShowRewardVideoNotReadyToast();
  return false;
}

void AdPlacement::OnRewardedState(AdState state) {
  if (state == AdState::completed) {
    // Completion is only noted here; the reward action waits for the close.
    rewarded_success_ = true;
  } else if (state == AdState::closed) {
    if (in_rewarded_show_) rewarded_closed_in_show_ = true;
    // Unblocking comes before the action, so a video started by the action can block the screen
    // again without this call undoing it.
    BlockScreen(false);
    if (rewarded_success_ && on_rewarded_success_) {
      // Forget it before running it: the action may ask for the next video.
      auto action = std::exchange(on_rewarded_success_, nullptr);
      action();
    }
    // The pointer is tested again because the action that just ran may have called ClearAds.
    if (ads_) ads_->CacheRewarded();
  }
}

// ---- Interstitial -------------------------------------------------------------
bool AdPlacement::TryShowInterstitial(const std::string& place, std::function<void()> on_finish) {
  const int start_level = StartLevel(kAdStartLevelKey);
  // On this and the other false return on_finish is dropped without running, so the caller has to
  // carry on by itself. With a threshold of 3, two finished levels are refused and three pass.
  if (marketing_.disableAllActivity() || marketing_.LevelsFinished() < start_level || !ads_) return false;
  in_interstitial_show_ = true;
  interstitial_closed_in_show_ = false;
  const bool started = ads_->ShowInterstitial(place);
  in_interstitial_show_ = false;
  if (!started) return false;
  // During the show call on_finish was not stored yet, so the listener could not run it; it runs
  // here instead, before the method returns.
  if (interstitial_closed_in_show_) {
    // Closed inside the show call: the caller goes on now, and nothing stays blocked.
    if (on_finish) on_finish();
    return true;
  }
  BlockScreen(true);
  on_interstitial_finish_ = std::move(on_finish);
  return true;
}

void AdPlacement::OnInterstitialState(AdState state) {
  if (state != AdState::closed) return;
  if (in_interstitial_show_) interstitial_closed_in_show_ = true;
  BlockScreen(false);
  if (on_interstitial_finish_) {
    // The slot is emptied first, so an action that starts another interstitial can store a new one
    // without it being cleared here.
    auto action = std::exchange(on_interstitial_finish_, nullptr);
    action();
  }
}

}  // namespace nonogram

#include "marketing/ad_placement.h"

#include <charconv>
#include <utility>

#include "engine/base/log.h"
#include "marketing/marketing.h"

namespace nonogram {

AdPlacement::AdPlacement(Marketing& marketing, AdPlacementHooks hooks)
    : marketing_(marketing), hooks_(std::move(hooks)) {}

AdPlacement::~AdPlacement() { Unsubscribe(); }

void AdPlacement::Unsubscribe() {
  if (!ads_) return;
  ads_->RewardedStateChanged.RemoveListener(rewarded_listener_);
  ads_->InterstitialStateChanged.RemoveListener(interstitial_listener_);
}

void AdPlacement::SetupAds(AdsManager& ads) {
  Unsubscribe();  // a manager handed over again must not report twice
  ads_ = &ads;
  rewarded_listener_ = ads.RewardedStateChanged.AddListener([this](AdState s) { OnRewardedState(s); });
  interstitial_listener_ = ads.InterstitialStateChanged.AddListener([this](AdState s) { OnInterstitialState(s); });
  on_rewarded_success_ = nullptr;
  on_interstitial_finish_ = nullptr;
}

int AdPlacement::StartLevel(const char* key) const {
  const std::string fallback = std::to_string(kDefaultStartLevel);
  const std::string text = hooks_.app_info ? hooks_.app_info(key, fallback) : fallback;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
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
  if (marketing_.disableAllActivity()) return false;
  if (ads_ && ads_->IsRewardedReady(place) && ads_->ShowRewardedVideo(place)) {
    rewarded_success_ = false;
    on_rewarded_success_ = std::move(on_success);
    BlockScreen(true);
    return true;
  }
  engine::LogInfo(kNotReadyText);
  if (hooks_.show_toast) hooks_.show_toast(RewardVideoNotReadyText());
  return false;
}

std::string AdPlacement::RewardVideoNotReadyText() const {
  std::string text = hooks_.translate ? hooks_.translate(kNotReadyKey) : std::string();
  return text.empty() ? kNotReadyText : text;
}

void AdPlacement::OnRewardedState(AdState state) {
  if (state == AdState::completed) {
    rewarded_success_ = true;
  } else if (state == AdState::closed) {
    BlockScreen(false);
    if (rewarded_success_ && on_rewarded_success_) {
      // Forget it before running it: the action may ask for the next video.
      auto action = std::exchange(on_rewarded_success_, nullptr);
      action();
    }
    if (ads_) ads_->CacheRewarded();
  }
}

// ---- Interstitial -------------------------------------------------------------
bool AdPlacement::TryShowInterstitial(const std::string& place, std::function<void()> on_finish) {
  const int start_level = StartLevel(kAdStartLevelKey);
  if (marketing_.disableAllActivity() || marketing_.LevelsFinished() < start_level || !ads_ ||
      !ads_->ShowInterstitial(place))
    return false;
  BlockScreen(true);
  on_interstitial_finish_ = std::move(on_finish);
  return true;
}

void AdPlacement::OnInterstitialState(AdState state) {
  if (state != AdState::closed) return;
  BlockScreen(false);
  if (on_interstitial_finish_) {
    auto action = std::exchange(on_interstitial_finish_, nullptr);
    action();
  }
}

}  // namespace nonogram

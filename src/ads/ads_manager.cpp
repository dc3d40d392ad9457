/*
 * Converts ad states to and from text and relays one ad provider to the game. The manager
 * subscribes to the provider's four events when it is built and raises its own event of the same
 * name for each. Calls go the other way, straight to the provider, except that a show which starts
 * also raises `showing` here. The provider must outlive the manager, whose destructor removes the
 * listeners.
 */
#include "ads/ads_manager.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/device/network.h"

namespace nonogram {

// ---- States ---------------------------------------------------------------------

namespace {
// Indexed by the numeric value of AdState, so the order has to follow the enum and kStateCount has
// to match the number of names.
constexpr const char* kStateNames[] = {"showing", "shown", "cached", "clicked", "completed", "closed", "rewarded"};
constexpr int kStateCount = 7;
}  // namespace

const char* AdStateName(AdState state) {
  const int i = static_cast<int>(state);
  return i >= 0 && i < kStateCount ? kStateNames[i] : "closed";
}

std::optional<AdState> AdStateFromName(const std::string& text) {
  for (int i = 0; i < kStateCount; ++i)
    if (text == kStateNames[i]) return static_cast<AdState>(i);
  // A text that is no name may still be a number. from_chars must consume all of it: "5" gives
  // closed, while "5x", "7" and an empty text give none.
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (!text.empty() && ec == std::errc() && ptr == end && value >= 0 && value < kStateCount)
    return static_cast<AdState>(value);
  return std::nullopt;
}

AdState ParseAdStateMessage(const std::string& json) {
  // With exceptions off, malformed text yields a discarded value, which is not an object, so it
  // takes the same logged path to `closed` as a missing or unknown state.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_object()) {
    auto it = doc.find("state");
    if (it != doc.end() && it->is_string())
      if (auto state = AdStateFromName(it->get<std::string>())) return *state;
  }
  engine::LogError("Can't parse \"" + json + "\" to AdState");
  return AdState::closed;
}

std::string AdStateMessage(AdState state) { return nlohmann::json{{"state", AdStateName(state)}}.dump(); }

// ---- The manager --------------------------------------------------------------------

AdsManager::AdsManager(ITaviAdsProvider* provider) : provider_(provider) {
  if (!provider_) throw std::invalid_argument("AdsManager: provider is null");
  banner_click_ = provider_->BannerClick.AddListener([this](const std::string& network) { BannerClick.Invoke(network); });
  interstitial_ = provider_->InterstitialStateChanged.AddListener([this](AdState s) { InterstitialStateChanged.Invoke(s); });
  rewarded_ = provider_->RewardedStateChanged.AddListener([this](AdState s) { OnRewardedState(s); });
  initialized_ = provider_->Initialized.AddListener([this] {
    // Set before the event is raised, so a listener that asks IsInited() already gets true.
    is_inited_ = true;
    Initialized.Invoke();
  });
}

AdsManager::~AdsManager() {
  provider_->BannerClick.RemoveListener(banner_click_);
  provider_->InterstitialStateChanged.RemoveListener(interstitial_);
  provider_->RewardedStateChanged.RemoveListener(rewarded_);
  provider_->Initialized.RemoveListener(initialized_);
}

bool AdsManager::IsInternetAvailable() { return internet_check_ ? internet_check_() : engine::IsNetworkReachable(); }

// Both the provider's states and the `showing` raised by ShowRewardedVideo pass here, so each is
// logged before listeners hear it.
void AdsManager::OnRewardedState(AdState state) {
  engine::LogInfo(std::string("_________________ AdsManager OnRewardedStateChanged state=") + AdStateName(state));
  RewardedStateChanged.Invoke(state);
}

bool AdsManager::IsBannerEnable() const { return provider_->IsBannerEnable(); }
void AdsManager::SetIsBannerEnable(bool enable) { provider_->SetIsBannerEnable(enable); }
void AdsManager::SetIsInterstitialEnable(bool enable) { provider_->SetIsInterstitialEnable(enable); }
void AdsManager::SetIsRewardedEnable(bool enable) { provider_->SetIsRewardedEnable(enable); }
void AdsManager::InitModule() { provider_->InitModule(); }
void AdsManager::ShowBanner(TaviBannerPosition position) { provider_->ShowBanner(position); }
void AdsManager::HideBanner() { provider_->HideBanner(); }
void AdsManager::UpdateBannerPosition() { provider_->UpdateBannerPosition(); }
void AdsManager::CacheRewarded() { provider_->CacheRewarded(); }
bool AdsManager::IsRewardedReady(const std::string& placement) { return provider_->IsRewardedReady(placement); }

bool AdsManager::ShowInterstitial(const std::string& placement) {
  // A refusal raises nothing. On success `showing` follows the provider's return, so a state the
  // provider raises inside the call is heard first.
  if (!provider_->ShowInterstitial(placement)) return false;
  InterstitialStateChanged.Invoke(AdState::showing);
  return true;
}

bool AdsManager::ShowRewardedVideo(const std::string& placement) {
  if (!provider_->ShowRewardedVideo(placement)) return false;
  OnRewardedState(AdState::showing);
  return true;
}

}  // namespace nonogram

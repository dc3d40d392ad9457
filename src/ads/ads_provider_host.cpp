/*
 * Feeds the ads manager from the ad controller and starts both. AdsManagerDemo::Start adds the
 * provider to its own object, builds the manager over it, registers for host messages and calls
 * InitModule, which subscribes to the controller and raises Initialized. The manager passes that
 * event on, and the bootstrap then publishes the manager and runs the placement setup. Later
 * states go through the provider's events to the manager's.
 */
#include "ads/ads_provider_host.h"

#include "ads/ads_controller.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "host/host_classes.h"
#include "host/host_messages.h"

namespace nonogram {

namespace names = host::names;

// ---- The provider -------------------------------------------------------------------

TaviAdsProviderAndroid::~TaviAdsProviderAndroid() { Unsubscribe(); }

void TaviAdsProviderAndroid::OnDestroy() { Unsubscribe(); }

void TaviAdsProviderAndroid::Unsubscribe() {
  // The controller may already be gone at the end of the run.
  if (!controller_ || AdsController::Instance() != controller_) {
    // The stored pointer is compared but not followed when it no longer matches Instance(). A null
    // controller_ also makes the destructor's call after OnDestroy do nothing.
    controller_ = nullptr;
    return;
  }
  // The indexes follow the order in which InitModule filled subscriptions_.
  controller_->OnInterstitialAdOpened.RemoveListener(subscriptions_[0]);
  controller_->OnInterstitialAdClosed.RemoveListener(subscriptions_[1]);
  controller_->OnRewardVideoAdOpened.RemoveListener(subscriptions_[2]);
  controller_->OnRewardVideoAdClosed.RemoveListener(subscriptions_[3]);
  controller_ = nullptr;
}

void TaviAdsProviderAndroid::SetIsBannerEnable(bool enable) {
  if (is_banner_enable_ != enable) is_banner_enable_ = enable;
}
void TaviAdsProviderAndroid::SetIsInterstitialEnable(bool enable) {
  if (is_interstitial_enable_ != enable) is_interstitial_enable_ = enable;
}
void TaviAdsProviderAndroid::SetIsRewardedEnable(bool enable) {
  if (is_rewarded_enable_ != enable) is_rewarded_enable_ = enable;
}

void TaviAdsProviderAndroid::InitModule() {
  // Subscribes once: a repeated call finds controller_ set and only raises Initialized again. If
  // no controller exists yet, controller_ stays null and a later call tries anew.
  if (!controller_) {
    controller_ = AdsController::Instance();
    if (controller_) {
      subscriptions_[0] = controller_->OnInterstitialAdOpened.AddListener(
          [this] { EAInterstitialStateChanged(AdStateMessage(AdState::shown)); });
      subscriptions_[1] = controller_->OnInterstitialAdClosed.AddListener(
          [this] { EAInterstitialStateChanged(AdStateMessage(AdState::closed)); });
      subscriptions_[2] = controller_->OnRewardVideoAdOpened.AddListener(
          [this] { EARewardedStateChanged(AdStateMessage(AdState::shown)); });
      subscriptions_[3] = controller_->OnRewardVideoAdClosed.AddListener(
          [this] { EARewardedStateChanged(AdStateMessage(AdState::closed)); });
    } else {
      engine::LogError("The ads provider started before the ad controller: no ad will show");
    }
  }
  // Raised with or without a controller, so the bootstrap still publishes the manager; the show
  // calls return false while Instance() is null.
  Initialized.Invoke();
}

void TaviAdsProviderAndroid::ShowBanner(TaviBannerPosition) {
  if (AdsController* c = AdsController::Instance()) c->ShowBanner();
}

void TaviAdsProviderAndroid::HideBanner() {
  if (AdsController* c = AdsController::Instance()) c->HideBanner();
}

bool TaviAdsProviderAndroid::IsInterstitialReady() {
  AdsController* c = AdsController::Instance();
  return c && c->IsInterstitialLoaded();
}

bool TaviAdsProviderAndroid::ShowInterstitial(const std::string&) {
  if (!IsInterstitialReady()) return false;
  AdsController::Instance()->ShowInterstitial();
  return true;
}

bool TaviAdsProviderAndroid::IsRewardedReady(const std::string&) {
  AdsController* c = AdsController::Instance();
  return c && c->IsRewardVideoLoaded();
}

bool TaviAdsProviderAndroid::ShowRewardedVideo(const std::string& placement) {
  if (!IsRewardedReady(placement)) return false;
  // The reward callback becomes `completed` and a failure becomes `closed`; the video's opening
  // and closing arrive through the InitModule subscriptions.
  AdsController::Instance()->ShowRewardVideo(
      [this](int) { EARewardedStateChanged(AdStateMessage(AdState::completed)); },
      [this](const FailedEventArgs&) { EARewardedStateChanged(AdStateMessage(AdState::closed)); });
  return true;
}

void TaviAdsProviderAndroid::EASdkInitialized() { Initialized.Invoke(); }

void TaviAdsProviderAndroid::EAInterstitialStateChanged(const std::string& json) {
  // Parsed before the listener test, so an unreadable message is logged even when nobody listens;
  // with listeners it counts as `closed`.
  const AdState state = ParseAdStateMessage(json);
  if (!InterstitialStateChanged.empty()) InterstitialStateChanged.Invoke(state);
}

void TaviAdsProviderAndroid::EARewardedStateChanged(const std::string& json) {
  const AdState state = ParseAdStateMessage(json);
  if (!RewardedStateChanged.empty()) RewardedStateChanged.Invoke(state);
}

bool TaviAdsProviderAndroid::ReceiveMessage(const std::string& method, const std::string& argument) {
  if (method == names::kEASdkInitialized) EASdkInitialized();
  else if (method == names::kEAInterstitialStateChanged) EAInterstitialStateChanged(argument);
  else if (method == names::kEARewardedStateChanged) EARewardedStateChanged(argument);
  else return false;
  return true;
}

// ---- The bootstrap ------------------------------------------------------------------------

AdsManagerDemo::~AdsManagerDemo() { Release(); }

void AdsManagerDemo::OnDestroy() { Release(); }

void AdsManagerDemo::Release() {
  // Unregistering comes first because the router's handler captures this object. Nulling router_
  // lets OnDestroy and the destructor both call Release.
  if (router_) {
    router_->Unregister(kObjectName);
    router_ = nullptr;
  }
  // Compared before the reset, while get() still names this manager; a manager published by
  // another bootstrap is left alone.
  if (ads_manager_instance_ == ads_manager_.get()) ads_manager_instance_ = nullptr;
  ads_manager_.reset();
}

void AdsManagerDemo::Start() {
  provider_ = object().AddComponent<TaviAdsProviderAndroid>();
  ads_manager_ = std::make_unique<AdsManager>(provider_);
  if (router_) {
    router_->Register(kObjectName, [this](const std::string& method, const std::string& argument) {
      if (!provider_ || !provider_->ReceiveMessage(method, argument))
        engine::LogWarning("AdsManagerDemo has no method " + method + "; message dropped");
    });
  }
  // No listener id is kept, as the event belongs to the manager and goes with it. Subscribing has
  // to precede InitModule, or the first Initialized would be missed.
  ads_manager_->Initialized.AddListener([this] { OnInitialized(); });
  // The provider reports that it is ready inside this call.
  ads_manager_->InitModule();
}

void AdsManagerDemo::OnInitialized() {
  // The host may report again that its SDK is ready; the placement rules are set up once.
  if (published_) return;
  // Set before the setup runs, so an Initialized raised during it returns at once.
  published_ = true;
  ads_manager_->SetIsInterstitialEnable(true);
  ads_manager_->SetIsRewardedEnable(true);
  ads_manager_->SetIsBannerEnable(true);
  // Published before setup_ads_ runs, so placement code that calls Ads() already finds the
  // manager.
  ads_manager_instance_ = ads_manager_.get();
  if (setup_ads_) setup_ads_(*ads_manager_);
}

}  // namespace nonogram

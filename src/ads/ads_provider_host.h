// The ads manager's provider over the ad controller, and the bootstrap that
// builds both when the game starts. The provider turns the controller's
// events into state messages ({"state":"shown"}, …) and reads them back the
// way it reads the host's own (EAInterstitialStateChanged and
// EARewardedStateChanged, delivered to the bootstrap's object by name), so a
// state reaches the placement rules by one path whoever sent it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/ads_manager.h"
#include "engine/scene/component.h"

namespace host {
class MessageRouter;
}

namespace nonogram {

class AdsController;

// The provider over AdsController::Instance() (a component of the bootstrap's object).
class TaviAdsProviderAndroid : public engine::Component, public ITaviAdsProvider {
 public:
  TaviAdsProviderAndroid() = default;
  ~TaviAdsProviderAndroid() override;

  bool IsBannerEnable() const override { return is_banner_enable_; }
  void SetIsBannerEnable(bool enable) override;
  bool IsInterstitialEnable() const { return is_interstitial_enable_; }
  void SetIsInterstitialEnable(bool enable) override;
  bool IsRewardedEnable() const { return is_rewarded_enable_; }
  void SetIsRewardedEnable(bool enable) override;
  // Subscribes to the controller's opened and closed events, then reports that it is ready.
  void InitModule() override;
  // The controller's banner sits at the bottom whatever is asked.
  void ShowBanner(TaviBannerPosition position) override;
  void HideBanner() override;
  // The banner follows the layout by itself.
  void UpdateBannerPosition() override {}
  bool ShowInterstitial(const std::string& placement) override;
  // Loading again is the host's business.
  void CacheRewarded() override {}
  bool IsRewardedReady(const std::string& placement) override;
  bool ShowRewardedVideo(const std::string& placement) override;
  int GetBannerHeight() const { return 0; }
  bool IsInterstitialReady();

  // The host's messages.
  void EASdkInitialized();
  void EAInterstitialStateChanged(const std::string& json);
  void EARewardedStateChanged(const std::string& json);
  // Hands a host message to the method it names; false for a method the provider has not.
  bool ReceiveMessage(const std::string& method, const std::string& argument);

  void OnDestroy() override;
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

 private:
  void Unsubscribe();

  bool is_banner_enable_ = false, is_interstitial_enable_ = false, is_rewarded_enable_ = false;
  AdsController* controller_ = nullptr;
  int subscriptions_[4] = {0, 0, 0, 0};
};

// Builds the provider and the manager when its object starts, and hands the
// manager to the placement rules once it is ready. The ad controller must
// exist by then.
class AdsManagerDemo : public engine::Component {
 public:
  // The object's name, which the host's state messages are addressed to.
  static constexpr const char* kObjectName = "AdsManagerDemo";

  // `setup_ads` hands the ready manager to the placement rules; `router`
  // (optional) delivers the host's messages to the provider.
  AdsManagerDemo(std::function<void(AdsManager&)> setup_ads, host::MessageRouter* router)
      : setup_ads_(std::move(setup_ads)), router_(router) {}
  ~AdsManagerDemo() override;

  // The manager once it has initialised; null before.
  static AdsManager* Ads() { return ads_manager_instance_; }

  void Start() override;
  void OnDestroy() override;
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

  AdsManager* manager() const { return ads_manager_.get(); }
  TaviAdsProviderAndroid* provider() const { return provider_; }

 private:
  void OnInitialized();
  void Release();

  static inline AdsManager* ads_manager_instance_ = nullptr;
  std::function<void(AdsManager&)> setup_ads_;
  host::MessageRouter* router_;
  TaviAdsProviderAndroid* provider_ = nullptr;
  std::unique_ptr<AdsManager> ads_manager_;
  bool published_ = false;
};

}  // namespace nonogram

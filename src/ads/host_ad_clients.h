// The ad units' clients over the host bridge: each call is one static call
// of the publisher SDK's class, and each client hands the host a listener
// object through which the host reports the ad's life (loaded, failed,
// opened, closed, …); the client raises the matching event with itself as
// sender. A listener the host keeps after its client is gone reaches nobody.
#pragma once

#include <memory>

#include "ads/ad_units.h"

namespace engine {
class PreferenceStore;
}

namespace host {
class HostBridge;
class HostListener;
class HostValue;
}  // namespace host

namespace nonogram {

// Makes the host clients of the four units.
class HostAdClientFactory : public AdClientFactory {
 public:
  // Clients call `bridge`; the reward video keeps its first reward amount in `prefs` (none: not kept).
  HostAdClientFactory(host::HostBridge& bridge, engine::PreferenceStore* prefs) : bridge_(bridge), prefs_(prefs) {}
  std::shared_ptr<IBannerAdClient> BannerAd() override;
  std::shared_ptr<IFullScreenAdClient> FullScreenAd() override;
  std::shared_ptr<IInterstitialAdClient> InterstitialAd() override;
  std::shared_ptr<IRewardVideoAdClient> RewardVideoAd() override;

 private:
  host::HostBridge& bridge_;
  engine::PreferenceStore* prefs_;
};

// The preference key of the first reward amount the host ever reported (float; absent reads -1).
inline constexpr char kRewardAmountKey[] = "r_amount";

}  // namespace nonogram

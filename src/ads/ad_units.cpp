/*
 * Wraps the ad clients made by a factory in four kinds of ad unit, and turns ad positions into the
 * text names used for the host. Each constructor asks the factory for its client, creates the ad
 * under the unit's id, then hooks the client's events to the unit's own. From then on calls go
 * down from unit to client, and events come back up through Forward with the unit as sender. A
 * unit without a client stays usable: its commands do nothing and IsLoaded answers false.
 */
#include "ads/ad_units.h"


namespace nonogram {

// Names are upper case with no separator, so TopLeft gives "TOPLEFT".
std::string HostPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::NONE: return "NONE";
    case AdPosition::Top: return "TOP";
    case AdPosition::Bottom: return "BOTTOM";
    case AdPosition::TopLeft: return "TOPLEFT";
    case AdPosition::TopRight: return "TOPRIGHT";
    case AdPosition::BottomLeft: return "BOTTOMLEFT";
    case AdPosition::BottomRight: return "BOTTOMRIGHT";
    case AdPosition::Center: return "CENTER";
    case AdPosition::LeftCenter: return "LEFTCENTER";
    case AdPosition::RightCenter: return "RIGHTCENTER";
    case AdPosition::TopCenter: return "TOPCENTER";
    case AdPosition::BottomCenter: return "BOTTOMCENTER";
  }
  // Reached only by a value that matches no enumerator, which is then named like NONE.
  return "NONE";
}

namespace {

// Re-raises a client's event as the unit's, with the unit as sender and the data unchanged.
template <class... Data>
void Forward(engine::Event<const void*, Data...>& from, engine::Event<const void*, Data...>& to, const void* unit) {
  // The client's own sender is dropped. The lambda keeps the addresses of the unit and its event,
  // so a unit must stay at the same address while its client can still raise events. Data is
  // deduced from both parameters, so two events with different data types do not compile.
  from.AddListener([&to, unit](const void*, Data... data) { to.Invoke(unit, data...); });
}

}  // namespace

// The units subscribe in the order of their own events; the client lives as
// long as the unit, so the forwarders' references to the unit's events hold.

BannerAd::BannerAd(AdClientFactory* clients, AdPosition position, std::string adUnitId)
    : position_(position), ad_unit_id_(std::move(adUnitId)) {
  // Both a null factory and a factory that returns no client end here with a null client_, which
  // every method below tests.
  client_ = clients ? clients->BannerAd() : nullptr;
  if (!client_) return;
  // Passes the member, because adUnitId was moved from in the initializer list.
  client_->Create(position_, ad_unit_id_);
  Forward(client_->OnAdLoaded, OnAdLoaded, this);
  Forward(client_->OnAdFailed, OnAdFailed, this);
  Forward(client_->OnAdOpened, OnAdOpened, this);
  Forward(client_->OnAdClosed, OnAdClosed, this);
  Forward(client_->OnAdLeavingApplication, OnAdLeavingApplication, this);
}
void BannerAd::LoadAd() { if (client_) client_->LoadAd(); }
bool BannerAd::IsLoaded() { return client_ && client_->IsLoaded(); }
void BannerAd::ShowAd() { if (client_) client_->ShowAd(); }
// Leaves position_ as the constructor set it; the new position goes to the client alone.
void BannerAd::ShowAd(AdPosition position) { if (client_) client_->ShowAd(position); }
void BannerAd::HideAd() { if (client_) client_->HideAd(); }
// client_ is kept, so later calls still reach the same client.
void BannerAd::Destroy() { if (client_) client_->Destroy(); }

InterstitialAd::InterstitialAd(AdClientFactory* clients, std::string adUnitId) : ad_unit_id_(std::move(adUnitId)) {
  client_ = clients ? clients->InterstitialAd() : nullptr;
  if (!client_) return;
  client_->Create(ad_unit_id_);
  Forward(client_->OnAdLoaded, OnAdLoaded, this);
  Forward(client_->OnAdFailed, OnAdFailed, this);
  Forward(client_->OnAdOpened, OnAdOpened, this);
  Forward(client_->OnAdClicked, OnAdClicked, this);
  Forward(client_->OnAdClosed, OnAdClosed, this);
  Forward(client_->OnAdLeavingApplication, OnAdLeavingApplication, this);
}
void InterstitialAd::LoadAd() { if (client_) client_->LoadAd(); }
bool InterstitialAd::IsLoaded() { return client_ && client_->IsLoaded(); }
// IsLoaded is not consulted here; the request is passed on whether or not an ad is ready.
void InterstitialAd::ShowAd() { if (client_) client_->ShowAd(); }
void InterstitialAd::Destroy() { if (client_) client_->Destroy(); }

FullScreenAd::FullScreenAd(AdClientFactory* clients, std::string adUnitId) : ad_unit_id_(std::move(adUnitId)) {
  client_ = clients ? clients->FullScreenAd() : nullptr;
  if (!client_) return;
  client_->Create(ad_unit_id_);
  Forward(client_->OnAdLoaded, OnAdLoaded, this);
  Forward(client_->OnAdFailed, OnAdFailed, this);
  Forward(client_->OnAdOpened, OnAdOpened, this);
  Forward(client_->OnAdClosed, OnAdClosed, this);
  Forward(client_->OnAdLeavingApplication, OnAdLeavingApplication, this);
}
void FullScreenAd::LoadAd() { if (client_) client_->LoadAd(); }
bool FullScreenAd::IsLoaded() { return client_ && client_->IsLoaded(); }
void FullScreenAd::ShowAd() { if (client_) client_->ShowAd(); }
void FullScreenAd::Destroy() { if (client_) client_->Destroy(); }

RewardVideoAd::RewardVideoAd(AdClientFactory* clients, std::string adUnitId) : ad_unit_id_(std::move(adUnitId)) {
  client_ = clients ? clients->RewardVideoAd() : nullptr;
  if (!client_) return;
  client_->Create(ad_unit_id_);
  Forward(client_->OnAdLoaded, OnAdLoaded, this);
  Forward(client_->OnAdFailed, OnAdFailed, this);
  Forward(client_->OnAdOpened, OnAdOpened, this);
  Forward(client_->OnAdStarted, OnAdStarted, this);
  Forward(client_->OnAdClosed, OnAdClosed, this);
  Forward(client_->OnAdLeavingApplication, OnAdLeavingApplication, this);
  // The reward's data reaches the unit's listeners as the client raised it, separately from
  // OnAdCompleted and OnAdClosed.
  Forward(client_->OnAdRewarded, OnAdRewarded, this);
  Forward(client_->OnAdCompleted, OnAdCompleted, this);
}
void RewardVideoAd::LoadAd() { if (client_) client_->LoadAd(); }
bool RewardVideoAd::IsLoaded() { return client_ && client_->IsLoaded(); }
void RewardVideoAd::ShowAd() { if (client_) client_->ShowAd(); }

}  // namespace nonogram

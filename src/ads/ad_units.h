// The four ad units the ad controller owns — banner, interstitial, full
// screen and reward video — with their event data and positions, and the
// client interfaces a unit talks through. A unit is a small front: it owns
// one client (or none, and then does nothing) and re-raises every event the
// client reports with itself as the sender.
//
// Sections: positions and event data · client interfaces · client factory · units.
#pragma once

#include <memory>
#include <string>

#include "engine/base/event.h"

namespace nonogram {

// ---- Positions and event data ---------------------------------------------
// Where an ad sits on the screen.
enum class AdPosition : int {
  NONE = -1,
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
  LeftCenter = 7,
  RightCenter = 8,
  TopCenter = 9,
  BottomCenter = 10,
};
// The position's name in the host's position enum: the upper-cased name ("BOTTOM", "TOPLEFT").
std::string HostPositionName(AdPosition position);

// A failure the host reported (Code 0) or the controller's own not-ready failure (Code 1).
struct FailedEventArgs {
  int Code = 0;
  std::string Message;
};

// A reward the host granted.
struct Reward {
  std::string Type;
  double Amount = 0;
};

// Events carry their sender (the client, or the unit that re-raises them).
using AdEvent = engine::Event<const void* /*sender*/>;
using AdFailedEvent = engine::Event<const void* /*sender*/, const FailedEventArgs&>;
using AdRewardEvent = engine::Event<const void* /*sender*/, const Reward&>;

// ---- Client interfaces -------------------------------------------------------
// What a banner unit needs from the host.
class IBannerAdClient {
 public:
  virtual ~IBannerAdClient() = default;
  AdEvent OnAdLoaded;
  AdFailedEvent OnAdFailed;
  AdEvent OnAdOpened;
  AdEvent OnAdClosed;
  AdEvent OnAdLeavingApplication;
  virtual void Create(AdPosition position, const std::string& adUnitId = "") = 0;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() = 0;
  virtual void ShowAd() = 0;
  virtual void ShowAd(AdPosition position) = 0;
  virtual void HideAd() = 0;
  virtual void Destroy() = 0;
};

// What a full-screen unit needs from the host.
class IFullScreenAdClient {
 public:
  virtual ~IFullScreenAdClient() = default;
  AdEvent OnAdLoaded;
  AdFailedEvent OnAdFailed;
  AdEvent OnAdOpened;
  AdEvent OnAdClosed;
  AdEvent OnAdLeavingApplication;
  virtual void Create(const std::string& adUnitId = "") = 0;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() = 0;
  virtual void ShowAd() = 0;
  virtual void Destroy() = 0;
};

// What an interstitial unit needs from the host.
class IInterstitialAdClient {
 public:
  virtual ~IInterstitialAdClient() = default;
  AdEvent OnAdLoaded;
  AdFailedEvent OnAdFailed;
  AdEvent OnAdOpened;
  AdEvent OnAdClicked;
  AdEvent OnAdClosed;
  AdEvent OnAdLeavingApplication;
  virtual void Create(const std::string& adUnitId = "") = 0;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() = 0;
  virtual void ShowAd() = 0;
  virtual void Destroy() = 0;
};

// What a reward video unit needs from the host.
class IRewardVideoAdClient {
 public:
  virtual ~IRewardVideoAdClient() = default;
  AdEvent OnAdLoaded;
  AdFailedEvent OnAdFailed;
  AdEvent OnAdOpened;
  AdEvent OnAdStarted;
  AdRewardEvent OnAdRewarded;
  AdEvent OnAdClosed;
  AdEvent OnAdLeavingApplication;
  AdEvent OnAdCompleted;
  virtual void Create(const std::string& adUnitId = "") = 0;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() = 0;
  virtual void ShowAd() = 0;
  virtual void SetUserId(const std::string& userId) = 0;
};

// ---- Client factory ------------------------------------------------------------
// Makes a new client for each unit that asks; null when the platform has no ads.
class AdClientFactory {
 public:
  virtual ~AdClientFactory() = default;
  virtual std::shared_ptr<IBannerAdClient> BannerAd() = 0;
  virtual std::shared_ptr<IFullScreenAdClient> FullScreenAd() = 0;
  virtual std::shared_ptr<IInterstitialAdClient> InterstitialAd() = 0;
  virtual std::shared_ptr<IRewardVideoAdClient> RewardVideoAd() = 0;
};

// ---- Units -----------------------------------------------------------------------
// The banner: loads at its own position, shows there or elsewhere.
class BannerAd {
 public:
  // A unit over a client from `clients` (none, or a factory without clients: a unit that does nothing).
  BannerAd(AdClientFactory* clients, AdPosition position, std::string adUnitId = "");
  BannerAd(const BannerAd&) = delete;
  BannerAd& operator=(const BannerAd&) = delete;
  AdEvent OnAdLoaded;
  AdFailedEvent OnAdFailed;
  AdEvent OnAdOpened;
  AdEvent OnAdClosed;
  AdEvent OnAdLeavingApplication;
  void LoadAd();
  bool IsLoaded();
  void ShowAd();
  void ShowAd(AdPosition position);
  void HideAd();
  void Destroy();
  AdPosition position() const { return position_; }

 private:
  std::shared_ptr<IBannerAdClient> client_;
  AdPosition position_;
  std::string ad_unit_id_;
};

// The interstitial: a full-screen ad between levels that can be clicked.
class InterstitialAd {
 public:
  explicit InterstitialAd(AdClientFactory* clients, std::string adUnitId = "");
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;
  AdEvent OnAdLoaded;
  AdFailedEvent OnAdFailed;
  AdEvent OnAdOpened;
  AdEvent OnAdClicked;
  AdEvent OnAdClosed;
  AdEvent OnAdLeavingApplication;
  void LoadAd();
  bool IsLoaded();
  void ShowAd();
  void Destroy();

 private:
  std::shared_ptr<IInterstitialAdClient> client_;
  std::string ad_unit_id_;
};

// The full-screen ad.
class FullScreenAd {
 public:
  explicit FullScreenAd(AdClientFactory* clients, std::string adUnitId = "");
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;
  AdEvent OnAdLoaded;
  AdFailedEvent OnAdFailed;
  AdEvent OnAdOpened;
  AdEvent OnAdClosed;
  AdEvent OnAdLeavingApplication;
  void LoadAd();
  bool IsLoaded();
  void ShowAd();
  void Destroy();

 private:
  std::shared_ptr<IFullScreenAdClient> client_;
  std::string ad_unit_id_;
};

// The reward video: a video the player chooses to watch for a reward.
class RewardVideoAd {
 public:
  explicit RewardVideoAd(AdClientFactory* clients, std::string adUnitId = "");
  RewardVideoAd(const RewardVideoAd&) = delete;
  RewardVideoAd& operator=(const RewardVideoAd&) = delete;
  AdEvent OnAdLoaded;
  AdFailedEvent OnAdFailed;
  AdEvent OnAdOpened;
  AdEvent OnAdStarted;
  AdEvent OnAdClosed;
  AdEvent OnAdLeavingApplication;
  AdRewardEvent OnAdRewarded;
  AdEvent OnAdCompleted;
  void LoadAd();
  bool IsLoaded();
  void ShowAd();
  // Kept for the host interface's sake; the host does not use a user id.
  void SetUserId(const std::string&) {}

 private:
  std::shared_ptr<IRewardVideoAdClient> client_;
  std::string ad_unit_id_;
};

}  // namespace nonogram

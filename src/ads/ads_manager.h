// The network-neutral ads manager as the placement rules see it: readiness
// queries, show calls for the banner, the interstitial and the rewarded
// video, and the stream of states an interstitial or a rewarded video goes
// through while it shows. The concrete manager (over the host's ad units)
// implements this; tests use doubles of it.
#pragma once

#include <string>

#include "engine/base/event.h"

namespace nonogram {

// What happens to a full-screen ad, in the order the host reports it.
enum class AdState : int {
  showing = 0,    // the show call started it
  shown = 1,      // the host opened it
  cached = 2,     // loaded and waiting
  clicked = 3,    // the player tapped it
  completed = 4,  // a rewarded video ran to its end and earned its reward
  closed = 5,     // it went away (with or without reward)
  rewarded = 6,   // the host granted the reward
};

// Where the banner sits on the screen.
enum class TaviBannerPosition : int { top = 0, bottom = 1 };

// The ads manager's calls the game's placement rules make.
class AdsManager {
 public:
  // The stream of states of the interstitial or rewarded video that is showing.
  using StateEvent = engine::Event<AdState>;

  virtual ~AdsManager() = default;

  // Shows the banner at `position`.
  virtual void ShowBanner(TaviBannerPosition position) = 0;
  // Moves the shown banner to where the current layout wants it.
  virtual void UpdateBannerPosition() = 0;
  // Hides the banner.
  virtual void HideBanner() = 0;
  // Whether a rewarded video is ready to show under `placement`.
  virtual bool IsRewardedReady(const std::string& placement) = 0;
  // Starts a rewarded video under `placement`; true when it started.
  virtual bool ShowRewardedVideo(const std::string& placement) = 0;
  // Loads the next rewarded video.
  virtual void CacheRewarded() = 0;
  // Starts an interstitial under `placement`; true when it started.
  virtual bool ShowInterstitial(const std::string& placement) = 0;

  // States of the rewarded video that is showing.
  StateEvent RewardedStateChanged;
  // States of the interstitial that is showing.
  StateEvent InterstitialStateChanged;
};

}  // namespace nonogram

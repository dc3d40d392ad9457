// When the game may show a banner, an interstitial or a rewarded video, and
// under which placement name. Game code asks here, never the ads manager
// directly: this blocks the current screen while a full-screen ad runs and
// tells the caller when a rewarded video earned its reward or an
// interstitial closed.
//
// Until the ads manager has initialised and been handed over through
// SetupAds, every request fails: rewarded requests show the ad controller's
// "no video is ready" toast, interstitials fail silently, banners stay hidden.
//
// Sections: placement names · hooks · the rules (setup, banner, rewarded,
// interstitial).
#pragma once

#include <functional>
#include <string>

#include "ads/ads_manager.h"

namespace nonogram {

class Marketing;

// ---- Placement names ---------------------------------------------------------
// The names the ads manager receives unchanged.
namespace placements {
inline constexpr char kGameWin[] = "game_win";                    // interstitial on the win screen
inline constexpr char kGameWinStart[] = "game_win_start";         // interstitial: next level from the win screen
inline constexpr char kGameFailRestart[] = "game_fail_restart";   // interstitial: new level after running out of lives
inline constexpr char kGameHint[] = "game_hint";                  // rewarded: a hint bought with a video
inline constexpr char kGameLife[] = "game_life";                  // rewarded: a life bought with a video
}  // namespace placements

// ---- Hooks -------------------------------------------------------------------
// What the rules reach above the game library; the app sets them. Any left out is harmless.
struct AdPlacementHooks {
  // The host's app information for `key` (none: every key reads as its default).
  std::function<std::string(const std::string& key, const std::string& default_value)> app_info;
  // Tells the player that no video is ready (none: the ad controller's toast, when there is a controller).
  std::function<void()> show_not_ready_toast;
  // Blocks or unblocks input on the current screen, if there is one (none: no screen to block).
  std::function<void(bool blocked)> block_current_screen;
};

// ---- The rules ---------------------------------------------------------------
// The game's ad placement rules.
class AdPlacement {
 public:
  // The rewarded placement for a hint.
  static constexpr const char* evRewardedForHint = placements::kGameHint;
  // The rewarded placement for a life.
  static constexpr const char* evRewardedForNoLives = placements::kGameLife;
  // App-information key: no banner while fewer levels are finished.
  static constexpr const char* kBannerStartLevelKey = "banner_start_level";
  // App-information key: no interstitial while fewer levels are finished.
  static constexpr const char* kAdStartLevelKey = "ad_start_level";
  // The threshold both keys fall back to.
  static constexpr int kDefaultStartLevel = 1;
  // The log line when no rewarded video is ready.
  static constexpr const char* kNotReadyText = "Reward video ad is not ready yet";

  // Rules over the level counters and master switch of `marketing`, which outlives them.
  explicit AdPlacement(Marketing& marketing, AdPlacementHooks hooks = {});
  // Stops listening to the ads manager.
  ~AdPlacement();
  AdPlacement(const AdPlacement&) = delete;
  AdPlacement& operator=(const AdPlacement&) = delete;

  // The hooks, for the app to set once it has built what they reach.
  AdPlacementHooks& hooks() { return hooks_; }

  // ---- Setup ----------------------------------------------------------------
  // Registers the initialised ads manager (which outlives these rules, or
  // is taken back with ClearAds), listens to its rewarded and interstitial
  // states and forgets both pending actions.
  void SetupAds(ITaviAdsProvider& ads);
  // Forgets the ads manager (before it goes).
  void ClearAds();
  // The registered ads manager; null until SetupAds.
  ITaviAdsProvider* Ads() const { return ads_; }

  // ---- Banner ---------------------------------------------------------------
  // Shows the banner at the bottom once enough levels are finished.
  void ShowBanner();
  // Hides the banner.
  void HideBanner();

  // ---- Rewarded -------------------------------------------------------------
  // Starts a rewarded video under `place`; `on_success` runs when it closes
  // after earning its reward. True when a video started; a video that is
  // not ready shows the not-ready toast.
  bool TryShowRewarded(const std::string& place, std::function<void()> on_success = {});
  // Whether the rewarded video that is showing reported completion.
  bool rewardedSuccess() const { return rewarded_success_; }
  // Whether a reward action waits for its video's close, and the placement it was asked under.
  bool has_pending_reward() const { return static_cast<bool>(on_rewarded_success_); }
  const std::string& rewarded_placement() const { return rewarded_placement_; }

  // ---- Interstitial -----------------------------------------------------------
  // Starts an interstitial under `place` if one may be shown; the caller goes on at once either way.
  void TryShowInterstitial(const std::string& place) { TryShowInterstitial(place, {}); }
  // Starts an interstitial under `place`; true when it started, and `on_finish` then runs when it closes.
  bool TryShowInterstitial(const std::string& place, std::function<void()> on_finish);

 private:
  void OnRewardedState(AdState state);
  void OnInterstitialState(AdState state);
  // The level threshold under `key`; anything but a decimal integer reads as the default.
  int StartLevel(const char* key) const;
  void BlockScreen(bool blocked);
  void Unsubscribe();

  Marketing& marketing_;
  AdPlacementHooks hooks_;
  ITaviAdsProvider* ads_ = nullptr;
  ITaviAdsProvider::StateEvent::Id rewarded_listener_ = 0;
  ITaviAdsProvider::StateEvent::Id interstitial_listener_ = 0;
  // A show call is running; a close reported inside it must not leave the screen blocked.
  bool in_rewarded_show_ = false, rewarded_closed_in_show_ = false;
  bool in_interstitial_show_ = false, interstitial_closed_in_show_ = false;
  std::function<void()> on_rewarded_success_;
  bool rewarded_success_ = false;
  std::string rewarded_placement_;
  std::function<void()> on_interstitial_finish_;
};

}  // namespace nonogram

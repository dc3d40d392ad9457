// The ad placement rules over a test double of the ads manager: thresholds,
// the master switch, the rewarded and interstitial flows, and the failures
// before any manager is registered.
#include "marketing/ad_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "marketing_fixture.h"

namespace nonogram::testing {
namespace {

// An ads manager that records what it is asked and plays back the host's
// states at the end of the frame, the way the real ad layer hands them on.
class FakeAds : public ITaviAdsProvider {
 public:
  explicit FakeAds(engine::Scheduler& scheduler) : scheduler_(scheduler) {}

  bool IsBannerEnable() const override { return true; }
  void SetIsBannerEnable(bool) override {}
  void SetIsInterstitialEnable(bool) override {}
  void SetIsRewardedEnable(bool) override {}
  void InitModule() override {}

  void ShowBanner(TaviBannerPosition position) override {
    calls.push_back(position == TaviBannerPosition::bottom ? "banner:bottom" : "banner:top");
  }
  void UpdateBannerPosition() override { calls.push_back("banner:update"); }
  void HideBanner() override { calls.push_back("banner:hide"); }
  // Naming one placement in unready_place makes just that one unready, while the others follow the
  // general flag.
  bool IsRewardedReady(const std::string& placement) override { return rewarded_ready && placement != unready_place; }
  // The call is recorded before the start is decided, so a refused start still shows in calls.
  // With close_inside_show the closed state arrives before showing and before the function
  // returns, the reverse of the usual order, which tests that the rules cope with an ad that is
  // over before they learn it started.
  bool ShowRewardedVideo(const std::string& placement) override {
    calls.push_back("rewarded:" + placement);
    if (!rewarded_starts) return false;
    if (close_inside_show) RewardedStateChanged.Invoke(AdState::closed);
    RewardedStateChanged.Invoke(AdState::showing);
    return true;
  }
  void CacheRewarded() override { calls.push_back("rewarded:cache"); }
  // Mirrors the rewarded call, with its own start flag and its own event, so a test can fail one
  // kind of ad and leave the other working.
  bool ShowInterstitial(const std::string& placement) override {
    calls.push_back("interstitial:" + placement);
    if (!interstitial_starts) return false;
    if (close_inside_show) InterstitialStateChanged.Invoke(AdState::closed);
    InterstitialStateChanged.Invoke(AdState::showing);
    return true;
  }

  // Sends `states` of the rewarded video at the end of the current frame.
  void SendRewardedAtFrameEnd(std::vector<AdState> states) {
    // A delay of 0 still goes through the scheduler, so the states arrive during the next Update()
    // and not inside this call. The list is captured by value because the caller's vector is gone
    // by then.
    scheduler_.Invoke(this, "rewarded", 0, [this, states] {
      for (AdState s : states) RewardedStateChanged.Invoke(s);
    }, engine::TimeBase::Real);
  }

  bool rewarded_ready = true;
  bool rewarded_starts = true;
  bool interstitial_starts = true;
  bool close_inside_show = false;  // the network fails inside the show call and reports the close at once
  std::string unready_place;
  // Requests in the order they came, as "kind:detail", for example "rewarded:game_hint". Tests
  // compare the whole list or clear it between steps.
  std::vector<std::string> calls;

 private:
  engine::Scheduler& scheduler_;
};

// Joins the rules to the fake manager and turns each hook into a record the tests can inspect. The
// members' order matters: rules is declared after ads and the recording vectors, so it is
// destroyed before the objects it listens to and writes into.
class AdPlacementTest : public MarketingFixture {
 protected:
  AdPlacementTest() {
    // Has to come first, since the rules are built on *marketing below.
    Make();
    AdPlacementHooks hooks;
    // Falls back to the caller's default when a key is absent, so a test gets the built-in
    // threshold simply by leaving the key out of app_info.
    hooks.app_info = [this](const std::string& key, const std::string& def) {
      auto it = app_info.find(key);
      return it == app_info.end() ? def : it->second;
    };
    hooks.show_not_ready_toast = [this] { toasts.push_back("not ready"); };
    hooks.block_current_screen = [this](bool b) { blocks.push_back(b); };
    rules = std::make_unique<AdPlacement>(*marketing, std::move(hooks));
  }

  // Moves the clock by 16 ms, about one frame at 60 per second, and then runs the scheduler, which
  // delivers what SendRewardedAtFrameEnd queued.
  void Frame() {
    clock.Advance(0.016);
    scheduler.Update();
  }

  std::map<std::string, std::string> app_info;
  std::vector<std::string> toasts;
  std::vector<bool> blocks;
  FakeAds ads{scheduler};
  std::unique_ptr<AdPlacement> rules;
};

TEST_F(AdPlacementTest, WithoutManagerEveryRequestFails) {
  // Ten finished levels rule out the level threshold as the reason for the failures, leaving only
  // the absent manager. SetupAds is deliberately not called in this test.
  marketing->SetLevelsFinished(10);
  EXPECT_EQ(rules->Ads(), nullptr);
  EXPECT_FALSE(rules->TryShowRewarded(AdPlacement::evRewardedForHint, [] { FAIL() << "no video showed"; }));
  EXPECT_FALSE(rules->TryShowRewarded(AdPlacement::evRewardedForNoLives));
  EXPECT_EQ(toasts, (std::vector<std::string>{"not ready", "not ready"}));

  EXPECT_FALSE(rules->TryShowInterstitial(placements::kGameWin, [] { FAIL() << "no interstitial showed"; }));
  rules->TryShowInterstitial(placements::kGameWinStart);
  rules->ShowBanner();
  rules->HideBanner();
  EXPECT_EQ(toasts.size(), 2u) << "interstitials fail silently";
  EXPECT_TRUE(blocks.empty());
  EXPECT_TRUE(ads.calls.empty());
}

TEST_F(AdPlacementTest, WithoutHooksAFailedRequestOnlyLogs) {
  AdPlacement bare(*marketing);
  EXPECT_FALSE(bare.TryShowRewarded(placements::kGameHint));
  bare.SetupAds(ads);
  // One finished level is enough for the default threshold, as the case table further down shows.
  marketing->SetLevelsFinished(1);
  EXPECT_TRUE(bare.TryShowInterstitial(placements::kGameWin, {}));
  ads.InterstitialStateChanged.Invoke(AdState::closed);  // no screen to unblock, no action
}

TEST_F(AdPlacementTest, NotReadyOrNotStartedVideoShowsTheToast) {
  rules->SetupAds(ads);
  ads.unready_place = placements::kGameLife;
  EXPECT_FALSE(rules->TryShowRewarded(placements::kGameLife));
  EXPECT_TRUE(ads.calls.empty()) << "an unready video is not shown";
  // The second way to fail: the video counts as ready, so the manager is asked, and its refusal
  // must lead to the same toast. The placement changes to the hint because the life placement is
  // still marked unready.
  ads.rewarded_starts = false;
  EXPECT_FALSE(rules->TryShowRewarded(placements::kGameHint));
  EXPECT_EQ(toasts.size(), 2u);
  EXPECT_TRUE(blocks.empty());
}

TEST_F(AdPlacementTest, InterstitialFollowsTheLevelThreshold) {
  struct Case {
    const char* threshold;  // nullptr: the key is absent
    int finished;
    bool shown;
  };
  // A threshold that is not a plain number behaves like an absent one, which needs one finished
  // level: "abc" shows nothing at 0 and an ad at 1. "2x" is shown at 1, so it is not read as 2.
  // With "3" the ad starts at exactly 3, so the limit itself is included.
  const Case cases[] = {
      {nullptr, 0, false}, {nullptr, 1, true},  // a new player sees none before finishing a level
      {"3", 1, false},     {"3", 2, false},     {"3", 3, true}, {"3", 7, true},
      {"0", 0, true},      {"abc", 0, false},   {"abc", 1, true},  {"2x", 1, true}, {"", 0, false},
  };
  rules->SetupAds(ads);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.threshold ? c.threshold : "(default)") + " / " + std::to_string(c.finished));
    app_info.clear();
    if (c.threshold) app_info[AdPlacement::kAdStartLevelKey] = c.threshold;
    marketing->SetLevelsFinished(c.finished);
    ads.calls.clear();
    EXPECT_EQ(rules->TryShowInterstitial(placements::kGameWin, [] {}), c.shown);
    EXPECT_EQ(ads.calls.size(), c.shown ? 1u : 0u) << "the manager is not asked below the threshold";
    // Closes the ad so that the next case does not begin with one still open.
    if (c.shown) ads.InterstitialStateChanged.Invoke(AdState::closed);
  }
}

TEST_F(AdPlacementTest, BannerFollowsItsOwnThreshold) {
  rules->SetupAds(ads);
  // The interstitial threshold is set to 0 on purpose: if the banner used that key by mistake, it
  // would already appear at one finished level, where the test expects no call.
  app_info[AdPlacement::kAdStartLevelKey] = "0";
  app_info[AdPlacement::kBannerStartLevelKey] = "2";
  marketing->SetLevelsFinished(1);
  rules->ShowBanner();
  EXPECT_TRUE(ads.calls.empty());
  marketing->SetLevelsFinished(2);
  rules->ShowBanner();
  rules->HideBanner();
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"banner:bottom", "banner:update", "banner:hide"}));
}

TEST_F(AdPlacementTest, MasterSwitchStopsVideosAndInterstitialsButNotBanners) {
  rules->SetupAds(ads);
  // Five levels are past the default threshold, so only the switch can explain the refusals that
  // follow.
  marketing->SetLevelsFinished(5);
  marketing->set_disableAllActivity(true);
  EXPECT_FALSE(rules->TryShowRewarded(placements::kGameHint, [] {}));
  EXPECT_TRUE(toasts.empty()) << "switched off: no not-ready toast";
  EXPECT_FALSE(rules->TryShowInterstitial(placements::kGameFailRestart, [] {}));
  EXPECT_TRUE(ads.calls.empty());

  // Banners still follow their threshold alone (the level counter is not stored while switched off).
  app_info[AdPlacement::kBannerStartLevelKey] = "0";
  rules->ShowBanner();
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"banner:bottom", "banner:update"}));
  app_info[AdPlacement::kBannerStartLevelKey] = "100";
  ads.calls.clear();
  rules->ShowBanner();
  EXPECT_TRUE(ads.calls.empty());
}

TEST_F(AdPlacementTest, CompletedVideoDeliversItsRewardOnceAtFrameEnd) {
  rules->SetupAds(ads);
  int rewards = 0;
  // The return value only says that the video started. The reward waits for completed followed by
  // closed, which the test sends separately.
  ASSERT_TRUE(rules->TryShowRewarded(placements::kGameHint, [&] { ++rewards; }));
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"rewarded:game_hint"}));
  EXPECT_EQ(blocks, (std::vector<bool>{true}));
  EXPECT_FALSE(rules->rewardedSuccess());

  // Only queued here: the counter must still be 0 until Frame() runs the scheduler.
  ads.SendRewardedAtFrameEnd({AdState::shown, AdState::completed, AdState::closed});
  EXPECT_EQ(rewards, 0) << "nothing before the frame ends";
  Frame();
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(rules->rewardedSuccess());
  EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
  EXPECT_EQ(ads.calls.back(), "rewarded:cache") << "the next video is loaded after each close";

  // A stray second close neither rewards again nor forgets to reload.
  ads.RewardedStateChanged.Invoke(AdState::closed);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(ads.calls.back(), "rewarded:cache");
  // One reload for each of the two closes, although only the first one paid a reward.
  EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "rewarded:cache"), 2);
}

TEST_F(AdPlacementTest, VideoClosedEarlyRewardsNothingAndUnblocks) {
  rules->SetupAds(ads);
  int rewards = 0;
  ASSERT_TRUE(rules->TryShowRewarded(placements::kGameLife, [&] { ++rewards; }));
  // A click is not a completion, so this sequence must end without a reward while the screen is
  // still released.
  ads.SendRewardedAtFrameEnd({AdState::shown, AdState::clicked, AdState::closed});
  Frame();
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
  EXPECT_EQ(ads.calls.back(), "rewarded:cache");

  // A new request clears the old success and replaces the old action.
  int second = 0;
  // The first action must not come back: after this video completes, second is 1 and rewards is
  // still 0.
  ASSERT_TRUE(rules->TryShowRewarded(placements::kGameLife, [&] { ++second; }));
  ads.SendRewardedAtFrameEnd({AdState::completed, AdState::closed});
  Frame();
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AdPlacementTest, AdClosedInsideItsShowCallLeavesTheScreenUnblocked) {
  rules->SetupAds(ads);
  marketing->SetLevelsFinished(1);
  ads.close_inside_show = true;
  int rewards = 0, finished = 0;
  EXPECT_TRUE(rules->TryShowRewarded(placements::kGameHint, [&] { ++rewards; }));
  // The two kinds differ on an early close. The rewarded action needs a completion and stays
  // unrun, while the interstitial's action runs on any close because the caller only waits for the
  // ad to be over.
  EXPECT_TRUE(rules->TryShowInterstitial(placements::kGameWin, [&] { ++finished; }));
  EXPECT_EQ(rewards, 0) << "closed without completion";
  EXPECT_EQ(finished, 1) << "the caller waiting for the close goes on";
  // Only a true entry is forbidden. Unblocking calls may be recorded, since releasing a screen
  // that is not blocked does no harm here.
  EXPECT_TRUE(std::find(blocks.begin(), blocks.end(), true) == blocks.end()) << "nothing may stay blocked";
}

TEST_F(AdPlacementTest, RewardActionMayRequestTheNextVideo) {
  rules->SetupAds(ads);
  int rewards = 0;
  // A std::function rather than auto, so that the lambda can refer to itself by reference. Only
  // the first run asks for another video, which ends the chain at two rewards.
  std::function<void()> again = [&] {
    if (++rewards == 1) {
      EXPECT_TRUE(rules->TryShowRewarded(placements::kGameHint, again));
    }
  };
  ASSERT_TRUE(rules->TryShowRewarded(placements::kGameHint, again));
  ads.RewardedStateChanged.Invoke(AdState::completed);
  ads.RewardedStateChanged.Invoke(AdState::closed);
  EXPECT_EQ(rewards, 1);
  // The nested request was made while the first close was still being handled. The success flag
  // must belong to the new video by now, or a bare close would pay out the first completion again.
  EXPECT_FALSE(rules->rewardedSuccess()) << "the second video has not completed yet";
  ads.RewardedStateChanged.Invoke(AdState::completed);
  ads.RewardedStateChanged.Invoke(AdState::closed);
  EXPECT_EQ(rewards, 2);
}

TEST_F(AdPlacementTest, InterstitialBlocksUntilClosedAndRunsItsActionOnce) {
  rules->SetupAds(ads);
  marketing->SetLevelsFinished(1);
  int finished = 0;
  ASSERT_TRUE(rules->TryShowInterstitial(placements::kGameWin, [&] { ++finished; }));
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"interstitial:game_win"}));
  EXPECT_EQ(blocks, (std::vector<bool>{true}));
  ads.InterstitialStateChanged.Invoke(AdState::shown);
  ads.InterstitialStateChanged.Invoke(AdState::clicked);
  EXPECT_EQ(finished, 0);
  ads.InterstitialStateChanged.Invoke(AdState::closed);
  // The repeated close finds no action left, so finished stays 1, but it does unblock once more.
  // That is why the list below ends in two false entries.
  ads.InterstitialStateChanged.Invoke(AdState::closed);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(blocks, (std::vector<bool>{true, false, false}));

  // One the manager does not start fails without blocking or running the action.
  ads.interstitial_starts = false;
  EXPECT_FALSE(rules->TryShowInterstitial(placements::kGameWinStart, [&] { ++finished; }));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(blocks.size(), 3u);
}

TEST_F(AdPlacementTest, SetupForgetsPendingActionsAndListensOnce) {
  rules->SetupAds(ads);
  marketing->SetLevelsFinished(1);
  int runs = 0;
  ASSERT_TRUE(rules->TryShowInterstitial(placements::kGameWin, [&] { ++runs; }));
  ASSERT_TRUE(rules->TryShowRewarded(placements::kGameHint, [&] { ++runs; }));
  // The second setup happens with both ads still open. It must drop both actions, so runs stays 0
  // even though the video then completes and closes.
  rules->SetupAds(ads);
  ads.RewardedStateChanged.Invoke(AdState::completed);
  ads.RewardedStateChanged.Invoke(AdState::closed);
  ads.InterstitialStateChanged.Invoke(AdState::closed);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "rewarded:cache"), 1) << "one listener after two setups";
}

TEST_F(AdPlacementTest, RulesGoneStopListening) {
  rules->SetupAds(ads);
  // The manager outlives the rules here. If they were still subscribed, the two events below would
  // call into a destroyed object.
  rules.reset();
  ads.RewardedStateChanged.Invoke(AdState::closed);
  ads.InterstitialStateChanged.Invoke(AdState::closed);
  EXPECT_TRUE(blocks.empty());
}

}  // namespace
}  // namespace nonogram::testing

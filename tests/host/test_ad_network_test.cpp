// The desktop host's test-ad network: its settings from the command line,
// loads that take their time and fill at their rate, and a shown ad's life
// as the unit's listener hears it.
#include "host/desktop/test_ad_network.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/time/clock.h"
#include "engine/time/scheduler.h"
#include "host/host_classes.h"

namespace host {
namespace {

// Checks the made-up ad network of the desktop host, from its settings text to the listener calls
// of a shown ad. The fixture is itself the presenter and owns the clock, so time passes only in
// Run(). The usual order is Make(), then a load with a listener, Run() past the loading time, the
// show call, and Run() or `close` to bring the ad to its end. What the listener heard and what the
// presenter was asked are kept in separate lists.
TEST(TestAdOverrides, KnownKeysInRangeApplyAndAnythingElseIsRefusedWhole) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"fill=0.7,load=1.5,fail_show=0,offline=0", true}, {"video=8,skip=0", true}, {"", true},
      {"fill=1.5", false}, {"offline=2", false}, {"load=-1", false}, {"color=red", false},
      {"fill", false}, {"fill=0.5,video=abc", false}, {"load=1e9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each row starts from the defaults, with fill at 1.0. "fill=0.5,video=abc" has a good first
    // entry and must still leave 1.0, so nothing may be stored before the whole text is accepted.
    TestAdNetworkConfig config;
    std::string error;
    EXPECT_EQ(ApplyTestAdOverrides(c.text, &config, &error), c.ok) << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(config.fill, 1.0) << "a refused text changes nothing";
    }
  }
  TestAdNetworkConfig config;
  std::string error;
  ASSERT_TRUE(ApplyTestAdOverrides("fill=0.25,load=2,offline=1,video=7", &config, &error));
  EXPECT_EQ(config.fill, 0.25);
  EXPECT_EQ(config.load_seconds, 2);
  EXPECT_TRUE(config.offline);
  EXPECT_EQ(config.video_seconds, 7);
}

// Records the listener calls and what the presenter was asked.
class TestAdNetworkTest : public ::testing::Test, public DesktopAdPresenter {
 protected:
  void Make(TestAdNetworkConfig config = {}) {
    network = std::make_unique<TestAdNetwork>(config);
    // Hands over the scheduler that times the network and the fixture as its presenter, before a
    // test makes its first call.
    network->Attach(&scheduler, this);
  }
  void Call(const char* method, std::vector<HostValue> args = {HostValue()}) { network->Call(method, args); }
  void Load(const char* method) {
    Call(method, {HostValue(), HostValue::Listener(std::make_shared<CallbackListener>(
                                    names::kOnAdListener, [this](const std::string& m, const std::vector<HostValue>&) {
                                      heard.push_back(m);
                                    }))});
  }
  void Run(double seconds) {
    // Adding 0.1 nine times gives slightly less than 0.9, which would cost Run(0.9) a tenth step;
    // the small margin prevents that. Time moves in whole steps, so Run(0.05) still advances 0.1.
    for (double t = 0; t < seconds - 1e-9; t += 0.1) {
      clock.Advance(0.1);
      scheduler.Update();
    }
  }

  void ShowTestAd(const TestAdView& view, std::function<void()> on_close) override {
    // Views pile up, so back() is the latest state of the ad and an update does not erase what was
    // shown before.
    views.push_back(view);
    close = std::move(on_close);
  }
  void HideTestAd() override { views.clear(); }
  void ShowTestBanner(bool shown) override { banner.push_back(shown); }
  void SetAppFocus(bool focused) override { focus.push_back(focused); }

  engine::Clock clock;
  // Needs `clock` built before it. `network` comes after both and is therefore destroyed before
  // them.
  engine::Scheduler scheduler{clock};
  std::unique_ptr<TestAdNetwork> network;
  std::vector<std::string> heard;
  std::vector<TestAdView> views;
  std::vector<bool> banner, focus;
  std::function<void()> close;
};

TEST_F(TestAdNetworkTest, AVideoLoadsInItsTimeCountsDownRewardsAtTheEndAndLoadsTheNext) {
  Make();
  Load(names::kLoadRewardVideoAd);
  Run(0.9);
  EXPECT_FALSE(network->loaded(TestAdNetwork::kRewarded));
  Run(0.2);
  EXPECT_TRUE(network->loaded(TestAdNetwork::kRewarded));
  EXPECT_EQ(heard, std::vector<std::string>{"onAdLoaded"});

  Call(names::kShowRewardVideoAd);
  EXPECT_EQ(focus, std::vector<bool>{false}) << "the ad covers the game";
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].seconds_left, 5);
  // Makes 49 steps, 4.9 seconds, just short of the five the video lasts. The next two steps reach
  // 5.1, and the reward has to be heard before the completion.
  Run(4.85);
  EXPECT_EQ(heard, (std::vector<std::string>{"onAdLoaded", "onAdOpened", "onAdStarted"}));
  Run(0.2);
  EXPECT_EQ(heard, (std::vector<std::string>{"onAdLoaded", "onAdOpened", "onAdStarted", "onAdRewarded",
                                             "onAdCompleted"}));
  EXPECT_TRUE(views.back().finished);
  ASSERT_TRUE(close);
  // Plays the player's part: the end of the countdown does not close the ad, and focus returns to
  // the game only now.
  close();
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(heard.back(), "onAdClosed");
  EXPECT_FALSE(network->showing());
  Run(1.1);
  EXPECT_TRUE(network->loaded(TestAdNetwork::kRewarded)) << "the next video loaded by itself";
}

TEST_F(TestAdNetworkTest, OfflineNoFillAndFailedShowsReportFailures) {
  TestAdNetworkConfig offline;
  offline.offline = true;
  Make(offline);
  Load(names::kLoadInterstitialAd);
  Run(1.1);
  EXPECT_EQ(heard, std::vector<std::string>{"onAdFailed"});
  EXPECT_FALSE(network->loaded(TestAdNetwork::kInterstitial));

  TestAdNetworkConfig failing;
  // Loading still succeeds with this setting; it is the show that fails, so the listener hears
  // "onAdLoaded" first.
  failing.fail_show = 1;
  heard.clear();
  Make(failing);
  Load(names::kLoadRewardVideoAd);
  Run(1.1);
  Call(names::kShowRewardVideoAd);
  EXPECT_TRUE(focus.empty()) << "nothing covered the game";
  Run(0.1);
  EXPECT_EQ(heard, (std::vector<std::string>{"onAdLoaded", "onAdFailed"}));

  // A show with nothing loaded fails after the call, never inside it.
  heard.clear();
  Make();
  Load(names::kLoadInterstitialAd);
  // No time has passed since the load began, so nothing is ready to show.
  Call(names::kShowInterstitialAd);
  EXPECT_TRUE(heard.empty());
  // A single step of 0.1 seconds is enough for the failed show to be reported, while the load is
  // still under way.
  Run(0.05);
  EXPECT_EQ(heard, std::vector<std::string>{"onAdFailed"});
}

TEST_F(TestAdNetworkTest, TheBannerShowsOnceLoadedAtItsPositionAndHides) {
  Make();
  // The last argument is none: a banner has to load without a listener.
  Call(names::kLoadBannerAd, {HostValue(), HostValue::Text("BOTTOM"), HostValue()});
  Call(names::kShowBannerAd);
  EXPECT_TRUE(banner.empty()) << "nothing to show before it loaded";
  Run(1.1);
  Call(names::kShowBannerAd);
  EXPECT_TRUE(network->banner_shown());
  EXPECT_EQ(network->banner_position(), "BOTTOM");
  Call(names::kHideBannerAd);
  // Show was called twice but the presenter heard it once, so the request made before loading
  // never reached it.
  EXPECT_EQ(banner, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace host

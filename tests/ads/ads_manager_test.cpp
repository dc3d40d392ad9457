// The ads manager over the host provider and the ad controller, end to end
// on the recording host: the states its subscribers see for each kind of
// show, the state messages and their parsing, and the bootstrap.
#include "ads/ads_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ads/ads_provider_host.h"
#include "ads_fixture.h"
#include "host/host_messages.h"

namespace nonogram::testing {
namespace {

// Runs the whole chain from the manager down to the recording host and records what subscribers
// see. Boot makes the controller and the bootstrap, and the frame after it hands the ready manager
// to the callback, which stores it in set_up. From then on each state change is appended by name
// to rewarded or interstitial, and a test compares these lists after playing the host's reports or
// injecting its messages. The lists keep growing, so a test clears them between shows.
class AdsManagerTest : public AdsFixture {
 protected:
  // The controller, then the bootstrap, as the game makes them; one frame starts both.
  void Boot() {
    controller = MakeController();
    runtime.scene().CreateObject(AdsManagerDemo::kObjectName)
        ->AddComponent<AdsManagerDemo>([this](AdsManager& m) { set_up = &m; }, &router);
    Frame();
    ASSERT_NE(set_up, nullptr);
    // Possible only after the frame, since the manager does not reach the test before it.
    set_up->RewardedStateChanged.AddListener([this](AdState s) { rewarded.push_back(AdStateName(s)); });
    set_up->InterstitialStateChanged.AddListener([this](AdState s) { interstitial.push_back(AdStateName(s)); });
  }
  using States = std::vector<std::string>;

  AdsController* controller = nullptr;
  // Written by the bootstrap's callback alone, so null means that nothing has been handed over
  // since it was last cleared.
  AdsManager* set_up = nullptr;
  States rewarded, interstitial;
};

TEST_F(AdsManagerTest, BootstrapPublishesTheReadyManagerAndHandsItOver) {
  // Ads() is reached without an object, so tests in one process share its value. Null here also
  // relies on earlier fixtures having left it null.
  EXPECT_EQ(AdsManagerDemo::Ads(), nullptr);
  Boot();
  EXPECT_EQ(AdsManagerDemo::Ads(), set_up);
  EXPECT_TRUE(set_up->IsInited());
  EXPECT_TRUE(set_up->IsBannerEnable());
  // The cast is unchecked and relies on the bootstrap building its manager on this provider.
  auto& provider = static_cast<TaviAdsProviderAndroid&>(set_up->provider());
  EXPECT_TRUE(provider.IsInterstitialEnable());
  EXPECT_TRUE(provider.IsRewardedEnable());
  // The host saying again that it is ready hands nothing over twice.
  AdsManager* first = set_up;
  // Cleared so that a second handover would show up as a non-null pointer.
  set_up = nullptr;
  host.InjectMessage(AdsManagerDemo::kObjectName, names::kEASdkInitialized, "");
  router.DeliverPending();
  EXPECT_EQ(set_up, nullptr);
  EXPECT_EQ(AdsManagerDemo::Ads(), first);
}

TEST_F(AdsManagerTest, StateSequencesOfEachKindOfShow) {
  Boot();
  SetLoaded(names::kIsRewardVideoAdLoaded, true);
  SetLoaded(names::kIsInterstitialAdLoaded, true);

  // Watched to the end.
  ASSERT_TRUE(set_up->ShowRewardedVideo("game_hint"));
  HostReports(names::kLoadRewardVideoAd, names::kOnAdOpened);
  HostReports(names::kLoadRewardVideoAd, names::kOnAdRewarded, {HostValue::Text("hint"), HostValue::Number(1)});
  HostReports(names::kLoadRewardVideoAd, names::kOnAdClosed);
  // The reward and the close wait in the controller for this frame. Before it the list would hold
  // only "showing" and "shown".
  Frame();
  EXPECT_EQ(rewarded, (States{"showing", "shown", "completed", "closed"}));

  // Closed early.
  rewarded.clear();
  // The host's answer from the top of the test still stands, so each show counts as ready until it
  // is set to false.
  ASSERT_TRUE(set_up->ShowRewardedVideo("game_life"));
  HostReports(names::kLoadRewardVideoAd, names::kOnAdOpened);
  HostReports(names::kLoadRewardVideoAd, names::kOnAdClosed);
  Frame();
  EXPECT_EQ(rewarded, (States{"showing", "shown", "closed"}));

  // Failed at show after readiness said yes: showing and closed, never completed.
  rewarded.clear();
  // The true result says only that a show began. The failure comes later and reaches subscribers
  // as "closed", without "shown", because the host never reported the video open.
  ASSERT_TRUE(set_up->ShowRewardedVideo("game_life"));
  HostReports(names::kLoadRewardVideoAd, names::kOnAdFailed, {HostValue::Text("gone")});
  Frame();
  EXPECT_EQ(rewarded, (States{"showing", "closed"}));

  // Not ready: false and no state at all.
  rewarded.clear();
  SetLoaded(names::kIsRewardVideoAdLoaded, false);
  EXPECT_FALSE(set_up->IsRewardedReady("game_hint"));
  EXPECT_FALSE(set_up->ShowRewardedVideo("game_hint"));
  EXPECT_TRUE(rewarded.empty());

  // An interstitial: showing, shown, closed; a click is no state.
  ASSERT_TRUE(set_up->ShowInterstitial("game_win"));
  HostReports(names::kLoadInterstitialAd, names::kOnAdOpened);
  HostReports(names::kLoadInterstitialAd, names::kOnAdOpening);
  HostReports(names::kLoadInterstitialAd, names::kOnAdClosed);
  EXPECT_EQ(interstitial, (States{"showing", "shown", "closed"}));
  SetLoaded(names::kIsInterstitialAdLoaded, false);
  EXPECT_FALSE(set_up->ShowInterstitial("game_win"));
  // The list was not cleared, so 3 means that the refused show added nothing.
  EXPECT_EQ(interstitial.size(), 3u);
}

// Boot is not used because it makes a controller with the default services, and the demo switch
// must be in place when the controller is built. "shown" is missing because no host reports an
// opening. The 70 frames make 0.7 s, past the demo's close at about 0.6 s.
TEST_F(AdsManagerTest, DemoAdSequenceOnRealTime) {
  AdsControllerServices services;
  services.is_demo_ad = [] { return true; };
  controller = MakeController(std::move(services));
  runtime.scene().CreateObject(AdsManagerDemo::kObjectName)
      ->AddComponent<AdsManagerDemo>([this](AdsManager& m) { set_up = &m; }, &router);
  Frame();
  set_up->RewardedStateChanged.AddListener([this](AdState s) { rewarded.push_back(AdStateName(s)); });
  ASSERT_TRUE(set_up->ShowRewardedVideo("game_hint"));
  for (int i = 0; i < 70; ++i) Frame(0.01);
  EXPECT_EQ(rewarded, (States{"showing", "completed", "closed"}));
}

TEST_F(AdsManagerTest, HostStateMessagesAreParsedAndUnreadableOnesCountAsClosed) {
  Boot();
  struct Case {
    const char* message;
    const char* state;
    bool error;
  };
  // The state must be a JSON string holding an exact name or a valid number: "5" passes as closed,
  // while the bare 7 and the capitalised "Closed" do not. Since the fallback is also closed, only
  // the error column tells a parsed "closed" from an unreadable message.
  const Case cases[] = {
      {R"({"state":"shown"})", "shown", false},   {R"({"state":"5"})", "closed", false},
      {R"({"state":"rewarded"})", "rewarded", false}, {R"({"state":"Closed"})", "closed", true},
      {R"({"state":7})", "closed", true},         {"not json", "closed", true},
      {"{}", "closed", true},                     {R"({"state":"-1"})", "closed", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    rewarded.clear();
    interstitial.clear();
    // Made anew for each case, so the count starts at zero. Each case sends two messages, hence
    // two error lines when it is unreadable.
    LogLines log;
    host.InjectMessage(AdsManagerDemo::kObjectName, names::kEARewardedStateChanged, c.message);
    host.InjectMessage(AdsManagerDemo::kObjectName, names::kEAInterstitialStateChanged, c.message);
    router.DeliverPending();
    EXPECT_EQ(rewarded, States{c.state});
    EXPECT_EQ(interstitial, States{c.state});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "to AdState"), c.error ? 2 : 0);
  }
}

// Three calls on the manager give two on the host. The requested top position is not passed along,
// as showBannerAd has no arguments, and updating the position sends nothing.
TEST_F(AdsManagerTest, BannerIsTheControllersBottomBannerWhereverAsked) {
  Boot();
  host.ClearCalls();
  set_up->ShowBanner(TaviBannerPosition::top);
  set_up->UpdateBannerPosition();
  set_up->HideBanner();
  std::vector<std::string> made;
  for (const auto& c : host.calls()) made.push_back(c.Describe());
  EXPECT_EQ(made, (std::vector<std::string>{"com.velto.sdkproxy.SdkProxy.showBannerAd(<none>)",
                                            "com.velto.sdkproxy.SdkProxy.hideBannerAd(<none>)"}));
}

TEST_F(AdsManagerTest, AManagerNeedsAProvider) { EXPECT_THROW(AdsManager(nullptr), std::invalid_argument); }

}  // namespace
}  // namespace nonogram::testing

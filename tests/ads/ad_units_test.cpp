// The ad units over their host clients: the host calls each makes, and what
// the host's listener calls become.
#include "ads/ad_units.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace nonogram::testing {
namespace {

using AdUnitsTest = AdsFixture;

// The host's recorded calls are compared as one ordered list, so a missing, extra or reordered
// call fails here as surely as a wrong argument. Adding a call to the sequence means adding its
// line at the same place in the expected list.
TEST_F(AdUnitsTest, EachUnitMakesItsHostCallsWithTheActivityAndItselfAsListener) {
  BannerAd banner(&clients, AdPosition::Bottom);
  InterstitialAd interstitial(&clients);
  FullScreenAd fullscreen(&clients);
  RewardVideoAd video(&clients);
  EXPECT_TRUE(host.calls().empty()) << "making a unit calls nothing";
  banner.LoadAd();
  banner.ShowAd(AdPosition::TopLeft);
  banner.LoadAd();
  banner.ShowAd();
  banner.HideAd();
  banner.Destroy();
  interstitial.LoadAd();
  interstitial.ShowAd();
  interstitial.Destroy();
  fullscreen.LoadAd();
  fullscreen.ShowAd();
  fullscreen.Destroy();
  video.LoadAd();
  video.ShowAd();
  // This adds no line to the expected list, which ends with showRewardVideoAd: setting the user id
  // must not reach the host by itself.
  video.SetUserId("someone");
  const std::string listener = "<listener com.velto.sdkproxy.OnAdListener>";
  std::vector<std::string> expected = {
      "com.velto.sdkproxy.SdkProxy.loadBannerAd(<none>, BOTTOM, " + listener + ")",
      // A show at another position leaves the load's position alone.
      "com.velto.sdkproxy.SdkProxy.showBannerAd(<none>, TOPLEFT)",
      "com.velto.sdkproxy.SdkProxy.loadBannerAd(<none>, BOTTOM, " + listener + ")",
      "com.velto.sdkproxy.SdkProxy.showBannerAd(<none>)",
      "com.velto.sdkproxy.SdkProxy.hideBannerAd(<none>)",
      "com.velto.sdkproxy.SdkProxy.destroyBannerAd(<none>)",
      "com.velto.sdkproxy.SdkProxy.loadInterstitialAd(<none>, " + listener + ")",
      "com.velto.sdkproxy.SdkProxy.showInterstitialAd(<none>)",
      "com.velto.sdkproxy.SdkProxy.destroyInterstitialAd(<none>)",
      "com.velto.sdkproxy.SdkProxy.loadFullScreenAd(<none>, " + listener + ")",
      "com.velto.sdkproxy.SdkProxy.showFullScreenAd(<none>)",
      "com.velto.sdkproxy.SdkProxy.destroyFullScreenAd(<none>)",
      "com.velto.sdkproxy.SdkProxy.loadRewardVideoAd(<none>, " + listener + ")",
      "com.velto.sdkproxy.SdkProxy.showRewardVideoAd(<none>)",
  };
  std::vector<std::string> made;
  for (const auto& c : host.calls()) made.push_back(c.Describe());
  EXPECT_EQ(made, expected);

  // Readiness is the host's answer each time.
  EXPECT_FALSE(banner.IsLoaded());
  // The flags are set per host method, and only after the call list has been compared, so the
  // readiness questions cannot disturb that comparison. The interstitial's flag is left alone,
  // which shows that one unit's answer does not leak into another's.
  SetLoaded(names::kIsBannerAdLoaded, true);
  SetLoaded(names::kIsRewardVideoAdLoaded, true);
  EXPECT_TRUE(banner.IsLoaded());
  EXPECT_TRUE(video.IsLoaded());
  EXPECT_FALSE(interstitial.IsLoaded());
}

TEST_F(AdUnitsTest, ListenerCallsRaiseTheUnitsEventsWithTheUnitAsSender) {
  InterstitialAd interstitial(&clients);
  BannerAd banner(&clients, AdPosition::Bottom);
  RewardVideoAd video(&clients);
  // Loading comes first because the load call is what hands the host a listener, and HostReports
  // picks the listener by the name of that load call. The handlers are added afterwards, so an
  // event must reach handlers that joined after the load.
  interstitial.LoadAd();
  banner.LoadAd();
  video.LoadAd();
  std::vector<std::string> seen;
  auto note = [&](const char* what, const void* expected_sender) {
    // The two parameters are captured by value because they are gone once note returns; seen
    // outlives the handlers' use and is shared by reference, so it records the order across all
    // three units.
    return [&seen, what, expected_sender](const void* sender) {
      EXPECT_EQ(sender, expected_sender) << what;
      seen.push_back(what);
    };
  };
  interstitial.OnAdClicked.AddListener(note("interstitial clicked", &interstitial));
  interstitial.OnAdOpened.AddListener(note("interstitial opened", &interstitial));
  banner.OnAdOpened.AddListener(note("banner opened", &banner));
  video.OnAdOpened.AddListener(note("video opened", &video));
  video.OnAdCompleted.AddListener(note("video completed", &video));
  // Starts at -1 so that the later check for code 0 also proves the handler ran.
  FailedEventArgs failure{-1, ""};
  banner.OnAdFailed.AddListener([&](const void* sender, const FailedEventArgs& f) {
    EXPECT_EQ(sender, &banner);
    failure = f;
  });

  // Only the interstitial takes the host's "opening" as a click.
  HostReports(names::kLoadInterstitialAd, names::kOnAdOpening);
  HostReports(names::kLoadBannerAd, names::kOnAdOpening);
  HostReports(names::kLoadRewardVideoAd, names::kOnAdOpening);
  HostReports(names::kLoadInterstitialAd, names::kOnAdOpened);
  HostReports(names::kLoadBannerAd, names::kOnAdOpened);
  HostReports(names::kLoadRewardVideoAd, names::kOnAdOpened);
  HostReports(names::kLoadRewardVideoAd, names::kOnAdCompleted);
  // Seven reports give five entries: the banner's and the video's "opening" add nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"interstitial clicked", "interstitial opened", "banner opened",
                                            "video opened", "video completed"}));

  HostReports(names::kLoadBannerAd, names::kOnAdFailed, {HostValue::Text("no fill")});
  EXPECT_EQ(failure.Code, 0) << "a failure the host reports carries no code";
  EXPECT_EQ(failure.Message, "no fill");
}

TEST_F(AdUnitsTest, TheFirstRewardAmountIsKeptForEveryLaterReward) {
  RewardVideoAd video(&clients);
  video.LoadAd();
  std::vector<Reward> rewards;
  video.OnAdRewarded.AddListener([&](const void*, const Reward& r) { rewards.push_back(r); });
  // The host passes the type first, then the amount. This first report stores 10, so the second
  // one, with 20, still arrives as 10 while its type changes to "gems".
  HostReports(names::kLoadRewardVideoAd, names::kOnAdRewarded, {HostValue::Text("coins"), HostValue::Number(10)});
  HostReports(names::kLoadRewardVideoAd, names::kOnAdRewarded, {HostValue::Text("gems"), HostValue::Number(20)});
  // Stops the test on a wrong count, since the lines below index both elements.
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0].Type, "coins");
  EXPECT_EQ(rewards[0].Amount, 10);
  EXPECT_EQ(rewards[1].Type, "gems");
  EXPECT_EQ(rewards[1].Amount, 10) << "the stored amount wins";
  // The fallback of -1 tells a missing key from the stored 10.
  EXPECT_EQ(prefs.GetFloat(kRewardAmountKey, -1), 10);
}

TEST_F(AdUnitsTest, AUnitWithoutClientDoesNothingAndAListenerOutlivingItsClientReachesNobody) {
  BannerAd none(nullptr, AdPosition::Bottom);
  none.LoadAd();
  none.ShowAd();
  EXPECT_FALSE(none.IsLoaded());
  EXPECT_TRUE(host.calls().empty());

  int opened = 0;
  {
    // The inner scope destroys the unit while the host still has its listener; the report below
    // then arrives late. The counter lives outside the scope so that a stray call could still be
    // counted.
    InterstitialAd gone(&clients);
    gone.OnAdOpened.AddListener([&](const void*) { ++opened; });
    gone.LoadAd();
  }
  HostReports(names::kLoadInterstitialAd, names::kOnAdOpened);
  EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace nonogram::testing

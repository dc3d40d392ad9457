// The ad controller over the recording host: requests at start, shows, the
// reward and close handed on at the end of the frame, the failures, the
// toasts' language, the demo-ad mode on real time and the delayed requests.
#include "ads/ads_controller.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace nonogram::testing {
namespace {

using AdsControllerTest = AdsFixture;

// Drives the ad controller from both sides: a test calls its show and request methods, then plays
// the host by answering readiness and reporting to the listener that came with the latest load
// call. A controller made through the fixture starts in the next Frame, so tests that need its
// start requests or its timers run one first. A rewarded video's reward and close need a further
// Frame to arrive, while failures and interstitial closes come through inside the host's report.
// This helper keeps the recorded methods whose names begin with "load", in call order, so shows
// and readiness questions don't disturb the comparison.
std::vector<std::string> LoadCalls(const host::RecordingHost& host) {
  std::vector<std::string> out;
  for (const auto& c : host.calls())
    if (c.method.rfind("load", 0) == 0) out.push_back(c.method);
  return out;
}

// The comparison fixes the order of the four start requests as well as their number. The copy gets
// two frames, so a request sent one frame late would be counted too.
TEST_F(AdsControllerTest, StartRequestsEveryUnitOnceAndASecondControllerRemovesItself) {
  AdsController* first = MakeController();
  Frame();
  EXPECT_EQ(AdsController::Instance(), first);
  EXPECT_EQ(LoadCalls(host), (std::vector<std::string>{names::kLoadBannerAd, names::kLoadInterstitialAd,
                                                       names::kLoadFullScreenAd, names::kLoadRewardVideoAd}));
  MakeController();
  Frame();
  Frame();
  EXPECT_EQ(AdsController::Instance(), first);
  EXPECT_EQ(LoadCalls(host).size(), 4u) << "the copy requested nothing";
}

TEST_F(AdsControllerTest, RewardAndCloseReportedInOneFrameArriveAtItsEndInThatOrder) {
  AdsController* ads = MakeController();
  Frame();
  // Without this answer the show would end in the not-ready toast and never reach the host.
  SetLoaded(names::kIsRewardVideoAdLoaded, true);
  std::vector<std::string> order;
  ads->OnRewardVideoAdOpened.AddListener([&] { order.push_back("opened"); });
  ads->OnRewardVideoAdClosed.AddListener([&] { order.push_back("closed"); });
  ads->ShowRewardVideo([&](int value) { order.push_back("reward " + std::to_string(value)); },
                       [&](const FailedEventArgs&) { order.push_back("fail"); });
  EXPECT_EQ(host.CallCount(names::kSdkProxy, names::kShowRewardVideoAd), 1u);

  // The host reports during the frame (here: from a component's update, as a listener call would).
  HostReports(names::kLoadRewardVideoAd, names::kOnAdOpened);
  // The host reports 25, yet the callback below receives 0: the amount is not passed on, so
  // callers must decide for themselves what a reward is worth.
  HostReports(names::kLoadRewardVideoAd, names::kOnAdRewarded, {HostValue::Text("coins"), HostValue::Number(25)});
  HostReports(names::kLoadRewardVideoAd, names::kOnAdClosed);
  EXPECT_EQ(order, std::vector<std::string>{"opened"}) << "the reward and the close wait for the frame's end";
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"opened", "reward 0", "closed"})) << "the value is always 0";
  EXPECT_TRUE(toasts.empty());

  // Shown without a reward callback: the rewarded toast says so.
  ads->ShowRewardVideo();
  // Together with the empty toast list above, this shows that the toast stands in for a missing
  // callback: a reward handed to a callback shows none.
  HostReports(names::kLoadRewardVideoAd, names::kOnAdRewarded, {HostValue::Text("coins"), HostValue::Number(1)});
  Frame();
  EXPECT_EQ(toasts, std::vector<std::string>{"Rewarded"});
}

// Every show that fails must settle its own callbacks. The code tells the two kinds apart: 1 when
// the video was not ready, 0 when the host failed while showing it, and only the second carries
// the host's text.
TEST_F(AdsControllerTest, FailuresLeaveNothingWaiting) {
  AdsController* ads = MakeController();
  Frame();
  // Not loaded: the toast and the failure with code 1, before the call returns.
  std::vector<FailedEventArgs> fails;
  ads->ShowRewardVideo([](int) { FAIL() << "no reward without a video"; },
                       [&](const FailedEventArgs& f) { fails.push_back(f); });
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_EQ(fails[0].Code, 1);
  EXPECT_EQ(fails[0].Message, "");
  EXPECT_EQ(toasts, std::vector<std::string>{"Reward video ad is not ready yet"});
  EXPECT_EQ(host.CallCount(names::kSdkProxy, names::kShowRewardVideoAd), 0u);
  ads->ShowRewardVideo();  // no failure callback: only the toast
  EXPECT_EQ(toasts.size(), 2u);

  // Loaded, then the host fails at show: the show's failure callback gets the host's reason.
  SetLoaded(names::kIsRewardVideoAdLoaded, true);
  ads->ShowRewardVideo({}, [&](const FailedEventArgs& f) { fails.push_back(f); });
  // No Frame runs before the checks, because a failure is passed on within the host's report
  // instead of waiting for the end of the frame.
  HostReports(names::kLoadRewardVideoAd, names::kOnAdFailed, {HostValue::Text("cannot play")});
  ASSERT_EQ(fails.size(), 2u);
  EXPECT_EQ(fails[1].Code, 0);
  EXPECT_EQ(fails[1].Message, "cannot play");

  // An interstitial that is not loaded closes at once and is never clicked.
  int closed = 0;
  // The show takes no failure callback, so the close is what lets a caller waiting on the
  // interstitial go on.
  ads->ShowInterstitial([&] { ++closed; }, [] { FAIL() << "never clicked"; });
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(host.CallCount(names::kSdkProxy, names::kShowInterstitialAd), 0u);
  // Loaded: the close callback runs when the host closes it, and the lasting event after it.
  SetLoaded(names::kIsInterstitialAdLoaded, true);
  std::vector<std::string> order;
  ads->OnInterstitialAdClosed.AddListener([&] { order.push_back("event"); });
  ads->ShowInterstitial([&] { order.push_back("callback"); });
  // Here too no Frame follows: unlike a rewarded video's close, an interstitial's close is not
  // held back.
  HostReports(names::kLoadInterstitialAd, names::kOnAdClosed);
  EXPECT_EQ(order, (std::vector<std::string>{"callback", "event"}));
}

TEST_F(AdsControllerTest, ToastsFollowTheSystemLanguage) {
  struct Case {
    const char* language;
    const char* not_ready;
  };
  // Chinese is recognised with an underscore, with a hyphen and as a spelled-out name, and the
  // traditional script gets the same text as the simplified one.
  const Case cases[] = {{"zh_CN", "广告暂未准备好"}, {"zh-Hant", "广告暂未准备好"}, {"ChineseSimplified", "广告暂未准备好"},
                        {"en", "Reward video ad is not ready yet"}, {"", "Reward video ad is not ready yet"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    AdsControllerServices services;
    std::string language = c.language;
    services.system_language = [language] { return language; };
    std::vector<std::string> shown;
    services.show_toast = [&](const std::string& t) { shown.push_back(t); };
    // Built directly, without a scene or a frame: choosing and showing a toast needs only these
    // two services, not a started controller.
    AdsController controller(std::move(services));
    controller.ShowRewardVideoNotReadyToast();
    EXPECT_EQ(shown, std::vector<std::string>{c.not_ready});
  }
}

// The French column stands between the two wanted ones, so taking the column next to English would
// yield "Pas prête". The fallback works cell by cell: the second row keeps its English text from
// the table although its Chinese cell is empty.
TEST_F(AdsControllerTest, ToastTextsComeFromTheTablesChineseAndEnglishColumns) {
  const std::string table =
      "key,//,en,fr_FR,zh_CN\n"
      "toast_ad_not_ready,note,The video isn't ready yet,Pas prête,视频未就绪\n"
      "toast_rewarded,note,Reward received,,\n";
  AdToastTexts texts = AdToastTexts::FromTable(table);
  EXPECT_EQ(texts.not_ready, "The video isn't ready yet");
  EXPECT_EQ(texts.not_ready_chinese, "视频未就绪");
  EXPECT_EQ(texts.rewarded, "Reward received");
  EXPECT_EQ(texts.rewarded_chinese, "恭喜获得奖励") << "an empty cell keeps the default";
}

TEST_F(AdsControllerTest, DemoAdRewardsAndClosesOnRealTimeWithoutTheHost) {
  AdsControllerServices services;
  services.is_demo_ad = [] { return true; };
  AdsController* ads = MakeController(std::move(services));
  Frame();
  EXPECT_TRUE(ads->IsRewardVideoLoaded()) << "before any answer of the host";
  runtime.clock().set_time_scale(0);  // a paused game does not hold the demo back
  // The -1 marks a callback that never ran and lies outside both tolerances below.
  double rewarded_at = -1, closed_at = -1;
  const double start = runtime.clock().real_time();
  ads->OnRewardVideoAdClosed.AddListener([&] { closed_at = runtime.clock().real_time() - start; });
  ads->ShowRewardVideo([&](int value) {
    EXPECT_EQ(value, 0);
    rewarded_at = runtime.clock().real_time() - start;
  });
  // 80 frames of 0.01 s make 0.8 s of real time, enough for the close expected at 0.6 s.
  for (int i = 0; i < 80; ++i) Frame(0.01);
  // The reward may come one 0.01 s frame late. The close follows a second wait of about 0.5 s and
  // may be two frames late. The extra 0.001 absorbs rounding.
  EXPECT_NEAR(rewarded_at, 0.1, 0.011);
  EXPECT_NEAR(closed_at, 0.6, 0.021);
  EXPECT_EQ(host.CallCount(names::kSdkProxy, names::kShowRewardVideoAd), 0u);
}

TEST_F(AdsControllerTest, DelayedRequestsCountUnscaledFrameTimes) {
  AdsController* ads = MakeController();
  Frame();
  // The start has already requested each unit once. Without clearing, the banner count would be 1
  // before the loop, which would then end with frames at 0.
  host.ClearCalls();
  ads->RequestInterstitialAfter(0);
  EXPECT_EQ(host.CallCount(names::kSdkProxy, names::kLoadInterstitialAd), 1u) << "delay 0 requests at once";
  // On scaled time each frame would add only 0.125 s and the request would take 16 frames instead
  // of 8.
  runtime.clock().set_time_scale(0.5);
  ads->RequestBannerAfter(2);
  int frames = 0;
  // The limit of 100 turns a request that never comes into a failed comparison instead of an
  // endless loop.
  while (host.CallCount(names::kSdkProxy, names::kLoadBannerAd) == 0 && frames < 100) {
    Frame(0.25);
    ++frames;
  }
  EXPECT_EQ(frames, 8) << "eight frames of 0.25 s reach 2 s, whatever the time scale";
}

TEST_F(AdsControllerTest, FloatAdPassesTheIntegerPosition) {
  std::vector<int> shown;
  int hidden = 0;
  AdsControllerServices services;
  services.show_float_ad = [&](int p) { shown.push_back(p); };
  services.hide_float_ad = [&] { ++hidden; };
  AdsController* ads = MakeController(std::move(services));
  ads->ShowFloatAd(AdPosition::BottomRight);
  ads->HideFloatAd();
  // BottomRight reaches the service as the plain number 5, so reordering AdPosition would change
  // what the receiver gets.
  EXPECT_EQ(shown, std::vector<int>{5});
  EXPECT_EQ(hidden, 1);
}

}  // namespace
}  // namespace nonogram::testing

// The publisher SDK controller: each operation's host call, the switches read
// from the app information, the splash and exit dialog timings on a virtual
// clock, the event data text, the offline time, and the whole chain over the
// desktop host.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preference_store.h"
#include "engine/time/clock.h"
#include "host/desktop_host_fixture.h"
#include "host/host_classes.h"
#include "host/host_test_support.h"
#include "host/recording_host.h"
#include "services/sdk_proxy.h"
#include "services/sdk_proxy_controller.h"

namespace nonogram {
namespace {

namespace names = host::names;
using host::HostValue;
using Args = std::vector<std::string>;

// A controller on its own object over a recording host, a virtual clock and a
// preference file in a temporary folder.
class ControllerTest : public ::testing::Test {
 protected:
  ControllerTest() : prefs((folder.path() / "prefs.json").string()) {}
  // The controller refers to *proxy and the recorder, so the scene that owns it is destroyed
  // before them.
  ~ControllerTest() override { scene.reset(); }

  // With start false the controller exists but its start step has not run, which lets a test look
  // at the time before it. Frame(0) runs that step without moving the clock. The quit and time
  // services are lambdas over the fixture, so a test moves the wall clock by changing utc_now.
  SdkProxyController* Make(bool start = true) {
    proxy = std::make_unique<SdkProxy>(std::make_shared<SdkProxyClient>(recorder));
    SdkProxyControllerServices services;
    services.activity_host = &recorder;
    services.preferences = &prefs;
    services.quit = [this] { ++quits; };
    services.utc_now = [this] { return utc_now; };
    controller = scene->CreateObject("SdkProxyController")->AddComponent<SdkProxyController>(*proxy, services);
    if (start) Frame(0);
    return controller;
  }
  // One frame that took `dt` seconds of real time.
  void Frame(double dt = 1.0 / 30) {
    // The clock moves first, so everything after it in the frame sees the new time. Delays that
    // are due are found by the scheduler and the routines, after the updates.
    clock.Advance(dt);
    scene->RunStarts();
    scene->RunUpdates();
    scene->scheduler().Update();
    scene->routines().Update();
    scene->RunEndOfFrame();
  }
  // Frames of 1/30 s until `seconds` have passed.
  void Run(double seconds) {
    // The slack of 1e-9 absorbs the rounding of the repeated 1/30: Run(0.2) makes 6 frames and not
    // a 7th because the sum fell a hair short of 0.2.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 30) Frame();
  }
  // The host's answer to the latest exit dialog.
  void Answer(const char* listener_method) {
    // Calls the listener that was handed over with the latest exit call, directly and without a
    // frame, just as the host would.
    ASSERT_TRUE(recorder.CallListener(names::kSdkProxy, names::kOnExit, listener_method)) << recorder.Transcript();
  }
  size_t ActivityCalls(const char* method) const { return recorder.CallCount(names::kHostActivity, method); }

  host::testing::TempDir folder;
  host::RecordingHost recorder;
  engine::PreferenceStore prefs;
  engine::Clock clock;
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>(clock);
  std::unique_ptr<SdkProxy> proxy;
  // Owned by the scene; it dangles once the object has been destroyed.
  SdkProxyController* controller = nullptr;
  double utc_now = 1700000000;
  int quits = 0;
};

TEST_F(ControllerTest, EachOperationReachesItsHostMethodWithItsArguments) {
  Make();
  // Drops whatever the start step called, so that only the operation under test is counted.
  recorder.ClearCalls();
  struct Case {
    const char* host_class;
    const char* method;
    std::function<void()> call;
    Args args;
  } cases[] = {
      {names::kHostActivity, names::kActivityOpenTerms, [&] { controller->OpenTerms(); }, {}},
      {names::kHostActivity, names::kActivityOpenPrivacy, [&] { controller->OpenPrivacy(); }, {}},
      {names::kHostActivity, names::kActivityOpenHelp, [&] { controller->OpenHelp(); }, {}},
      {names::kSdkProxy, names::kOnMoreGame, [&] { controller->OnMoreGames(); }, {"<none>"}},
      {names::kSdkProxy, names::kShowToast, [&] { controller->ShowToast("Saved", 1); }, {"<none>", "Saved", "1"}},
      {names::kSdkProxy, names::kLogEvent, [&] { controller->LogEvent("lvl", "raw text"); }, {"lvl", "raw text"}},
      {names::kSdkProxy, names::kLogEvent, [&] { controller->LogEvent("lvl"); }, {"lvl", "{}"}},
      {names::kSdkProxy, names::kLogEvent,
       [&] { controller->LogEvent("lvl", SdkEventData{{"b", "2"}, {"a", "1"}}); }, {"lvl", R"({"b":"2","a":"1"})"}},
      {names::kSdkProxy, names::kShowFloatAd, [&] { controller->SetFloatAdPosition(2); }, {"<none>", "2"}},
      {names::kSdkProxy, names::kShowFloatAd, [&] { controller->ShowFloatAd(1); }, {"<none>", "1"}},
      {names::kSdkProxy, names::kHideFloatAd, [&] { controller->HideFloatAd(); }, {"<none>"}},
      {names::kSdkProxy, names::kStartFromGameCenter, [&] { controller->StartFromGameCenter(); }, {"<none>"}},
      {names::kSdkProxy, names::kIsStartFromGameCenter, [&] { controller->IsStartFromGameCenter(); }, {}},
      {names::kSdkProxy, names::kGetConfig, [&] { controller->GetConfig(); }, {}},
      {names::kSdkProxy, names::kGetPackageName, [&] { controller->GetPackageName(); }, {}},
      {names::kSdkProxy, names::kGetAppVersionName, [&] { controller->GetVersionName(); }, {}},
      {names::kSdkProxy, names::kGetAppVersionCode, [&] { controller->GetVersionCode(); }, {}},
      {names::kSdkProxy, names::kGetAppInfo, [&] { controller->IsHelp(); }, {".", "help"}},
      {names::kSdkProxy, names::kGetChannel, [&] { controller->IsOppo(); }, {}},
  };
  // Exactly one host call is allowed for each operation, so a hidden second query would fail here.
  // The rows also fix the event data: no data is sent as {}, ready text goes through unchanged,
  // and pairs keep their order, b before a.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    recorder.ClearCalls();
    c.call();
    ASSERT_EQ(recorder.calls().size(), 1u) << recorder.Transcript();
    EXPECT_EQ(recorder.calls()[0].host_class, c.host_class);
    EXPECT_EQ(recorder.calls()[0].method, c.method);
    EXPECT_EQ(recorder.calls()[0].arg_texts, c.args);
  }
}

TEST_F(ControllerTest, SwitchesCompareTheHostsTextsExactly) {
  std::map<std::string, std::string> info;
  std::string channel;
  // The answer is a function, so it reads info at the moment of each call. Argument 0 is the "."
  // seen in the IsHelp row of the test above and argument 1 is the key; a missing key gives an
  // empty value, not an empty text.
  recorder.Answer(names::kSdkProxy, names::kGetAppInfo, [&](const std::vector<HostValue>& args) {
    auto it = info.find(args.at(1).AsText());
    return it == info.end() ? HostValue() : HostValue::Text(it->second);
  });
  recorder.Answer(names::kSdkProxy, names::kGetChannel, [&](const std::vector<HostValue>&) {
    return HostValue::Text(channel);
  });
  Make();
  SdkProxyController* sdk = controller;
  struct Case {
    const char* key;
    std::function<bool()> flag;
    const char* on;  // the one text that switches it on
  } cases[] = {
      {"cadpa", [sdk] { return sdk->IsCADPA(); }, "true"},
      {"demo", [sdk] { return sdk->IsDemo(); }, "y"},
      {"demoAd", [sdk] { return sdk->IsDemoAd(); }, "y"},
      {"moreAd", [sdk] { return sdk->IsMoreAd(); }, "true"},
      {"reward_video", [sdk] { return sdk->IsRewardVideo(); }, "true"},
      {"ad_flag", [sdk] { return sdk->IsAdFlag(); }, "true"},
      {"help", [sdk] { return sdk->IsHelp(); }, "true"},
      {"privacy", [sdk] { return sdk->IsPrivacy(); }, "true"},
      {"protocol", [sdk] { return sdk->IsProtocol(); }, "true"},
      {"more", [sdk] { return sdk->IsMore(); }, "true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    info.clear();
    EXPECT_FALSE(c.flag()) << "absent";
    // Near misses in case, spacing and wording. Only an exact match may switch a flag on, so "y "
    // with its space does not count as "y".
    for (const char* off : {"", "True", "TRUE", "yes", "1", "Y", "y ", "n"}) {
      if (std::string(off) == c.on) continue;
      info[c.key] = off;
      EXPECT_FALSE(c.flag()) << '"' << off << '"';
    }
    info[c.key] = c.on;
    EXPECT_TRUE(c.flag());
    info.clear();
    // Clearing info takes the flag back to false, which a value cached by the controller would not
    // do.
    EXPECT_FALSE(c.flag()) << "read afresh at every call";
  }
  info["lang"] = "pt_BR";
  EXPECT_EQ(controller->Lang(), "pt_BR");
  info.clear();
  EXPECT_EQ(controller->Lang(), "");

  // The banner flag is false for just three of these channels, cy, cyGP and google, and true for
  // the rest, even for an empty one. Case counts here as well: CY is not Transsion and Google is
  // not google.
  struct ChannelCase {
    const char* channel;
    bool transsion, oppo, vivo, in_game_banner;
  } channels[] = {
      {"cy", true, false, false, false},    {"cy1", true, false, false, true},  {"CY", false, false, false, true},
      {"cyGP", false, false, false, false}, {"google", false, false, false, false},
      {"Google", false, false, false, true}, {"oppo", false, true, false, true}, {"vivo", false, false, true, true},
      {"", false, false, false, true},
  };
  for (const ChannelCase& c : channels) {
    SCOPED_TRACE(c.channel);
    // The host's answer holds a reference to this variable, so the next query already returns the
    // new channel.
    channel = c.channel;
    EXPECT_EQ(controller->IsTranssion(), c.transsion);
    EXPECT_EQ(controller->IsOppo(), c.oppo);
    EXPECT_EQ(controller->IsVivo(), c.vivo);
    EXPECT_EQ(controller->IsInGameBannerAd(), c.in_game_banner);
  }
}

TEST_F(ControllerTest, TheSplashIsHiddenATenthOfARealSecondAfterStart) {
  Make(/*start=*/false);
  clock.set_time_scale(0);  // a paused game still lets the host's splash go
  Frame(0);
  EXPECT_TRUE(controller->IsStart());
  EXPECT_TRUE(controller->IsInitialized());
  // The steps add up to 0.05, 0.09 and 0.11 seconds, which puts the call between 0.09 and 0.11.
  // With the time scale at 0, a delay measured in game time would never end.
  Frame(0.05);
  EXPECT_EQ(ActivityCalls(names::kHideSplash), 0u);
  Frame(0.04);
  EXPECT_EQ(ActivityCalls(names::kHideSplash), 0u);
  Frame(0.02);
  EXPECT_EQ(ActivityCalls(names::kHideSplash), 1u);
  Run(1);
  EXPECT_EQ(ActivityCalls(names::kHideSplash), 1u) << "once only";
}

TEST_F(ControllerTest, WithoutTheHostsActivityPagesAndSplashAreNotCalled) {
  // Removed before Make, so that the splash step after start also finds no activity; the half
  // second of frames is well past its 0.1 seconds.
  recorder.RemoveClass(names::kHostActivity);
  Make();
  Run(0.5);
  controller->OpenTerms();
  controller->OpenPrivacy();
  controller->OpenHelp();
  EXPECT_TRUE(recorder.calls().empty()) << recorder.Transcript();

  // No host at all: the same calls are harmless.
  SdkProxy no_client;
  engine::Scene other(clock);
  auto* alone = other.CreateObject("bare")->AddComponent<SdkProxyController>(no_client);
  alone->OpenHelp();
  alone->Exit();
  EXPECT_FALSE(alone->IsHelp());
  EXPECT_EQ(alone->GetVersionCode(), 0);
}

TEST_F(ControllerTest, AConfirmedExitRunsTheCallbackATenthOfASecondLaterOnce) {
  Make();
  int confirmed = 0, cancelled = 0;
  controller->Exit([&] { ++confirmed; }, [&] { ++cancelled; });
  EXPECT_EQ(recorder.CallCount(names::kSdkProxy, names::kOnExit), 1u);
  Answer(names::kOnExitConfirm);
  // 0.05 and then 0.06 make 0.11 seconds, just over the delay. The first check shows that the
  // callback does not run inside the host's call.
  Frame(0.05);
  EXPECT_EQ(confirmed, 0) << "the host closes its dialog first";
  Frame(0.06);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(quits, 0) << "the callback replaces quitting";
  EXPECT_EQ(cancelled, 0);

  // The callback was used up: a second confirmation of that dialog quits.
  Answer(names::kOnExitConfirm);
  // Six frames, 0.2 seconds, are enough for the second confirmation. With the callback gone it
  // takes the default path, the quit service.
  Run(0.2);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(quits, 1);
}

TEST_F(ControllerTest, ExitWithoutCallbacksQuitsOnConfirmAndCancelDoesNothing) {
  Make();
  controller->Exit();
  // No cancel callback was given, and the half second that follows shows that a cancel does not
  // start the delayed quit either.
  Answer(names::kOnExitCancel);
  Run(0.5);
  EXPECT_EQ(quits, 0);

  controller->Exit();
  Answer(names::kOnExitConfirm);
  // 0.09 seconds is still short of the delay and 0.02 more passes it, so the default quit waits
  // just as a callback does.
  Frame(0.09);
  EXPECT_EQ(quits, 0);
  Frame(0.02);
  EXPECT_EQ(quits, 1);
}

TEST_F(ControllerTest, CancelRunsItsCallbackAtOnceAndTheLatestExitCallsCallbacksWin) {
  Make();
  std::vector<std::string> seen;
  controller->Exit([&] { seen.push_back("first confirm"); }, [&] { seen.push_back("first cancel"); });
  controller->Exit([&] { seen.push_back("second confirm"); }, [&] { seen.push_back("second cancel"); });
  Answer(names::kOnExitCancel);
  // No frame has run since the answer, so the callback must have been called directly. The first
  // call's pair is gone because the second Exit replaced both callbacks.
  EXPECT_EQ(seen, Args{"second cancel"}) << "inside the host's call, without waiting";
  Answer(names::kOnExitCancel);
  EXPECT_EQ(seen.size(), 1u) << "a cancel callback is used once";
  // Cancelling used up only the cancel callback. The confirm callback is still stored, so it runs
  // here in place of quitting.
  Answer(names::kOnExitConfirm);
  Run(0.2);
  EXPECT_EQ(seen, (Args{"second cancel", "second confirm"}));
  EXPECT_EQ(quits, 0);
}

TEST_F(ControllerTest, AControllerThatGoesAwayNoLongerAnswersTheHost) {
  Make();
  int confirmed = 0;
  controller->Exit([&] { ++confirmed; });
  Answer(names::kOnExitConfirm);
  // Destroyed while the confirmation is still waiting out its delay, so the delay must not fire
  // into a dead controller.
  scene->Destroy(&controller->object());
  Run(0.3);
  // The host still holds the old listener and may call it at any time. That call must neither
  // reach the destroyed controller nor quit the game.
  Answer(names::kOnExitConfirm);
  Run(0.3);
  EXPECT_EQ(confirmed, 0) << "the waiting confirmation died with its controller";
  EXPECT_EQ(quits, 0);
}

TEST(SdkEventDataJson, IsACompactObjectOfStringsInTheGivenOrder) {
  // Keys keep the order in which they were added, not alphabetical order. A repeated key keeps its
  // first place but takes the last value, so k, j, k gives k 3 and then j 2. The invalid byte 0xff
  // becomes the replacement character U+FFFD, and control characters are escaped.
  struct Case {
    SdkEventData data;
    const char* json;
  } cases[] = {
      {{}, "{}"},
      {{{"level", "12"}}, R"({"level":"12"})"},
      {{{"z", "1"}, {"a", "2"}, {"m", ""}}, R"({"z":"1","a":"2","m":""})"},
      {{{"say \"hi\"", "a\\b"}, {"nl", "x\ny\t"}}, R"({"say \"hi\"":"a\\b","nl":"x\ny\t"})"},
      {{{"name", "Привет 🌼"}}, "{\"name\":\"Привет 🌼\"}"},
      {{{"ctl", std::string("\x01", 1)}}, R"({"ctl":"\u0001"})"},
      {{{"bad", "\xff" "ok"}}, "{\"bad\":\"\xEF\xBF\xBDok\"}"},
      {{{"k", "1"}, {"j", "2"}, {"k", "3"}}, R"({"k":"3","j":"2"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(SdkProxyController::EventDataJson(c.data), c.json);
}

TEST(FileTime, CountsTenthsOfMicrosecondsSince1601) {
  // From 1601 to 1970 there are 11644473600 seconds, at 10,000,000 ticks each. For 1700000000.25
  // the sum is 13344473600.25 seconds, hence 133444736002500000.
  EXPECT_EQ(UtcSecondsToFileTime(0), 116444736000000000LL);
  EXPECT_EQ(UtcSecondsToFileTime(1700000000.25), 133444736002500000LL);
  EXPECT_DOUBLE_EQ(FileTimeToUtcSeconds(UtcSecondsToFileTime(1700000000.5)), 1700000000.5);
}

TEST_F(ControllerTest, OfflineTimeIsKeptFromTheLastPauseOrQuit) {
  Make(/*start=*/false);
  // With nothing stored the last time is the present moment, so the offline span comes out as 0
  // instead of centuries.
  EXPECT_EQ(controller->GetLastTime(), UtcSecondsToFileTime(utc_now)) << "nothing stored: now";
  EXPECT_DOUBLE_EQ(controller->GetOfflineTimeSpan(), 0);

  controller->OnApplicationPause(true);
  EXPECT_FALSE(prefs.HasKey(SdkProxyController::kLastTimeKey)) << "a pause before start stores nothing";
  Frame(0);
  controller->OnApplicationPause(false);
  EXPECT_FALSE(prefs.HasKey(SdkProxyController::kLastTimeKey)) << "resuming is not leaving";

  controller->OnApplicationPause(true);
  // Stored as text in file time ticks: 1700000000 plus 11644473600 seconds, times 10,000,000.
  EXPECT_EQ(prefs.GetString(SdkProxyController::kLastTimeKey), "133444736000000000");
  EXPECT_FALSE(prefs.dirty()) << "saved at once";
  utc_now += 90.5;
  EXPECT_DOUBLE_EQ(controller->GetOfflineTimeSpan(), 90.5);

  // This pause happens 90.5 seconds after the first one and moves the mark, so the span below is
  // 10 and not 100.5.
  controller->OnApplicationPause(true);  // overwritten by every pause
  utc_now += 10;
  EXPECT_DOUBLE_EQ(controller->GetOfflineTimeSpan(), 10);

  controller->RemoveLastTime();
  EXPECT_FALSE(prefs.HasKey(SdkProxyController::kLastTimeKey));
  EXPECT_DOUBLE_EQ(controller->GetOfflineTimeSpan(), 0);
}

TEST_F(ControllerTest, AQuitStoresTheTimeEvenBeforeStartAndItSurvivesARestart) {
  Make(/*start=*/false);
  // Unlike a pause, a quit stores the time although the start step has not run.
  scene->SendQuit();
  EXPECT_EQ(prefs.GetString(SdkProxyController::kLastTimeKey), "133444736000000000");

  // A second store on the same path reads the file, which proves that the value was written to
  // disk and not just held in memory.
  engine::PreferenceStore reopened(prefs.path());
  EXPECT_EQ(reopened.GetString(SdkProxyController::kLastTimeKey), "133444736000000000");

  // Text that is not a number gives a span of 0, and the one warning quotes it.
  prefs.SetString(SdkProxyController::kLastTimeKey, "yesterday");
  host::testing::LogCapture log;
  EXPECT_DOUBLE_EQ(controller->GetOfflineTimeSpan(), 0) << "an unreadable time counts as none";
  EXPECT_EQ(log.Warnings("yesterday"), 1);
}

// ---- Over the desktop host ----------------------------------------------------

// A presenter whose exit dialog the test answers.
class AnsweringUi : public host::DesktopHostPresenter {
 public:
  void ShowToast(const std::string& text, double) override { toasts.push_back(text); }
  // Keeps the dialog's answer function instead of calling it, so the dialog stays open until the
  // test decides.
  void ShowExitDialog(std::function<void(bool)> answer) override { pending = std::move(answer); }
  std::vector<std::string> toasts;
  std::function<void(bool)> pending;
};

class DesktopControllerTest : public ::testing::Test, public host::testing::DesktopHostFixture {
 protected:
  // The host is built here from config, so a test has to fill config before it calls Make. No
  // preference store or time source is set, because these tests do not touch the offline time.
  SdkProxyController* Make() {
    MakeHost().SetUi(&ui);
    proxy = std::make_unique<SdkProxy>(VeltoClientFactory(*host).SdkProxy());
    SdkProxyControllerServices services;
    services.activity_host = host.get();
    services.quit = [this] { ++quits; };
    auto* c = scene.CreateObject("SdkProxyController")->AddComponent<SdkProxyController>(*proxy, services);
    Frame(0);
    return c;
  }
  // Only the routines are updated, not the scheduler; that is enough for the delayed quit checked
  // below.
  void Frame(double dt) {
    clock.Advance(dt);
    scene.RunStarts();
    scene.RunUpdates();
    scene.routines().Update();
    scene.RunEndOfFrame();
  }
  AnsweringUi ui;
  std::unique_ptr<SdkProxy> proxy;
  engine::Clock clock;
  // Declared last and so destroyed first: the controller goes while its proxy, the clock and ui
  // still exist.
  engine::Scene scene{clock};
  int quits = 0;
};

TEST_F(DesktopControllerTest, PagesOpenTheConfiguredAddressesAndInformationComesFromTheConfiguration) {
  config.channel = "cy1";
  // "True" is there on purpose. The configuration's text reaches the controller unchanged, so
  // IsPrivacy stays false while IsHelp is true.
  config.app_info = {{"help", "true"}, {"privacy", "True"}, {"lang", "fr"}};
  SdkProxyController* c = Make();
  c->OpenTerms();
  c->OpenPrivacy();
  c->OpenHelp();
  c->OnMoreGames();
  EXPECT_EQ(launched, (std::vector<Args>{{"xdg-open", "https://gridbloom.example/terms"},
                                         {"xdg-open", "https://gridbloom.example/privacy"},
                                         {"xdg-open", "https://gridbloom.example/help"},
                                         {"xdg-open", "https://gridbloom.example/games"}}));
  EXPECT_EQ(c->GetAppName(), "Gridbloom");
  EXPECT_EQ(c->GetVersionName(), "2.3.4");
  EXPECT_EQ(c->GetVersionCode(), 42);
  EXPECT_EQ(c->GetPackageName(), "app.gridbloom.test");
  EXPECT_EQ(c->GetConfig(), R"({"pack":12})");
  EXPECT_EQ(c->GetChannel(), "cy1");
  EXPECT_TRUE(c->IsTranssion());
  EXPECT_TRUE(c->IsHelp());
  EXPECT_FALSE(c->IsPrivacy());
  EXPECT_EQ(c->Lang(), "fr");
  EXPECT_FALSE(c->IsStartFromGameCenter());
}

TEST_F(DesktopControllerTest, ThePresentersDialogDecidesWhetherTheGameQuits) {
  SdkProxyController* c = Make();
  int stayed = 0;
  c->Exit({}, [&] { ++stayed; });
  ASSERT_TRUE(ui.pending);
  // Emptying pending before the answer is given makes the next ASSERT_TRUE prove that the second
  // Exit opened a dialog of its own.
  std::exchange(ui.pending, nullptr)(false);
  EXPECT_EQ(stayed, 1);

  c->Exit();
  ASSERT_TRUE(ui.pending);
  std::exchange(ui.pending, nullptr)(true);
  // The delay of a tenth of a second holds over the desktop host too: nothing at 0.05 seconds, the
  // quit at 0.11.
  Frame(0.05);
  EXPECT_EQ(quits, 0);
  Frame(0.06);
  EXPECT_EQ(quits, 1);

  c->ShowToast("Copied", 0);
  EXPECT_EQ(ui.toasts, Args{"Copied"});
}

}  // namespace
}  // namespace nonogram

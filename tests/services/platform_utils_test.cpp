// The lifecycle, rate-dialog and cross-promotion plugins as the game sees
// them: the state messages good and malformed, the listener's own reading of
// the app state, the notification answers, the bootstrap's "g_quit_game",
// and the JSON the game sends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "host/host_classes.h"
#include "host/host_messages.h"
#include "host/host_test_support.h"
#include "host/recording_host.h"
#include "services/platform_states.h"
#include "services/tavi_utils.h"

namespace nonogram {
namespace {

namespace names = host::names;

TEST(StateMessages, NamesAreExactNumbersAreAcceptedAndAnythingElseIsZeroWithALine) {
  // value is the expected state as a number, and logged tells whether exactly one warning must
  // appear. A digit string such as "3" counts as a number, but only if a state has that number:
  // "7" falls back to 0.
  struct Case {
    const char* message;
    int value;
    bool logged;
  } cases[] = {
      {R"({"state":"merged"})", 1, false},
      {R"({"state":"may_stop"})", 2, false},
      {R"({"state":"3"})", 3, false},
      {R"({"state":2})", 2, false},
      {R"({"state":"unknown"})", 0, true},
      {R"({"state":"Merged"})", 0, true},   // case matters
      {R"({"state":"7"})", 0, true},        // no such state
      {R"({"state":-1})", 0, true},
      {R"({"other":"merged"})", 0, true},
      {R"(merged)", 0, true},
      {R"({"state":"merged")", 0, true},    // cut short
      {"", 0, true},
  };
  for (const Case& c : cases) {
    // A new capture for each row keeps one row's warning out of the next row's count.
    host::testing::LogCapture log;
    EXPECT_EQ(static_cast<int>(ParseStateMessage<TaviSessionState>(c.message)), c.value) << c.message;
    // The warning must quote the whole message and name the enum type, so a bad message can be
    // traced to its reader.
    EXPECT_EQ(log.Warnings("Cant parse: " + std::string(c.message) + " to type: TaviSessionState"), c.logged ? 1 : 0)
        << c.message;
  }
  EXPECT_EQ(ParseStateMessage<RateDialogState>(R"({"state":"rated"})"), RateDialogState::rated);
  EXPECT_EQ(ParseStateMessage<CrossPromoState>(R"({"state":"closed"})"), CrossPromoState::closed);
  EXPECT_EQ(ParseStateMessage<GdprState>(R"({"state":3})"), GdprState::Accepted);
  // The wrong capital makes this unreadable too, and the fallback of this enum is background.
  EXPECT_EQ(ParseStateMessage<TaviAppState>(R"({"state":"Foreground"})"), TaviAppState::background);
}

// The platform components on their objects over a recording host, with the
// router the main loop drains.
class PlatformTest : public ::testing::Test {
 protected:
  PlatformTest() : router(recorder.messages()) { recorder.Answer(names::kLifecyclePlugin, names::kLifecycleInit, host::HostValue()); }
  // The scene goes first, so its components are destroyed while events, fire, the router and the
  // recorder still exist. TaviUtils keeps state that belongs to no object of the fixture, as
  // lifecycle_inited() shows, and it is reset so that the next test starts anew.
  ~PlatformTest() override {
    scene.reset();
    TaviUtils::ResetForTests();
  }
  // Injected messages wait in a queue until the router is drained. The frame that follows lets the
  // components act on what they received.
  void Deliver() {
    router.DeliverPending();
    Frame();
  }
  void Frame() {
    scene->RunStarts();
    scene->RunUpdates();
    scene->RunEndOfFrame();
  }
  // Components get plain pointers to the fixture's own members and must not outlive them.
  HostLink link() { return {&recorder, &router}; }

  host::RecordingHost recorder;
  host::MessageRouter router;
  engine::Clock clock;
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>(clock);
  std::vector<std::string> events;
  // Stands in for the game's event sender: the names collect in events in the order they were
  // fired.
  TaviUtilsListener::FireEvent fire = [this](const std::string& name) { events.push_back(name); };
};

// The component sits on an object called Demo, yet the host is told to address
// [TaviUtilsListener], and the messages injected under that name show up in demo's state.
TEST_F(PlatformTest, TheBootstrapSendsQuitGameWhenTheAppGoesToTheBackground) {
  auto* demo = scene->CreateObject("Demo")->AddComponent<TaviUtilsDemoClassic>(link(), fire);
  Frame();
  ASSERT_EQ(recorder.CallCount(names::kLifecyclePlugin, names::kLifecycleInit), 1u);
  const auto init = nlohmann::json::parse(recorder.CallsTo(names::kLifecyclePlugin, names::kLifecycleInit)[0].args[0].AsText());
  EXPECT_EQ(init, (nlohmann::json{{"listener", "[TaviUtilsListener]"}, {"logs", true}}));
  EXPECT_TRUE(TaviUtils::lifecycle_inited());

  // Only the exact "foreground" is the foreground; the listener parses nothing.
  const std::pair<const char*, TaviAppState> states[] = {
      {R"({"state":"foreground"})", TaviAppState::foreground},
      {R"({"state":"Foreground"})", TaviAppState::background},
      {R"({"state":"foreground"})", TaviAppState::foreground},
      {R"({"state":"background"})", TaviAppState::background},
  };
  // Each message is delivered on its own, so that the state can be checked after every change and
  // not only after the last.
  for (auto [message, expected] : states) {
    recorder.InjectMessage("[TaviUtilsListener]", names::kELApplicationStateChanged, message);
    Deliver();
    EXPECT_EQ(demo->last_app_state(), expected) << message;
  }
  // Two of the four messages read as background, the miswritten "Foreground" and the real one, and
  // each fires the event once. Returning to the foreground fires nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"g_quit_game", "g_quit_game"}));
}

TEST_F(PlatformTest, NotificationAnswersBecomePushEventsAndOthersAreOnlyLogged) {
  scene->CreateObject("[TaviUtilsListener]")->AddComponent<TaviUtilsListener>(link(), fire);
  host::testing::LogCapture log;
  // The first three texts are the known answers and give one event each. The other three, among
  // them "Allowed" with a capital and the empty text, account for the three log lines below.
  for (const char* text : {"showed", "allowed", "declined", "Allowed", "later", ""})
    recorder.InjectMessage("[TaviUtilsListener]", names::kELNotificationRequest, text);
  Deliver();
  EXPECT_EQ(events, (std::vector<std::string>{"push_system_show", "push_system_allow", "push_system_cancel"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "notification request"), 3);
}

TEST_F(PlatformTest, TheUtilitiesSendJsonAndHearTheirStates) {
  // ShowRateDialog returns the host's own answer, so the host has to say true for the check
  // further down.
  recorder.Answer(names::kCrossPromoPlugin, names::kRateDialogShow, host::HostValue::Boolean(true));
  // The quotes in the object's name would break JSON put together without escaping. Messages are
  // addressed to the same unescaped name.
  auto* utils = scene->CreateObject("Tavi \"Utils\"")->AddComponent<TaviUtilsAndroid>(link());
  utils->InitUtils(false);
  utils->InitUtils(false);  // once only
  EXPECT_TRUE(utils->IsInited());
  EXPECT_EQ(recorder.CallCount(names::kCrossPromoPlugin, names::kCrossPromoInit), 1u);
  EXPECT_EQ(recorder.CallCount(names::kCrossPromoPlugin, names::kSetRateDialogCallback), 1u);
  // The name is escaped, the flag is JSON's false.
  const auto init = nlohmann::json::parse(recorder.CallsTo(names::kCrossPromoPlugin, names::kCrossPromoInit)[0].args[0].AsText());
  EXPECT_EQ(init, (nlohmann::json{{"listener", "Tavi \"Utils\""}, {"logs", false}}));

  EXPECT_TRUE(utils->ShowRateDialog(1000));
  EXPECT_EQ(recorder.CallsTo(names::kCrossPromoPlugin, names::kRateDialogShow)[0].args[0].AsText(), R"({"show_delay_ms":1000})");

  std::vector<std::string> seen;
  utils->RateDialogStateChanged.AddListener([&](RateDialogState s) { seen.push_back(StateName(s)); });
  utils->SessionStateChanged.AddListener([&](TaviSessionState s) { seen.push_back(StateName(s)); });
  utils->CrossPromoStateChanged.AddListener([&](CrossPromoState s) { seen.push_back(StateName(s)); });
  host::testing::LogCapture log;
  // All four messages wait in the queue and go out in one delivery, so seen also proves that their
  // order is kept across the three kinds.
  recorder.InjectMessage("Tavi \"Utils\"", names::kERDialogStateChanged, R"({"state":"rated"})");
  recorder.InjectMessage("Tavi \"Utils\"", names::kELSessionStateChanged, R"({"state":"merged"})");
  recorder.InjectMessage("Tavi \"Utils\"", names::kELSessionStateChanged, R"({"state":"unknown"})");
  recorder.InjectMessage("Tavi \"Utils\"", names::kECrossPromoCallbackChanged, R"({"state":"closed"})");
  Deliver();
  // The unreadable "unknown" still reaches the session listeners, as the fallback state started,
  // and leaves the single warning counted below.
  EXPECT_EQ(seen, (std::vector<std::string>{"rated", "merged", "started", "closed"}));
  EXPECT_EQ(log.Warnings("Cant parse"), 1);
  EXPECT_EQ(utils->last_rate_dialog_state(), "rated");
}

}  // namespace
}  // namespace nonogram

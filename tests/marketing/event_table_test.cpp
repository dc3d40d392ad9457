// The game's event table: each menu, settings, system and milestone event
// reaches the host with the name, back ends and parameters the game's
// reports expect, from a given state of the counters, game data and screens.
#include <gtest/gtest.h>

#include <functional>

#include "marketing_fixture.h"

namespace nonogram {
namespace {

using testing::MarketingFixture;

class EventTableTest : public MarketingFixture {
 protected:
  // Seven finished levels are the source of "level_count":"7" in the expected parameters. The big
  // case test repeats this for each case, as it rebuilds the front.
  void SetUp() override {
    Make();
    marketing->SetLevelsFinished(7);
  }
};

// One row of the case table: the state to prepare, the event to fire and what the host should
// receive. An event may go out under another name than it was fired with, so the two are kept
// apart. When sent_as is null, systems and json are not looked at. A json of nullopt means the
// event goes out with no parameter text at all, which is not the same as an empty object.
struct EventCase {
  const char* event;
  std::function<void(Marketing&, testing::FakeGame&, testing::FakeScreens&)> setup;
  EventSubject subject;
  const char* sent_as;  // null: nothing is sent
  int systems;
  std::optional<std::string> json;
};

const auto kNoSetup = [](Marketing&, testing::FakeGame&, testing::FakeScreens&) {};

TEST_F(EventTableTest, EachEventIsSentWithItsNameSystemsAndParameters) {
  const std::vector<EventCase> cases = {
      // The new-game action sheet.
      {"g_gamenewmenu_tab",
       [](Marketing&, testing::FakeGame& g, testing::FakeScreens&) { g.difficulty = 1; },
       {}, "g_gamenewmenu_tab", 5,
       R"({"action_count":"1","level_count":"7","from":"startscreen","cursor_mode":"false","button_tap":"medium"})"},
      {"g_gamenewmenu_tab",
       [](Marketing& m, testing::FakeGame& g, testing::FakeScreens& s) {
         // The stored count is raised before it is sent, so 4 becomes "5" in the report. The extra
         // parameter "restart" takes the place of the difficulty name as button_tap, and the last
         // entry of the screen stack, "Win Screen", supplies "winscreen".
         m.data().SetInt("actionsheetstotal", 4);
         m.SetEventExtraParam("restart");
         g.cursor_control = true;
         s.stack = {"Main Menu", "Game", "No Lives", "Win Screen"};
       },
       {}, "g_gamenewmenu_tab", 5,
       R"({"action_count":"5","level_count":"7","from":"winscreen","cursor_mode":"true","button_tap":"restart"})"},
      {"g_gamenewmenu_tab",
       [](Marketing& m, testing::FakeGame& g, testing::FakeScreens& s) {
         // The heartless mode changes the event's name to the g_classic_ form and leaves the kind
         // of parameters alone. With "No Lives" on top of the stack, from becomes "outoflives".
         m.SetEventExtraParam("cancel");
         g.heartless = true;
         s.stack = {"Main Menu", "Game", "No Lives"};
       },
       {}, "g_classic_gamenewmenu_tab", 5,
       R"({"action_count":"1","level_count":"7","from":"outoflives","cursor_mode":"false","button_tap":"cancel"})"},
      // The main menu.
      {"g_startscreen",
       [](Marketing& m, testing::FakeGame&, testing::FakeScreens&) { m.data().SetText("fromscreen", "Win Screen"); },
       {}, "g_startscreen", 5, R"({"level_count":"7","from":"winscreen"})"},
      {"g_startscreen",
       [](Marketing& m, testing::FakeGame&, testing::FakeScreens&) { m.data().SetText("fromscreen", "wakeup"); },
       {}, "g_startscreen", 5, R"({"level_count":"7","from":"wakeup"})"},
      {"g_startscreen",
       [](Marketing& m, testing::FakeGame&, testing::FakeScreens&) { m.data().SetText("fromscreen", "Main Menu"); },
       {}, nullptr, 0, std::nullopt},
      // Leaving the app.
      {"g_quit_game",
       [](Marketing&, testing::FakeGame&, testing::FakeScreens& s) { s.stack = {"Main Menu", "Game"}; },
       {}, "g_quit_game", 5, R"({"level_count":"7","from":"gamescreen"})"},
      {"g_quit_game",
       [](Marketing&, testing::FakeGame& g, testing::FakeScreens&) { g.heartless = true; },
       {}, "g_classic_quit_game", 5, R"({"level_count":"7","from":"loading"})"},
      // Settings.
      {"settings_screen",
       [](Marketing& m, testing::FakeGame&, testing::FakeScreens&) { m.data().SetText("fromscreen", "Game"); },
       {}, "settings_screen", 5, R"({"from":"gamescreen"})"},
      {"opt_howtoplay", kNoSetup, {}, "opt_howtoplay", 5, R"({"level_count":"7"})"},
      {"opt_help", kNoSetup, {}, "opt_help", 5, R"({"level_count":"7"})"},
      {"opt_terms", kNoSetup, {}, "opt_terms", 5, std::nullopt},
      {"opt_privacy", kNoSetup, {}, "opt_privacy", 5, std::nullopt},
      {"opt_setting_changed", kNoSetup, {}, "opt_setting_changed", 5, R"({"setting":"sound_effects","value":"on"})"},
      {"opt_setting_changed",
       [](Marketing&, testing::FakeGame& g, testing::FakeScreens&) { g.sound_on = false; },
       {}, "opt_setting_changed", 5, R"({"setting":"sound_effects","value":"off"})"},
      {"opt_gamemode", kNoSetup, {}, "opt_gamemode", 5, std::nullopt},
      {"opt_gamemode_standard", kNoSetup, {}, "opt_gamemode_standard", 5, std::nullopt},
      {"opt_gamemode_classic", kNoSetup, {}, "opt_gamemode_classic", 5, std::nullopt},
      {"opt_cursor_on", kNoSetup, {}, "opt_cursor_on", 5, R"({"level_count":"7"})"},
      {"opt_cursor_off", kNoSetup, {}, "opt_cursor_off", 5, R"({"level_count":"7"})"},
      // Level sets.
      {"g_reached_end_content",
       [](Marketing&, testing::FakeGame& g, testing::FakeScreens&) { g.difficulty = 3; },
       EventSubject::Number(40), "g_reached_end_content", 5, R"({"difficulty":"hard","level_count":"40"})"},
      {"g_content_updated",
       [](Marketing&, testing::FakeGame& g, testing::FakeScreens&) {
         // Here level_count comes from the progress, 25, and not from the 7 finished levels. In
         // the case before it comes from the subject, 40. Difficulty 4 is reported as "basic".
         g.difficulty = 4;
         g.progress = 25;
       },
       {}, "g_content_updated", 5, R"({"difficulty":"basic","level_count":"25"})"},
      // System and milestone events carry no parameters.
      {"push_system_show", kNoSetup, {}, "push_system_show", 5, std::nullopt},
      {"push_system_allow", kNoSetup, {}, "push_system_allow", 5, std::nullopt},
      {"push_system_cancel", kNoSetup, {}, "push_system_cancel", 5, std::nullopt},
      {"ad_rewarded_needed_failed", kNoSetup, {}, "ad_rewarded_needed_failed", 5, std::nullopt},
      {"day1session", kNoSetup, {}, "day1session", 1, std::nullopt},
      {"day2session", kNoSetup, {}, "day2session", 1, std::nullopt},
      {"5days1sessionEach", kNoSetup, {}, "5days1sessionEach", 1, std::nullopt},
      {"5Solved", kNoSetup, {}, "5Solved", 1, std::nullopt},
      {"10Solved", kNoSetup, {}, "10Solved", 1, std::nullopt},
      {"30Solved", kNoSetup, {}, "30Solved", 1, std::nullopt},
      {"TutorialDone", kNoSetup, {}, "TutorialDone", 1, std::nullopt},
      // Names the game fires that no report knows.
      {"g_gamefinished_hint_ad", kNoSetup, {}, nullptr, 0, std::nullopt},
      {"push_system_unknown", kNoSetup, {}, nullptr, 0, std::nullopt},
  };

  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.event + std::string(" sent as ") + (c.sent_as ? c.sent_as : "nothing"));
    // Each case starts from a fresh front, store and game data.
    game = testing::FakeGame();
    screens.stack.clear();
    // The old front is destroyed before the store is wiped, so it cannot write anything into the
    // emptied store, and Make() then builds the new one on a clean slate.
    marketing.reset();
    prefs.DeleteAll();
    Make();
    // Done before the case's own setup, so that a case can still change any state that follows
    // from it.
    marketing->SetLevelsFinished(7);
    c.setup(*marketing, game, screens);
    // Forgets whatever the construction and setup sent to the host, so the checks below see only
    // the result of the one event fired next.
    host.ClearCalls();

    marketing->FireAutoEvent(c.event, c.subject);
    auto sent = Sent();
    if (!c.sent_as) {
      EXPECT_TRUE(sent.empty()) << host.Transcript();
      continue;
    }
    // Must be an assertion, since the lines below read the first element. It also catches an event
    // that is sent twice.
    ASSERT_EQ(sent.size(), 1u) << host.Transcript();
    EXPECT_EQ(sent[0].name, c.sent_as);
    EXPECT_EQ(sent[0].systems, c.systems);
    EXPECT_EQ(sent[0].json, c.json);
  }
}

TEST_F(EventTableTest, StartScreenAlwaysLeavesStartScreenAsWhereThePlayerComesFrom) {
  // The stored value may be a screen's name, "Main Menu", or the reported form, "startscreen". The
  // first firing tests one and the second the other, because the first replaces the stored text
  // even though it sends nothing.
  marketing->data().SetText("fromscreen", "Main Menu");
  marketing->FireAutoEvent("g_startscreen");
  EXPECT_TRUE(Sent().empty()) << "coming back to the menu from the menu is not reported";
  EXPECT_EQ(StoredText("fromscreen"), "startscreen");
  marketing->FireAutoEvent("g_startscreen");
  EXPECT_TRUE(Sent().empty());

  // Coming from a different screen lifts the suppression, so exactly one event is sent in the
  // whole test, and the stored value is set back to the menu once more.
  marketing->data().SetText("fromscreen", "Game");
  marketing->FireAutoEvent("g_startscreen");
  EXPECT_EQ(SentNames(), std::vector<std::string>{"g_startscreen"});
  EXPECT_EQ(StoredText("fromscreen"), "startscreen");
}

TEST_F(EventTableTest, TheActionSheetsExtraParameterIsUsedOnceAndItsCountKeepsGrowing) {
  marketing->SetEventExtraParam("restart");
  // Difficulty 0 is reported as "easy". It only shows in the second event, because the first uses
  // up "restart" in its place.
  game.difficulty = 0;
  marketing->FireAutoEvent("g_gamenewmenu_tab");
  marketing->FireAutoEvent("g_gamenewmenu_tab");
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].params()["button_tap"], "restart");
  EXPECT_EQ(sent[1].params()["button_tap"], "easy");
  EXPECT_EQ(sent[1].params()["action_count"], "2");
  EXPECT_EQ(StoredText("universaldata"), "");
  // The stored total matches the last action_count sent: the two taps were reported as 1 and 2,
  // counting from an empty store.
  EXPECT_EQ(StoredInt("actionsheetstotal"), 2);
}

}  // namespace
}  // namespace nonogram

// The play screen and tutorial events of the game's table: the names each
// is sent under by mode, difficulty and tutorial run; the parameters in the
// order the reports read them; and the per-level bits, counters and
// timestamps the events themselves keep.
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/log.h"
#include "marketing/event_format.h"
#include "marketing_fixture.h"

namespace nonogram {
namespace {

using testing::MarketingFixture;
using testing::SentEvent;

// The systems are bit flags, so an event meant for both carries the two bits in one int and can be
// compared with a single EXPECT_EQ.
constexpr int kBoth = LumoraAnalyticsSystems::EventOptionFirebase | LumoraAnalyticsSystems::EventOptionAdjust;
constexpr int kAdjust = LumoraAnalyticsSystems::EventOptionAdjust;

class PlayEventsTest : public MarketingFixture {
 protected:
  // SetUp goes through Restart, so a test that loops over cases can call Restart itself and give
  // each case the same state as a new test.
  void SetUp() override { Restart(); }

  // A fresh front, store, game data and session.
  void Restart() {
    // The old front goes before the store is wiped, so nothing it might still write can end up in
    // the fresh store. The calls are cleared last, which keeps anything sent while the front was
    // being built out of the first event's count.
    marketing.reset();
    prefs.DeleteAll();
    game = testing::FakeGame();
    session = testing::FakeSession();
    Make();
    host.ClearCalls();
  }

  // Built again for each event fired, so a change a test makes to `session` between two events is
  // seen by the second.
  EventSubject Subject() const { return EventSubject::Session(session); }

  // Fires `name` about the session and returns what was sent, oldest first.
  std::vector<SentEvent> Fire(const std::string& name) {
    host.ClearCalls();
    marketing->FireAutoEvent(name, Subject());
    return Sent();
  }
  // Fires `name` about the session; exactly one event must go out.
  SentEvent FireOne(const std::string& name, std::optional<EventSubject> subject = std::nullopt) {
    // No subject given means the session. A test that wants an event about nothing passes an empty
    // EventSubject() instead, which is a different case from std::nullopt.
    host.ClearCalls();
    marketing->FireAutoEvent(name, subject ? *subject : Subject());
    auto sent = Sent();
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // The test therefore runs on after a failure, and the next line returns an empty event when
    // nothing was sent.
    EXPECT_EQ(sent.size(), 1u) << name << "\n" << host.Transcript();
    return sent.empty() ? SentEvent{} : sent[0];
  }
};

// ---- Names -------------------------------------------------------------------

TEST_F(PlayEventsTest, EachEventIsSentUnderTheNameOfItsModeDifficultyAndTutorialRun) {
  struct Case {
    const char* event;
    bool classic;         // the session runs the mode without lives
    int difficulty;
    int tutorial_variant;  // 1: the tutorial replayed from the settings
    const char* sent_as;
  };
  // Classic mode puts "classic_" after the "g_" of the names that have two forms. Difficulty 4
  // turns both the new game and the continue event into "practice", while difficulty 3 does not. A
  // replayed tutorial swaps "tutorial" for "howtoplay", and the steps 1_10 and 1_11 go out under
  // the plain tutorial name.
  const Case cases[] = {
      {"g_gamescreen", false, 0, 0, "g_gamescreen"},
      {"g_gamescreen", true, 0, 0, "g_classic_gamescreen"},
      {"g_gamescreen", true, 4, 0, "g_classic_gamescreen"},
      {"g_gamescreen_hint_use", false, 1, 0, "g_gamescreen_hint_use"},
      {"g_gamescreen_hint_use", true, 1, 0, "g_classic_gamescreen_hint_use"},
      {"g_gamescreen_hint_ad", false, 1, 0, "g_gamescreen_hint_ad"},
      {"g_gamescreen_hint_ad", true, 1, 0, "g_classic_gamescreen_hint_ad"},
      {"g_startscreen_newgame", false, 0, 0, "g_startscreen_newgame"},
      {"g_startscreen_newgame", true, 0, 0, "g_classic_startscreen_newgame"},
      {"g_startscreen_newgame", false, 4, 0, "g_startscreen_practice"},
      {"g_startscreen_newgame", true, 4, 0, "g_classic_startscreen_practice"},
      {"g_startscreen_newgame", true, 3, 0, "g_classic_startscreen_newgame"},
      {"g_startscreen_continue", false, 0, 0, "g_startscreen_continue"},
      {"g_startscreen_continue", true, 0, 0, "g_classic_startscreen_continue"},
      {"g_startscreen_continue", false, 4, 0, "g_startscreen_practice"},
      {"g_startscreen_continue", true, 4, 0, "g_classic_startscreen_practice"},
      {"g_completed", false, 0, 0, "g_completed"},
      {"g_completed", true, 0, 0, "g_classic_completed"},
      // These have one name in both modes.
      {"g_gamescreen_firstdot", true, 0, 0, "g_gamescreen_firstdot"},
      {"g_gamescreen_firstcross", true, 0, 0, "g_gamescreen_firstcross"},
      {"g_gamescreen_firstroworcolumn", true, 0, 0, "g_gamescreen_firstroworcolumn"},
      {"g_gamescreen_misklick_2sec", true, 0, 0, "g_gamescreen_misklick_2sec"},
      {"g_gamescreen_mistake", true, 4, 0, "g_gamescreen_mistake"},
      {"g_outoflives", true, 4, 0, "g_outoflives"},
      {"g_solutionnotfound", true, 0, 0, "g_solutionnotfound"},
      {"g_cursor_popup", true, 0, 0, "g_cursor_popup"},
      {"g_gamemode_standard", true, 0, 0, "g_gamemode_standard"},
      // The tutorial, first run and replay.
      {"g_tutorial", false, 4, 0, "g_tutorial"},
      {"g_tutorial", false, 4, 1, "g_howtoplay"},
      {"g_tutorial_completed", false, 4, 0, "g_tutorial_completed"},
      {"g_tutorial_completed", false, 4, 1, "g_howtoplay_completed"},
      {"g_tutorial_skip", false, 4, 0, "g_tutorial_skip"},
      {"g_tutorial_skip", false, 4, 1, "g_howtoplay_skip"},
      {"g_tutorial_1_10", false, 4, 0, "g_tutorial"},
      {"g_tutorial_1_10", false, 4, 1, "g_howtoplay"},
      {"g_tutorial_1_11", false, 4, 0, "g_tutorial"},
      {"g_tutorial_1_11", false, 4, 1, "g_howtoplay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + (c.classic ? " classic" : "") + " difficulty " +
                 std::to_string(c.difficulty) + " variant " + std::to_string(c.tutorial_variant));
    // Restart comes before the settings of the case, since it replaces the game and the session
    // and clears the store the tutorial variant is kept in.
    Restart();
    session.heartless = c.classic;
    game.difficulty = c.difficulty;
    marketing->data().SetInt("tutuvariant", c.tutorial_variant);
    SentEvent e = FireOne(c.event);
    EXPECT_EQ(e.name, c.sent_as);
    EXPECT_EQ(e.systems, kBoth);
  }
}

TEST_F(PlayEventsTest, ClassicModeIsTheSessionsModeNotTheStoredSetting) {
  // FakeSession is left at its default, with lives. Only the game's own flag changes, and both
  // names must come out without "classic".
  game.heartless = true;  // the setting changed, but this level still runs with lives
  EXPECT_EQ(FireOne("g_gamescreen").name, "g_gamescreen");
  EXPECT_EQ(FireOne("g_completed").name, "g_completed");
}

// ---- Parameters ----------------------------------------------------------------

TEST_F(PlayEventsTest, EachEventCarriesItsParametersInOrder) {
  // Every value is sent as a quoted string, numbers and booleans included. The whole JSON text is
  // compared, so a changed order of parameters fails as much as a changed value.
  const std::string level = R"("level_count":"7","difficulty":"medium","attempt":"2","level_id":"cat")";
  const std::string full = level + R"(,"cursor_mode":"true")";
  const std::string progress = R"("progress_dots":"0.25","progress_cross":"0.50")";
  struct Case {
    const char* event;
    std::string json;
  };
  // An event that counts something does so before its parameters are read. The stored 1 hint by ad
  // is sent as 2, 5 popups without a solution as 6, and 1 out-of-lives popup as 2. The plain hint
  // event only reads its total and sends the stored 4, and g_completed sends the lives and hint
  // counters of the level as they are.
  const Case cases[] = {
      {"g_gamescreen", "{" + full + "}"},
      {"g_gamescreen_firstdot", "{" + full + "}"},
      {"g_gamescreen_firstcross", "{" + full + "}"},
      {"g_gamescreen_firstroworcolumn", "{" + full + R"(,"clue_type":"row","clue_number":"3 1"})"},
      {"g_gamescreen_misklick_2sec", "{" + full + "}"},
      {"g_gamescreen_mistake", "{" + full + "," + progress + R"(,"what_was_mistake":"cross"})"},
      {"g_gamescreen_hint_use", "{" + level + "," + progress + R"(,"hint_count":"4"})"},
      {"g_gamescreen_hint_ad", "{" + level + "," + progress + R"(,"hint_ad_count":"2"})"},
      // The level start counts the attempt before the parameters read it.
      {"g_startscreen_newgame", R"({"level_count":"7","difficulty":"medium","attempt":"3","level_id":"cat"})"},
      {"g_startscreen_continue", "{" + level + "}"},
      // The finished level is counted first; 12.5 s rounds to the even 12.
      {"g_completed",
       R"({"level_count":"8","difficulty":"medium","attempt":"2","level_id":"cat","cursor_mode":"true",)"
       R"("progress_cross":"0.50","lives_rest":"2","lives_count":"1","hints_count":"2","time_1s":"12"})"},
      {"g_outoflives", "{" + full + R"(,"popup_count":"2",)" + progress +
                           R"(,"getmorelives_enabled":"disabled","what_was_mistake":"cross","time_1s":"12"})"},
      {"g_solutionnotfound",
       "{" + full + R"(,"popup_count":"6",)" + progress + R"(,"mistake_count":"3","time_1s":"12"})"},
      {"g_cursor_popup", R"({"level_count":"7","difficulty":"medium","level_id":"cat"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Needed for each case, because the events change what the next one would read: a new game,
    // for one, raises the attempts and zeroes the counters of the level.
    Restart();
    marketing->SetLevelsFinished(7);
    game.difficulty = 1;
    game.cursor_control = true;
    game.attempts["cat"] = 2;
    session.dots_fraction = 0.25f;
    session.cross_fraction = 0.5f;
    session.lives = 2;
    session.duration = 12.5;
    // The tool in hand decides what the mistake was: with the dot mode off, "what_was_mistake" is
    // "cross".
    session.dot_mode = false;
    session.wrong = 3;
    // The text before the colon becomes the clue type in lower case, the rest the clue numbers:
    // "row" and "3 1".
    session.solved_line = "Row:3 1";
    marketing->data().SetInt("hintusedtotal", 4);
    marketing->data().SetInt("hintbyadtotal", 1);
    marketing->data().SetInt("solutions_not_found", 5);
    marketing->data().SetInt("outoflivesforlvl", 1);
    marketing->data().SetInt("hintusedforlvl", 2);
    EXPECT_EQ(FireOne(c.event).json, c.json);
  }
}

TEST_F(PlayEventsTest, GameModeStandardNeedsNoSubjectAndCarriesNothing) {
  SentEvent e = FireOne("g_gamemode_standard", EventSubject());
  EXPECT_EQ(e.name, "g_gamemode_standard");
  // An event without parameters has no JSON at all, which is not the same as an empty object.
  EXPECT_EQ(e.json, std::nullopt);
}

TEST_F(PlayEventsTest, TheFirstCompleteLineIsSplitOnlyWhenItsTextHasTheColon) {
  // The colon decides, not the text after it: "Row:" sends an empty clue number, while "Row"
  // without a colon sends neither parameter.
  const struct {
    const char* line;
    std::optional<std::string> type, numbers;
  } cases[] = {
      {"Column:2", "column", "2"},
      {"Row:1 1 1", "row", "1 1 1"},
      {"Row:", "row", ""},
      {"Row", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    session.solved_line = c.line;
    auto params = FireOne("g_gamescreen_firstroworcolumn").params();
    // Presence is checked apart from the value, so that a missing clue number and the empty one of
    // "Row:" cannot be taken for each other.
    EXPECT_EQ(params.contains("clue_type"), c.type.has_value());
    EXPECT_EQ(params.contains("clue_number"), c.numbers.has_value());
    if (c.type) {
      EXPECT_EQ(params["clue_type"], *c.type);
    }
    if (c.numbers) {
      EXPECT_EQ(params["clue_number"], *c.numbers);
    }
  }
}

// ---- Level-state bits, counters, timestamps ------------------------------------

TEST_F(PlayEventsTest, TheFirstMarkAndLineEventsSetTheirOwnBitOnly) {
  // The first dot is bit 0, the first cross bit 1 and the first line bit 2. The line is fired
  // before the cross, so the value goes from 1 to 5 to 7, which shows that each bit belongs to its
  // event and not to the order of arrival.
  FireOne("g_gamescreen_firstdot");
  EXPECT_EQ(StoredInt("currlevelstate"), 0b0001);
  FireOne("g_gamescreen_firstroworcolumn");
  EXPECT_EQ(StoredInt("currlevelstate"), 0b0101);
  FireOne("g_gamescreen_firstcross");
  EXPECT_EQ(StoredInt("currlevelstate"), 0b0111);

  game.difficulty = 4;  // the basic set keeps its own bits
  FireOne("g_gamescreen_firstcross");
  EXPECT_EQ(StoredInt("currlevelstatebasic"), 0b0010);
  EXPECT_EQ(StoredInt("currlevelstate"), 0b0111);
}

TEST_F(PlayEventsTest, CompletedQueuesTheMilestonesRightAfterTheFifthTenthAndThirtiethLevel) {
  std::vector<std::string> names;
  // One level past the last milestone, to show that nothing is queued at 31. The events are fired
  // directly, as FireOne accepts exactly one event and the milestone levels send two.
  for (int level = 1; level <= 31; ++level) {
    host.ClearCalls();
    marketing->FireAutoEvent("g_completed", Subject());
    auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    // The finished level comes first in the list, ahead of its milestone, and already counts
    // itself: the first pass sends "1".
    EXPECT_EQ(sent[0].params()["level_count"], std::to_string(level));
    for (const SentEvent& e : sent) {
      if (e.name != "g_completed") {
        names.push_back(std::to_string(level) + " " + e.name);
        EXPECT_EQ(e.systems, kAdjust) << e.name;
        EXPECT_EQ(e.json, std::nullopt);
      }
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"5 5Solved", "10 10Solved", "30 30Solved"}));
  EXPECT_EQ(StoredInt("levelfinished"), 31);
  // The milestone went out within the same call, so the queue has to be empty again and cannot
  // repeat it at the next level.
  EXPECT_TRUE(marketing->additional_events().empty());
}

TEST_F(PlayEventsTest, AMistakeIsTimedForTheMisclickReportAndALoadForgetsIt) {
  EXPECT_FALSE(marketing->IsRecentMistake()) << "no mistake yet";
  FireOne("g_gamescreen_mistake");
  // The stamp is kept as text in the store.
  EXPECT_EQ(StoredText("lastmistake_tstmp"), FormatTimestamp(clock.UtcNow()));

  Advance(1.5);
  EXPECT_TRUE(marketing->IsRecentMistake()) << "a tool switch now is a misclick";
  EXPECT_EQ(FireOne("g_gamescreen_misklick_2sec").params()["level_id"], "cat");
  // 1.5 s and 0.6 s make 2.1 s since the mistake, just past the two seconds in which a switch
  // counts as a misclick.
  Advance(0.6);
  EXPECT_FALSE(marketing->IsRecentMistake()) << "two seconds on it is an ordinary switch";

  FireOne("g_gamescreen_mistake");
  EXPECT_TRUE(marketing->IsRecentMistake());
  // Loading a level empties the stamp. Without that, a tool switch right after the load would be
  // charged to a mistake made in the level before.
  FireOne("g_gamescreen");
  EXPECT_EQ(StoredText("lastmistake_tstmp"), "");
  EXPECT_FALSE(marketing->IsRecentMistake()) << "the loaded level had no mistake yet";

  // A mistake stamped ahead of the clock (the clock was set back) is not recent.
  marketing->data().SetText("lastmistake_tstmp", FormatTimestamp(clock.UtcNow() + 1));
  // The elapsed time is -1 s here. A check for "less than two seconds" alone would accept it, so
  // the lower bound matters as well.
  EXPECT_FALSE(marketing->IsRecentMistake());
}

TEST_F(PlayEventsTest, SolutionNotFoundSetsItsBitAndCountsPopupsAcrossLevels) {
  // Sets bit 0 beforehand, so the expected 0b1001 shows that the popup adds bit 3 without
  // overwriting the others.
  marketing->SetFirstDotUsed(true);
  auto first = FireOne("g_solutionnotfound").params();
  EXPECT_EQ(first["popup_count"], "1");
  EXPECT_TRUE(marketing->IsNoSolutionShown());
  EXPECT_TRUE(marketing->IsFirstDotUsed()) << "the other bits stay";
  EXPECT_EQ(StoredInt("currlevelstate"), 0b1001);

  FireOne("g_startscreen_newgame");
  EXPECT_FALSE(marketing->IsNoSolutionShown()) << "a new level clears the bit";
  session.wrong = 4;
  // A tie between two whole seconds goes to the even one: 61.5 becomes 62, as 12.5 becomes 12 in
  // the parameter table. Rounding halves up would give 62 here but 13 there.
  session.duration = 61.5;
  auto second = FireOne("g_solutionnotfound").params();
  EXPECT_EQ(second["popup_count"], "2") << "the popup count is a total over all levels";
  EXPECT_EQ(second["mistake_count"], "4");
  EXPECT_EQ(second["time_1s"], "62") << "61.5 rounds to the even 62";
  EXPECT_EQ(StoredInt("solutions_not_found"), 2);
}

TEST_F(PlayEventsTest, OutOfLivesCountsPopupsPerLevelAndAsksWhetherALifeVideoIsReady) {
  int rate_counts = 0;
  marketing->SetOutOfLivesRateCounter([&] { ++rate_counts; });
  std::vector<std::string> asked;
  bool ready = true;
  // The query reads `ready` by reference, so the test can change the answer between two popups
  // without setting a new query.
  marketing->SetRewardedReadyQuery([&](const std::string& placement) {
    asked.push_back(placement);
    return ready;
  });

  auto first = FireOne("g_outoflives").params();
  EXPECT_EQ(first["popup_count"], "1");
  EXPECT_EQ(first["getmorelives_enabled"], "enabled");
  // Asked once for one popup, and for this placement only; a second question would make the list
  // longer and fail.
  EXPECT_EQ(asked, std::vector<std::string>{"game_life"});
  ready = false;
  auto second = FireOne("g_outoflives").params();
  EXPECT_EQ(second["popup_count"], "2");
  EXPECT_EQ(second["getmorelives_enabled"], "disabled");
  EXPECT_EQ(rate_counts, 2) << "each popup is one out-of-lives event for the rate dialog";

  // The new game zeroes the counter of the level, so the third popup is number 1 again. The
  // difficulty 4 popup below is also number 1, because that set keeps its count under a key of its
  // own.
  FireOne("g_startscreen_newgame");
  EXPECT_EQ(FireOne("g_outoflives").params()["popup_count"], "1") << "counted per level";
  game.difficulty = 4;
  EXPECT_EQ(FireOne("g_outoflives").params()["popup_count"], "1") << "the basic set counts apart";
  EXPECT_EQ(StoredInt("outoflivesforlvl"), 1);
  EXPECT_EQ(StoredInt("outoflivesforlvlbasic"), 1);

  // The tutorial runs out of lives too, and with no query set no video is ready.
  marketing->SetRewardedReadyQuery(nullptr);
  session.tutorial = true;
  EXPECT_EQ(FireOne("g_outoflives").params()["getmorelives_enabled"], "disabled");
}

TEST_F(PlayEventsTest, NewGameStartsTheLevelBeforeReadingIt) {
  // Everything a level start might touch is filled with values other than the expected ones, so
  // each check below proves either a reset or a value left alone.
  marketing->data().SetInt("currlevelstate", 0b1111);
  marketing->data().SetInt("outoflivesforlvl", 3);
  marketing->data().SetInt("hintusedforlvl", 2);
  marketing->data().SetInt("hintusedtotal", 6);
  marketing->data().SetInt("levelstarted", 9);
  game.attempts["cat"] = 4;

  auto params = FireOne("g_startscreen_newgame").params();
  // The attempt goes from 4 to 5 in the game's own table before the parameters are built, so the
  // event reports the attempt now starting and not the previous one.
  EXPECT_EQ(params["attempt"], "5");
  EXPECT_EQ(game.attempts["cat"], 5);
  EXPECT_EQ(StoredInt("levelstarted"), 10);
  EXPECT_EQ(StoredInt("currlevelstate"), 0);
  EXPECT_EQ(StoredInt("outoflivesforlvl"), 0);
  EXPECT_EQ(StoredInt("hintusedforlvl"), 0);
  EXPECT_EQ(StoredInt("hintusedtotal"), 6) << "totals survive the level";

  // Resuming keeps the level as it was.
  marketing->SetFirstDotUsed(true);
  EXPECT_EQ(FireOne("g_startscreen_continue").params()["attempt"], "5");
  EXPECT_TRUE(marketing->IsFirstDotUsed());
  EXPECT_EQ(StoredInt("levelstarted"), 10);
}

TEST_F(PlayEventsTest, UnderTheMasterSwitchNoPlayEventChangesACounter) {
  // The switch has to stop an event before its side effects, not just before the sending.
  // Otherwise the counters would run on while nothing is reported, and the first reports
  // afterwards would jump.
  marketing->set_disableAllActivity(true);
  for (const char* name : {"g_completed", "g_startscreen_newgame", "g_outoflives", "g_solutionnotfound",
                           "g_gamescreen_hint_ad", "g_gamescreen_firstdot", "g_gamescreen_mistake"})
    marketing->FireAutoEvent(name, Subject());
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(StoredInt("levelfinished"), 0);
  EXPECT_EQ(StoredInt("levelstarted"), 0);
  EXPECT_EQ(StoredInt("currlevelstate"), 0);
  EXPECT_EQ(StoredInt("hintbyadtotal"), 0);
  EXPECT_EQ(StoredText("lastmistake_tstmp"), "");
  // Not even an entry for the picture may appear.
  EXPECT_TRUE(game.attempts.empty());
}

// ---- Tutorial ------------------------------------------------------------------

TEST_F(PlayEventsTest, TutorialStepsAreTimedFromTheLastStepAndASkipFromTheStart) {
  // Stamps the start of the tutorial. Two clocks run from here: this one for the skip, and
  // "tutustep_tstmp", which each step sets anew. With the start at 0 s, the steps fall at 0 s and
  // 3 s and the skip at 5 s, so the second step reports 3 and the skip 5.
  marketing->PasteTimestampForEvent("tutustart_tstmp");
  session.step_name = "1-1 Tap A Cell";
  EXPECT_EQ(FireOne("g_tutorial").json, R"({"time_1s":"0","step":"1-1_tap_a_cell"})") << "the first step has no time";
  Advance(3);
  // The two blanks must give two underscores, and the capital Ü is more than one byte in UTF-8, so
  // lowering single ASCII characters would leave it as it is.
  session.step_name = "1-2 Ünder  Two";
  auto second = FireOne("g_tutorial").params();
  EXPECT_EQ(second["time_1s"], "3");
  EXPECT_EQ(second["step"], "1-2_ünder__two") << "lower case by Unicode's rules, every blank replaced";
  Advance(2);
  session.step_name = "1-3";
  EXPECT_EQ(FireOne("g_tutorial_skip").json, R"({"time_1s":"5","step":"1-3"})") << "a skip counts from the start";
  EXPECT_EQ(StoredText("tutustart_tstmp"), "");
  // The first skip removed the start stamp, and without one the time is 0.
  EXPECT_EQ(FireOne("g_tutorial_skip").params()["time_1s"], "0");

  // The closing steps need no subject; the skip left the step clock running since the second step.
  Advance(4);
  // The completed event sends nothing and leaves the step clock alone: the next step is at 9 s,
  // counts from the second step at 3 s, and reports 6.
  EXPECT_EQ(FireOne("g_tutorial_completed", EventSubject()).json, std::nullopt);
  EXPECT_EQ(FireOne("g_tutorial_1_10", EventSubject()).json, R"({"time_1s":"6","step":"1-10_picturedone"})");
  Advance(1);
  EXPECT_EQ(FireOne("g_tutorial_1_11", EventSubject()).json, R"({"time_1s":"1","step":"1-11_tutorialdone"})");
  EXPECT_EQ(StoredText("tutustep_tstmp"), FormatTimestamp(clock.UtcNow()));
}

// ---- Without a play session ----------------------------------------------------

TEST_F(PlayEventsTest, FiredWithoutItsSessionAnEventWarnsAndGoesOutWithoutALevel) {
  std::vector<std::string> warnings;
  engine::LogSink previous = engine::SetLogSink([&](engine::LogLevel level, const std::string& message) {
    // Only warnings are kept, so other log lines cannot disturb the count of three below.
    if (level == engine::LogLevel::Warning) warnings.push_back(message);
  });
  marketing->SetLevelsFinished(2);
  game.difficulty = 3;
  // With an entry of 0 under the empty id, a start that counted this attempt by mistake would show
  // up as 1 further down.
  game.attempts[""] = 0;

  SentEvent completed = FireOne("g_completed", EventSubject());
  SentEvent started = FireOne("g_startscreen_newgame", EventSubject());
  // A subject of the wrong kind is treated like a missing one: the event warns and is sent with an
  // empty step.
  SentEvent step = FireOne("g_tutorial", EventSubject::Number(3));
  // The old sink returns before any ASSERT can leave the test, as the lambda refers to the local
  // `warnings`.
  engine::SetLogSink(previous);

  // What belongs to the session falls back to empty, false or zero. The level count and the
  // difficulty come from the front and the game, so they are still real: 2 finished levels plus
  // this one, and "hard" for difficulty 3.
  EXPECT_EQ(completed.json, R"({"level_count":"3","difficulty":"hard","attempt":"0","level_id":"","cursor_mode":)"
                            R"("false","progress_cross":"0.00","lives_rest":"0","lives_count":"0","hints_count":)"
                            R"("0","time_1s":"0"})");
  EXPECT_EQ(StoredInt("levelfinished"), 3);
  EXPECT_EQ(started.params()["level_id"], "");
  EXPECT_EQ(StoredInt("levelstarted"), 1);
  EXPECT_EQ(game.attempts[""], 0) << "a level without a picture has no attempts to count";
  EXPECT_EQ(step.params()["step"], "");
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("g_completed"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[2].find("g_tutorial"), std::string::npos) << warnings[2];
}

// ---- Number formats ------------------------------------------------------------

TEST_F(PlayEventsTest, SolvedFractionsFollowTheDevicesCultureWhileTimesKeepThePoint) {
  marketing->SetCulture("fr_FR");
  EXPECT_EQ(marketing->decimal_separator(), ",");
  session.dots_fraction = 0.25f;
  session.cross_fraction = 1.0f / 3.0f;
  session.duration = 0.75;
  // The half second gives the stored stamp a fraction. With a whole number there would be no
  // separator in it, and the check on the stored text would prove nothing.
  clock.Advance(0.5);

  auto mistake = FireOne("g_gamescreen_mistake").params();
  EXPECT_EQ(mistake["progress_dots"], "0,25");
  EXPECT_EQ(mistake["progress_cross"], "0,33");
  EXPECT_EQ(StoredText("lastmistake_tstmp"), "1700000000.5") << "a stored time must read back anywhere";
  auto out = FireOne("g_outoflives").params();
  EXPECT_EQ(out["time_1s"], "1");
  EXPECT_EQ(FireOne("g_completed").params()["progress_cross"], "0,33");

  // The culture can change on a living front, and the next event already follows it.
  marketing->SetCulture("en_US");
  EXPECT_EQ(FireOne("g_gamescreen_hint_use").params()["progress_dots"], "0.25");
}

TEST(EventFormatTest, DecimalSeparatorsOfLocaleNames) {
  // The separator depends on language and region together: de_DE has a comma, de_CH a point.
  // Hyphen and underscore are both accepted, an encoding suffix does not matter, and a name that
  // is not known gets the point.
  const struct {
    const char* locale;
    const char* separator;
  } cases[] = {
      {"fr_FR", ","}, {"fr-FR", ","}, {"fr_FR.UTF-8", ","}, {"de_DE", ","}, {"ru_RU", ","},
      {"de_CH", "."}, {"en_US", "."}, {"ja_JP", "."},
      {"ar_EG", "."},  // with Latin digits
      {"", "."}, {"C", "."}, {"xx_YY", "."}, {"not a locale!", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalSeparatorFor(c.locale), c.separator) << "[" << c.locale << "]";
}

TEST(EventFormatTest, FractionsHaveTwoDecimalsAndExactHalvesRoundAwayFromZero) {
  // 0.125 is exact in binary and so a true half; rounding halves to even would print 0.12, not
  // 0.13. The small negative value must lose its sign along with its digits: "0.00", never
  // "-0.00".
  const struct {
    double fraction;
    const char* text;
  } cases[] = {
      {0, "0.00"},           {1, "1.00"},           {0.25f, "0.25"},       {1.0f / 3.0f, "0.33"},
      {2.0f / 3.0f, "0.67"}, {0.125f, "0.13"},      {0.375f, "0.38"},      {7.0f / 8.0f, "0.88"},
      {0.004f, "0.00"},      {0.999f, "1.00"},      {0.07f, "0.07"},       {-0.001, "0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFraction(c.fraction), c.text) << c.fraction;
  EXPECT_EQ(FormatFraction(0.5, ","), "0,50");
  // The separator is therefore a string and not a single char; this one takes two bytes in UTF-8.
  EXPECT_EQ(FormatFraction(0.5, "\u066B"), "0\u066B50") << "a separator of several bytes";
}

}  // namespace
}  // namespace nonogram

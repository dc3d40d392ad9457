// The analytics front's machinery on a small table of its own: firing,
// replacement names, queued events, the master switch, counters and
// timestamps on a virtual clock, the level start and the screen report.
#include <gtest/gtest.h>

#include <limits>

#include "marketing/level_params.h"
#include "marketing_fixture.h"

namespace nonogram {
namespace {

using testing::MarketingFixture;

// Firebase alone is enough for both systems, because EventConfig adds the Adjust bit itself and
// the event goes out with 5.
constexpr int kBoth = LumoraAnalyticsSystems::EventOptionFirebase;
constexpr int kAdjust = LumoraAnalyticsSystems::EventOptionAdjust;

// A table that exercises each rule of firing once.
EventTable MachineryTable() {
  EventTable t;
  t.emplace("plain", EventConfig());
  t.emplace("adjust_only", EventConfig(kAdjust));
  // "b" is set before "a" so that the expected JSON shows insertion order rather than sorted
  // order. A firing without a number would show as "-1".
  t.emplace("with_params", EventConfig(kBoth, [](Marketing&, EventParams& p, const EventSubject& s) {
              p.Set("b", "2");
              p.Set("a", std::to_string(s.number().value_or(-1)));
            }));
  t.emplace("renamed", EventConfig(kBoth, [](Marketing&, EventParams& p, const EventSubject&) {
              p.Set("kept", "yes");
              p.Set(kEventNameReplacementKey, "renamed_for_real");
            }));
  // The queueing comes before the empty name, so a test can tell whether suppressing an event also
  // drops what its callback queued.
  t.emplace("suppressed", EventConfig(kBoth, [](Marketing& m, EventParams& p, const EventSubject&) {
              m.AddExtraEvent("plain");
              p.Set(kEventNameReplacementKey, "");
            }));
  // Counts like "g_completed": each firing adds one and queues a milestone at 2.
  t.emplace("counting", EventConfig(kBoth, [](Marketing& m, EventParams& p, const EventSubject&) {
              // AddToCounter returns the value after adding, so n is 2 on the second firing alone.
              // Comparing with == rather than >= keeps the third and later firings from queueing
              // the milestones again.
              int n = m.AddToCounter("levelfinished");
              p.Set("n", std::to_string(n));
              if (n == 2) m.AddExtraEvent("with_params");
              if (n == 2) m.AddExtraEvent("adjust_only");
            }));
  // The unknown name is queued first, so "plain" arrives only if the queue goes on past a name it
  // can't find.
  t.emplace("queues_unknown", EventConfig(kBoth, [](Marketing& m, EventParams&, const EventSubject&) {
              m.AddExtraEvent("not_in_table");
              m.AddExtraEvent("plain");
            }));
  // The session is optional in a subject, so it is tested before being dereferenced; fired without
  // one, this entry adds no parameters.
  t.emplace("level", EventConfig(kBoth, [](Marketing& m, EventParams& p, const EventSubject& s) {
              if (s.session()) SetupLevelData(m, p, *s.session());
            }));
  t.emplace("level_short", EventConfig(kBoth, [](Marketing& m, EventParams& p, const EventSubject& s) {
              if (s.session()) SetupLevelData(m, p, *s.session(), {.attempt = false, .cursor_mode = false});
            }));
  return t;
}

class MarketingTest : public MarketingFixture {
 protected:
  // The fixture leaves marketing null until Make runs, so each test gets its front here, on the
  // small table instead of the game's full one.
  void SetUp() override { Make(MachineryTable()); }
};

TEST_F(MarketingTest, SendsWithTheEntrysSystemsAlwaysIncludingAdjust) {
  marketing->FireAutoEvent("plain");
  marketing->FireAutoEvent("adjust_only");
  marketing->FireAutoEvent("with_params", EventSubject::Number(7));
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].systems, 5);
  EXPECT_EQ(sent[0].json, std::nullopt) << "an event without parameters carries no JSON";
  EXPECT_EQ(sent[1].systems, 1);
  EXPECT_EQ(sent[2].json, R"({"b":"2","a":"7"})");
  // The Adjust bit is added when the config is made, not when it is sent: Facebook alone already
  // reads back as 3, and a default config as 5.
  EXPECT_EQ(EventConfig(LumoraAnalyticsSystems::EventOptionFacebook).Type(), 3);
  EXPECT_EQ(EventConfig().Type(), 5);
}

TEST_F(MarketingTest, ReplacementNameIsUsedAndTheReservedKeyIsNotSent) {
  marketing->FireAutoEvent("renamed");
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].name, "renamed_for_real");
  EXPECT_EQ(sent[0].json, R"({"kept":"yes"})");
}

// The suppressed firing sends nothing and leaves "plain" waiting. The next firing sends its own
// event first and then empties the queue, which gives adjust_only, plain.
TEST_F(MarketingTest, AnEmptyReplacementSuppressesTheEventAndKeepsItsQueueForTheNextOne) {
  marketing->FireAutoEvent("suppressed");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(marketing->additional_events(), std::vector<std::string>{"plain"});
  marketing->FireAutoEvent("adjust_only");
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"adjust_only", "plain"}));
  EXPECT_TRUE(marketing->additional_events().empty());
}

// The first firing counts to 1 and sends one event. The second counts to 2 and sends itself and
// two milestones, four in all. The third counts to 3 and adds just itself, which makes five.
TEST_F(MarketingTest, QueuedEventsFollowInOrderWithTheSameSubject) {
  marketing->FireAutoEvent("counting", EventSubject::Number(4));
  EXPECT_EQ(SentNames(), std::vector<std::string>{"counting"});
  marketing->FireAutoEvent("counting", EventSubject::Number(4));
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[1].name, "counting");
  EXPECT_EQ(sent[1].json, R"({"n":"2"})");
  EXPECT_EQ(sent[2].name, "with_params");
  EXPECT_EQ(sent[2].json, R"({"b":"2","a":"4"})") << "the queued event sees the first one's subject";
  EXPECT_EQ(sent[3].name, "adjust_only");
  EXPECT_EQ(sent[3].systems, 1);
  marketing->FireAutoEvent("counting");
  EXPECT_EQ(Sent().size(), 5u) << "the milestone is queued once, when the count reaches it";
}

TEST_F(MarketingTest, AnUnknownNameSendsNothingButStillSendsWhatWasQueued) {
  marketing->FireAutoEvent("g_gamefinished_hint_ad");
  EXPECT_TRUE(host.calls().empty());
  marketing->AddExtraEvent("plain");
  // The name still isn't in the table, but firing it empties the queue, so the event added by hand
  // goes out alone.
  marketing->FireAutoEvent("g_gamefinished_hint_ad");
  EXPECT_EQ(SentNames(), std::vector<std::string>{"plain"});
  // An unknown name in the queue is skipped like any other unknown name.
  host.ClearCalls();
  marketing->FireAutoEvent("queues_unknown");
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"queues_unknown", "plain"}));
}

TEST_F(MarketingTest, MasterSwitchSilencesEventsCountersAndScreenReports) {
  // This firing, made while the switch is off, brings the counter to 1, the value that must stay
  // unchanged through the silenced part.
  marketing->FireAutoEvent("counting");
  marketing->data().SetText("fromscreen", "Game");
  marketing->set_disableAllActivity(true);
  EXPECT_TRUE(marketing->disableAllActivity());
  // The first "counting" event is already recorded; clearing it lets the check below cover the
  // silenced calls alone.
  host.ClearCalls();

  marketing->FireAutoEvent("counting");
  marketing->FireAutoEvent("plain");
  marketing->SetupDataOnLevelStart(session);
  marketing->PasteTimestampForEvent("tutustart_tstmp");
  marketing->SetFirstDotUsed(true);
  marketing->data().SetText("fromscreen", "Main Menu");
  marketing->SetActiveScreen("Game");
  // 0.2 s is well past the 0.05 s screen delay, so a report that had been scheduled in spite of
  // the switch would have shown by now.
  Advance(0.2);

  EXPECT_TRUE(host.calls().empty()) << host.Transcript();
  EXPECT_TRUE(reported_screens.empty());
  // The switch blocks writes, not reads: the counter still answers 1, and "fromscreen" below still
  // answers "Game" although "Main Menu" was set in between.
  EXPECT_EQ(marketing->LevelsFinished(), 1);
  EXPECT_EQ(StoredInt("levelfinished"), 1);
  EXPECT_EQ(StoredInt("levelstarted"), 0);
  EXPECT_FALSE(marketing->IsFirstDotUsed());
  EXPECT_EQ(StoredText("tutustart_tstmp"), "");
  EXPECT_EQ(marketing->data().GetText("fromscreen"), "Game");

  marketing->set_disableAllActivity(false);
  marketing->FireAutoEvent("counting");
  EXPECT_EQ(marketing->LevelsFinished(), 2) << "counting goes on from the value before the switch";
  // The silenced firing didn't count, so this one is the second and brings the milestones with it.
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"counting", "with_params", "adjust_only"}));
}

// Going past either limit would be signed overflow, which C++ leaves undefined. The counter stays
// at the limit instead and can still leave it: after three additions at the top, adding -1 gives
// kMax - 1.
TEST_F(MarketingTest, CountersSaturateInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  EXPECT_EQ(marketing->AddToCounter("levelfinished", kMax), kMax);
  EXPECT_EQ(marketing->AddToCounter("levelfinished"), kMax);
  EXPECT_EQ(marketing->AddToCounter("levelfinished", kMax), kMax);
  EXPECT_EQ(marketing->AddToCounter("levelfinished", -1), kMax - 1);
  EXPECT_EQ(marketing->AddToCounter("hintbyadtotal", kMin), kMin);
  EXPECT_EQ(marketing->AddToCounter("hintbyadtotal", -1), kMin);
}

TEST_F(MarketingTest, CountersAreStoredUnderThePrefixAndSavedOnceAfterASecond) {
  EXPECT_EQ(marketing->AddToCounter("hintbyadtotal"), 1);
  Advance(0.2);
  EXPECT_EQ(marketing->AddToCounter("hintbyadtotal", 2), 3);
  EXPECT_EQ(StoredInt("hintbyadtotal"), 3);
  EXPECT_TRUE(prefs.dirty());
  // The second runs from the first change and isn't restarted by the one at 0.2 s. The store is
  // still dirty at 0.95 s and saved at 1.05 s; a restarted wait would have lasted until 1.2 s.
  Advance(0.75);
  EXPECT_TRUE(prefs.dirty()) << "saved before the second was up";
  Advance(0.1);
  EXPECT_FALSE(prefs.dirty());

  // A second store on the same path shows that the value reached the disk. The prefix is spelled
  // out here because changing it would leave counters from earlier runs unread.
  engine::PreferenceStore reread(prefs.path());
  EXPECT_EQ(reread.GetInt("__td_param_hintbyadtotal"), 3);
  EXPECT_FALSE(reread.HasKey("hintbyadtotal"));
}

TEST_F(MarketingTest, PerLevelCountersHaveTheirOwnKeysForTheBasicSet) {
  EXPECT_EQ(marketing->EvForOutOfLives(), "outoflivesforlvl");
  EXPECT_EQ(marketing->EvForHintUsed(), "hintusedforlvl");
  EXPECT_EQ(marketing->EvForLevelState(), "currlevelstate");
  // The difficulty is still 0 here, so the bit goes into "currlevelstate". Difficulty 4 reads
  // "currlevelstatebasic" and misses it, while 3 shares the key with 0 and finds it again.
  marketing->SetFirstCrossUsed(true);

  game.difficulty = 4;
  EXPECT_EQ(marketing->EvForOutOfLives(), "outoflivesforlvlbasic");
  EXPECT_EQ(marketing->EvForHintUsed(), "hintusedforlvlbasic");
  EXPECT_EQ(marketing->EvForLevelState(), "currlevelstatebasic");
  EXPECT_FALSE(marketing->IsFirstCrossUsed()) << "the basic set keeps its own level state";
  game.difficulty = 3;
  EXPECT_TRUE(marketing->IsFirstCrossUsed());
}

// First dot is worth 1, first column 4 and no solution 8. Setting dot and column gives 5, adding
// no solution gives 13, and clearing the dot leaves 12, with the other bits untouched.
TEST_F(MarketingTest, LevelStateBitsAreIndependentAndKeptInOneCounter) {
  marketing->SetFirstDotUsed(true);
  marketing->SetFirstColSolved(true);
  EXPECT_EQ(StoredInt("currlevelstate"), 0b0101);
  marketing->SetNoSolutionShown(true);
  marketing->SetFirstDotUsed(false);
  EXPECT_EQ(StoredInt("currlevelstate"), 0b1100);
  EXPECT_FALSE(marketing->IsFirstDotUsed());
  EXPECT_FALSE(marketing->IsFirstCrossUsed());
  EXPECT_TRUE(marketing->IsFirstColSolved());
  EXPECT_TRUE(marketing->IsNoSolutionShown());
}

TEST_F(MarketingTest, LevelStartResetsThatSetsCountersCountsTheStartAndAnAttempt) {
  // Both sets start at 5, so a counter that was reset (0) can be told from one that was left alone
  // (5).
  for (const char* key : {"currlevelstate", "outoflivesforlvl", "hintusedforlvl", "currlevelstatebasic",
                          "outoflivesforlvlbasic", "hintusedforlvlbasic"})
    marketing->data().SetInt(key, 5);
  marketing->data().SetInt("hintusedtotal", 9);

  marketing->SetupDataOnLevelStart(session);
  EXPECT_EQ(StoredInt("currlevelstate"), 0);
  EXPECT_EQ(StoredInt("outoflivesforlvl"), 0);
  EXPECT_EQ(StoredInt("hintusedforlvl"), 0);
  EXPECT_EQ(StoredInt("currlevelstatebasic"), 5) << "the other set's level is untouched";
  // The running total isn't part of either level set, so a level start keeps it.
  EXPECT_EQ(StoredInt("hintusedtotal"), 9);
  EXPECT_EQ(StoredInt("levelstarted"), 1);
  EXPECT_EQ(game.attempts["cat"], 1);

  // The difficulty changes before the second start because the front picks the keys from the
  // game's difficulty at the time of the call.
  game.difficulty = 4;
  session.level_id = "dog";
  marketing->SetupDataOnLevelStart(session);
  EXPECT_EQ(StoredInt("currlevelstatebasic"), 0);
  EXPECT_EQ(StoredInt("outoflivesforlvlbasic"), 0);
  EXPECT_EQ(StoredInt("hintusedforlvlbasic"), 0);
  EXPECT_EQ(StoredInt("levelstarted"), 2);
  EXPECT_EQ(game.attempts["dog"], 1);
}

TEST_F(MarketingTest, LevelParametersInOrderWithAndWithoutTheOptionalOnes) {
  // A difficulty without a name, such as 2, 5 or -1, still sends its member with empty text, so
  // the parameters keep their shape and order.
  struct Case {
    int difficulty;
    const char* difficulty_name;
  } cases[] = {{0, "easy"}, {1, "medium"}, {2, ""}, {3, "hard"}, {4, "basic"}, {5, ""}, {-1, ""}};
  marketing->SetLevelsFinished(12);
  game.attempts["cat"] = 3;
  game.cursor_control = true;
  for (const Case& c : cases) {
    game.difficulty = c.difficulty;
    // Clearing on each pass keeps sent[0] and sent[1] the two events of this difficulty rather
    // than those of the first.
    host.ClearCalls();
    marketing->FireAutoEvent("level", EventSubject::Session(session));
    marketing->FireAutoEvent("level_short", EventSubject::Session(session));
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    const std::string d = c.difficulty_name;
    EXPECT_EQ(sent[0].json, R"({"level_count":"12","difficulty":")" + d +
                                R"(","attempt":"3","level_id":"cat","cursor_mode":"true"})");
    EXPECT_EQ(sent[1].json, R"({"level_count":"12","difficulty":")" + d + R"(","level_id":"cat"})");
  }
  // Attempts are looked up by level id, and the fake game has none stored under "", hence "0"
  // rather than the 3 of "cat".
  session.level_id = "";
  game.cursor_control = false;
  host.ClearCalls();
  marketing->FireAutoEvent("level", EventSubject::Session(session));
  EXPECT_EQ(Sent().at(0).params()["level_id"], "") << "no picture: an empty level id";
  EXPECT_EQ(Sent().at(0).params()["attempt"], "0");
  EXPECT_EQ(Sent().at(0).params()["cursor_mode"], "false");
}

TEST_F(MarketingTest, TimestampsMeasureCalendarSecondsAndReadNothingWhenClearedOrDamaged) {
  // The second argument is the answer when there is no usable timestamp; ElapsedText gives "0" in
  // that case.
  EXPECT_EQ(marketing->TimespanFromEvent("tutustep_tstmp", -5), -5) << "never stored";
  EXPECT_EQ(marketing->ElapsedText("tutustep_tstmp"), "0");

  Advance(1.0);
  marketing->PasteTimestampForEvent("tutustep_tstmp");
  EXPECT_EQ(StoredText("tutustep_tstmp"), "1700000001");
  // Steps of 0.25 are exact in binary, so the span can land on the ties 2.5 and 3.5, where
  // rounding to even shows; repeated steps of 0.01 gather rounding error.
  Advance(2.5, 0.25);
  EXPECT_NEAR(marketing->TimespanFromEvent("tutustep_tstmp"), 2.5, 1e-6);
  EXPECT_EQ(marketing->ElapsedText("tutustep_tstmp"), "2") << "2.5 rounds to the even 2";
  Advance(1.0, 0.25);
  EXPECT_EQ(marketing->ElapsedText("tutustep_tstmp"), "4") << "3.5 rounds to the even 4";
  Advance(0.25, 0.25);
  EXPECT_EQ(marketing->ElapsedText("tutustep_tstmp"), "4");

  marketing->PasteTimestampForEvent("tutustep_tstmp", /*to_remove=*/true);
  EXPECT_EQ(marketing->TimespanFromEvent("tutustep_tstmp", 7), 7);
  EXPECT_EQ(marketing->ElapsedText("tutustep_tstmp"), "0");

  // Being partly numeric isn't enough: "12abc" and "1,5" begin with digits, and "-3" and "0.001"
  // are whole numbers or fractions, yet each reads as no timestamp and gives the fallback.
  for (const char* damaged : {"garbage", "12abc", "-3", "0.001", "nan", "1,5"}) {
    marketing->data().SetText("lastmistake_tstmp", damaged);
    EXPECT_EQ(marketing->TimespanFromEvent("lastmistake_tstmp", 9), 9) << damaged;
    EXPECT_EQ(marketing->ElapsedText("lastmistake_tstmp"), "0") << damaged;
  }
}

TEST_F(MarketingTest, ATimestampFromAnEarlierRunStillMeasuresFromThen) {
  // The virtual calendar stands at 1700000000, so this stamp lies 1000 s back. Stamps are calendar
  // time rather than time since launch, which is why one from another run can be measured.
  marketing->data().SetText("lastmistake_tstmp", "1699999000");
  EXPECT_EQ(marketing->ElapsedText("lastmistake_tstmp"), "1000");
  // A calendar that went backwards (the player changed the clock) gives a negative span.
  marketing->data().SetText("lastmistake_tstmp", "1700000030.5");
  // A stored fraction is accepted: the span is -30.5, and the tie goes to the even -30.
  EXPECT_EQ(marketing->ElapsedText("lastmistake_tstmp"), "-30");
}

// The changes come at 0, 0.02 and 0.04 s, each restarting the wait. At 0.08 s the first two would
// have been due but nothing has come; the last is due at 0.09 s and is there at 0.10 s.
TEST_F(MarketingTest, OnlyTheLastOfSeveralQuickScreenChangesIsReportedAfterFiftyMilliseconds) {
  marketing->SetActiveScreen("Main Menu");
  Advance(0.02);
  marketing->SetActiveScreen("New Game");
  Advance(0.02);
  // The dont_track argument doesn't hold back the report: "gamescreen" is still expected below.
  marketing->SetActiveScreen("Game", /*dont_track=*/true);
  Advance(0.04);
  EXPECT_TRUE(reported_screens.empty()) << "reported before the screen stood for 0.05 s";
  Advance(0.02);
  EXPECT_EQ(reported_screens, std::vector<std::string>{"gamescreen"});
  Advance(1.0);
  EXPECT_EQ(reported_screens.size(), 1u);
}

TEST_F(MarketingTest, TheScreenReportRunsOnRealTimeWhileTheGameIsPaused) {
  // A time scale of 0 stops game time, while Advance still feeds real seconds. A delay counted in
  // game time would never run out here.
  clock.set_time_scale(0);
  marketing->SetActiveScreen("No Lives");
  Advance(0.1);
  EXPECT_EQ(reported_screens, std::vector<std::string>{"outoflives"});
}

TEST_F(MarketingTest, TrackedScreenNames) {
  // Some names have a fixed translation, matched exactly: "Game" gives "gamescreen" but "game"
  // stays "game". The rest are lower-cased, accented letters included, and lose their spaces, so "
  // Help  Page " becomes "helppage".
  struct Case {
    const char* screen;
    const char* tracked;
  } cases[] = {
      {"", "wakeup"},
      {"Game", "gamescreen"},
      {"Main Menu", "startscreen"},
      {"Win Screen", "winscreen"},
      {"No Lives", "outoflives"},
      {"Splash Screen", "newsession"},
      {"New Game", "actionsheet"},
      {"Tutorial End", "tutorial"},
      {"Settings", "settings"},
      {"Game Mode Settings", "gamemodesettings"},
      {" Help  Page ", "helppage"},
      {"startscreen", "startscreen"},
      {"ÉCRAN Spécial", "écranspécial"},
      {"game", "game"},
  };
  for (const Case& c : cases) EXPECT_EQ(marketing->GetScreenFrom(c.screen), c.tracked) << '"' << c.screen << '"';
  // Without an argument the name is taken from the stored "fromscreen" text.
  EXPECT_EQ(marketing->GetScreenFrom(), "wakeup") << "nothing stored reads as \"\"";
  marketing->data().SetText("fromscreen", "Win Screen");
  EXPECT_EQ(marketing->GetScreenFrom(), "winscreen");
}

TEST_F(MarketingTest, DestroyingTheFrontCancelsAPendingScreenReport) {
  marketing->SetActiveScreen("Game");
  // The scheduler belongs to the fixture and outlives the front, so a report left pending would
  // run after its owner was gone. The 0.1 s that follow pass the moment it was due.
  marketing.reset();
  Advance(0.1);
  EXPECT_TRUE(reported_screens.empty());
}

}  // namespace
}  // namespace nonogram

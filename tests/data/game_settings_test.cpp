// Stored settings of the game data: hints, flags, cursor options, tutorial
// progress, the master switch and the state description.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "data/game_data_fixture.h"

namespace nonogram {
namespace {

using GameSettingsTest = testing_support::GameDataTest;

TEST_F(GameSettingsTest, FirstHintReadGivesThreeOnceAndNeverResetsASpentBalance) {
  Make();
  EXPECT_EQ(Stored("is_first_start"), -999);
  EXPECT_EQ(data->Hints(), 3);
  EXPECT_EQ(Stored("is_first_start"), 1);
  EXPECT_EQ(Stored("hints_balance"), 3);
  data->SetHints(0);
  Restart();
  EXPECT_EQ(data->Hints(), 0);
}

TEST_F(GameSettingsTest, AStoredHintBalanceOutOfRangeLoadsClampedAndIsWrittenBack) {
  const std::pair<int, int> cases[] = {{std::numeric_limits<int>::max(), GameData::kMaxHints},
                                       {-5, 0},
                                       {std::numeric_limits<int>::min(), 0},
                                       {7, 7}};
  for (auto [stored, loaded] : cases) {
    SCOPED_TRACE(stored);
    Make();
    // The first read stores the starting 3, so it has to happen before another balance is planted.
    data->Hints();  // past the first-start gift
    // Written straight to the store, because SetHints clamps as well and the bad value would never
    // get there.
    prefs->SetInt(std::string(GameData::kDataPrefix) + "hints_balance", stored);
    Restart();
    EXPECT_EQ(data->Hints(), loaded);
    EXPECT_EQ(Stored("hints_balance"), loaded);
  }
  data->SetHints(std::numeric_limits<int>::max());
  EXPECT_EQ(data->Hints(), GameData::kMaxHints);
}

TEST_F(GameSettingsTest, FlagsAreStoredPlainOrNegated) {
  Make();
  // The two "disable" keys hold the opposite of what their setter is given: SetSoundEnabled(true)
  // stores 0. An unwritten key counts as 0, so sound and vibration start on and the classic mode
  // starts off.
  const struct {
    const char* key;
    void (GameData::*set)(bool);
    bool (GameData::*get)() const;
    int stored_for_true;
  } flags[] = {
      {"disablesound", &GameData::SetSoundEnabled, &GameData::IsSoundEnabled, 0},
      {"disablehaptic", &GameData::SetVibrationEnabled, &GameData::IsVibrationEnabled, 0},
      {"classicmode", &GameData::SetHeartlessMode, &GameData::IsHeartlessMode, 1},
  };
  for (const auto& f : flags) {
    SCOPED_TRACE(f.key);
    EXPECT_EQ((*data.*f.get)(), f.stored_for_true == 0) << "a value never written reads 0";
    (*data.*f.set)(true);
    EXPECT_EQ(Stored(f.key), f.stored_for_true);
    EXPECT_TRUE((*data.*f.get)());
    (*data.*f.set)(false);
    EXPECT_EQ(Stored(f.key), 1 - f.stored_for_true);
    EXPECT_FALSE((*data.*f.get)());
  }
  // Any non-zero stored value means the classic mode.
  prefs->SetInt("__gamedata_classicmode", 5);
  Restart();
  EXPECT_TRUE(data->IsHeartlessMode());
}

TEST_F(GameSettingsTest, CursorModeIsOfferedOnlyToTheCursorGroup) {
  bool group_on = false;
  // Captures the variable by reference, so the group can be switched on later in the test without
  // rebuilding the game data.
  hooks.is_cursor_group_on = [&] { return group_on; };
  Make();
  data->SetControlMode(3);
  EXPECT_EQ(Stored("control_mode"), 3);
  // The shipped group: never offered, whatever is stored.
  EXPECT_FALSE(data->IsCursorPossible());
  EXPECT_FALSE(data->IsCursorOn());
  EXPECT_EQ(data->ControlMode(), 0);

  group_on = true;
  EXPECT_TRUE(data->IsCursorOn());
  EXPECT_EQ(data->ControlMode(), 3);
  data->SetCursorOn(false);
  // The stored value is inverted: 1 means off and 0 means on.
  EXPECT_EQ(Stored("is_cursor_on"), 1);
  EXPECT_FALSE(data->IsCursorOn());
  EXPECT_EQ(data->ControlMode(), 0);
  data->SetCursorOn(true);
  EXPECT_EQ(Stored("is_cursor_on"), 0);

  // Values past 3 wrap and are not clamped: 7 is stored as 3 and 4 as 0, just as the remainder
  // after dividing by 4.
  data->SetControlMode(7);
  EXPECT_EQ(Stored("control_mode"), 3);
  data->SetControlMode(4);
  EXPECT_EQ(Stored("control_mode"), 0);
  EXPECT_EQ(data->ControlMode(), 0);
  data->SetControlMode(1);  // any non-zero choice reads as the cursor mode
  EXPECT_EQ(data->ControlMode(), 3);
}

TEST_F(GameSettingsTest, CursorTimingsAreStoredInThousandthsTruncated) {
  Make();
  EXPECT_FLOAT_EQ(data->ControlModeCursorLongTap(), 0.3f);
  EXPECT_FLOAT_EQ(data->ControlModeCursorSpeed(), 1.0f);
  // Truncation goes toward zero: 0.4567 gives 456, and -0.0015 gives -1 where rounding down would
  // give -2. The 0.45 row also depends on float arithmetic: 0.45f lies slightly below 0.45, and
  // its product with 1000 rounds to 450 as a float but would truncate to 449 as a double.
  const struct {
    float value;
    int stored;
  } cases[] = {{0.45f, 450}, {0.3f, 300}, {1.25f, 1250}, {0.4567f, 456}, {2.0f, 2000}, {-0.0015f, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    data->SetControlModeCursorLongTap(c.value);
    data->SetControlModeCursorSpeed(c.value);
    EXPECT_EQ(Stored("cm_cursor_longtap"), c.stored);
    EXPECT_EQ(Stored("cm_cursor_spd"), c.stored);
  }
  data->SetControlModeCursorLongTap(0.45f);
  EXPECT_EQ(data->ControlModeCursorLongTap(), 0.45f);
  data->SetControlModeCursorSpeed(0.0001f);  // stores 0, which means "unset"
  EXPECT_FLOAT_EQ(data->ControlModeCursorSpeed(), 1.0f);
}

TEST_F(GameSettingsTest, VibrationIsPossibleWithHapticsBelowSevenInches) {
  // The size limit is exclusive: 6.99 inches passes and 7 does not. Haptics support is needed as
  // well, as the 5.5 inch rows show.
  const struct {
    bool wired, haptics;
    float diagonal;
    bool possible;
  } cases[] = {
      {false, false, 0, false}, {true, false, 5.5f, false}, {true, true, 5.5f, true},
      {true, true, 6.99f, true}, {true, true, 7.f, false},   {true, true, 10.f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.haptics << " " << c.diagonal);
    // Drops the hooks of the previous row, so that a row that is not wired really runs without
    // them; vibration must then be impossible.
    hooks = {};
    if (c.wired) {
      hooks.haptics_supported = [&] { return c.haptics; };
      hooks.device_diagonal_inches = [&] { return c.diagonal; };
    }
    Make();
    EXPECT_EQ(data->IsVibrationPossible(), c.possible);
  }
}

TEST_F(GameSettingsTest, TutorialProgressParsesLenientlyAndStoresXFirst) {
  // Each side of the "x" is read on its own and counts as 0 if it has no number, so "x3" gives {0,
  // 3}. Without an "x" the whole text counts as 0, so "3" gives {0, 0} while "2x" gives {2, 0}. A
  // third part is ignored.
  const struct {
    const char* stored;
    engine::Vec2i progress;
  } cases[] = {
      {"", {0, 0}},      {"3", {0, 0}},        {"2x", {2, 0}},   {"1x5", {1, 5}}, {"1x5x9", {1, 5}},
      {"axb", {0, 0}},   {"x3", {0, 3}},       {" 2 x 1 ", {2, 1}}, {"-1x0", {-1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    prefs->SetString("__gamedata_TutorialProgress", c.stored);
    Make();
    EXPECT_EQ(data->TutorialProgress(), c.progress);
  }
  data->SetTutorialProgress({3, 4});
  EXPECT_EQ(StoredText("TutorialProgress"), "3x4");
}

TEST_F(GameSettingsTest, TutorialAndBasicsSwitches) {
  Make(20, 5, 4);
  EXPECT_TRUE(data->HasTutorial());
  EXPECT_TRUE(data->HasBasics());
  // Saved games in two sets show that ending the tutorial clears just the 5x5 one and leaves the
  // 15x15 one to continue.
  data->SetStartedGame("basic record", 4);
  data->SetStartedGame("big record", 3);

  data->SetHasTutorial(false);
  EXPECT_EQ(StoredText("TutorialProgress"), "1x0");
  EXPECT_FALSE(data->HasTutorial());
  EXPECT_FALSE(data->HasStartedGame(4));  // the 5x5 saved game is cleared
  EXPECT_TRUE(data->HasStartedGame(3));
  EXPECT_EQ(data->GameToContinue(), 3);
  data->SetHasTutorial(true);
  EXPECT_EQ(StoredText("TutorialProgress"), "0x0");

  data->SetHasBasics(false);
  // Basics count as done when their progress equals the length of the set, here the 4 pictures
  // passed to Make.
  EXPECT_EQ(Stored("currentlvlbasic"), 4);
  EXPECT_EQ(data->TutorialProgress(), (engine::Vec2i{2, 0}));
  EXPECT_FALSE(data->HasBasics());
  data->SetHasBasics(true);
  EXPECT_EQ(Stored("currentlvlbasic"), 0);
  // Turning the basics back on resets their progress to 0 but leaves the tutorial at {2, 0}.
  EXPECT_EQ(data->TutorialProgress(), (engine::Vec2i{2, 0}));
}

TEST_F(GameSettingsTest, MasterSwitchDropsEveryWriteAndReadsKeepTheOldValues) {
  Make();
  data->SetHints(5);
  data->SetProgress(4);
  // The switch is static and outlives the game data, so the fixture's TearDown turns it back for
  // the next test.
  MasterSwitch::SetActivityDisabled(true);
  data->SetHints(9);
  data->SetProgress(7);
  data->SetStartedGame("record");
  data->SetSoundEnabled(false);
  EXPECT_EQ(data->Hints(), 5);
  EXPECT_EQ(data->Progress(), 4);
  EXPECT_FALSE(data->HasStartedGame());
  EXPECT_TRUE(data->IsSoundEnabled());
  EXPECT_EQ(Stored("hints_balance"), 5);
  // The fallback text shows that the key was never created, not merely left empty.
  EXPECT_EQ(StoredText("startedgame_10x10"), "<none>");
}

TEST_F(GameSettingsTest, StateDescriptionReadsWithoutWriting) {
  Make();
  data->SetDifficulty(3);
  data->SetStartedGame("rec");
  // Compares the stored key names before and after. Describing the hints through Hints() would
  // show up here, since its first read adds is_first_start.
  const std::string before = nlohmann::json(prefs->Keys()).dump();
  const GameDataState state = data->DescribeState();
  EXPECT_EQ(nlohmann::json(prefs->Keys()).dump(), before) << "describing the state wrote something";
  EXPECT_EQ(state.hints, 3);  // what the first read will give
  EXPECT_EQ(state.difficulty, 3);
  ASSERT_EQ(state.sets.size(), 3u);
  // Index 1 is the 15x15 set in both lists, whereas the JSON form below looks entries up by size.
  EXPECT_EQ(state.sets[1].size, "15x15");
  EXPECT_EQ(state.sets[1].count, 5);
  EXPECT_EQ(state.saved_games[1].record, "rec");
  EXPECT_EQ(state.saved_games[1].version, 7);
  EXPECT_EQ(state.game_to_continue, 3);

  const auto json = nlohmann::json::parse(data->DescribeStateJson());
  EXPECT_EQ(json["sets"]["15x15"]["count"], 5);
  EXPECT_EQ(json["saved_games"]["15x15"]["record"], "rec");
  EXPECT_EQ(json["settings"]["sound"], true);
  EXPECT_EQ(json["tutorial_progress"], nlohmann::json::array({0, 0}));
}

}  // namespace
}  // namespace nonogram

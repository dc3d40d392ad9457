// Saved-game bookkeeping, attempt counts with their deferred save, and the
// once-only transfer of attempt counts from the older key layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/game_data_fixture.h"

namespace nonogram {
namespace {

using SavedGamesTest = testing_support::GameDataTest;
using AttemptsTest = testing_support::GameDataTest;

TEST_F(SavedGamesTest, RecordsPerSizeAndTheGameToContinue) {
  Make();
  data->SetDifficulty(3);
  data->SetStartedGame("big record");
  EXPECT_EQ(StoredText("startedgame_15x15"), "big record");
  EXPECT_EQ(Stored("startedgame_15x15_v"), 7);
  EXPECT_EQ(data->GameToContinue(), 3);
  EXPECT_TRUE(data->CanContinueGame());

  // A 5x5 record never becomes the game to continue.
  data->SetStartedGame("basic record", 4);
  EXPECT_EQ(data->GameToContinue(), 3);
  EXPECT_FALSE(data->ShouldResumeBasic());
  data->SetDifficulty(4);
  EXPECT_TRUE(data->ShouldResumeBasic());
  EXPECT_FALSE(data->CanContinueGame());
  data->PrepareForRestart();  // does nothing on the 5x5 set
  EXPECT_EQ(Stored("isrestart"), -999);
  EXPECT_TRUE(data->HasStartedGame(4));

  // Difficulties 0, 1 and 2 share one record.
  data->SetDifficulty(1);
  data->SetStartedGame("ten record");
  EXPECT_EQ(data->StartedGameData(0), "ten record");
  EXPECT_EQ(data->StartedGameData(2), "ten record");
  EXPECT_EQ(data->GameToContinue(), 1);
  data->SetDifficulty(2);
  EXPECT_FALSE(data->CanContinueGame());  // same record, but 1 is the one to continue

  data->SetDifficulty(1);
  data->SetStartedGame("");
  EXPECT_EQ(data->StartedGameData(), "");
  EXPECT_FALSE(data->HasStartedGame());
}

TEST_F(SavedGamesTest, ARecordOfAnotherVersionIsIgnored) {
  const struct {
    int version;
    bool valid;
  } cases[] = {{7, true}, {6, false}, {8, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    prefs->SetString("__gamedata_startedgame_10x10", "old record");
    prefs->SetInt("__gamedata_startedgame_10x10_v", c.version);
    Make();
    EXPECT_EQ(data->StartedGameData().has_value(), c.valid);
    EXPECT_EQ(data->HasStartedGame(0), c.valid);
  }
}

TEST_F(AttemptsTest, IncrementsWithinHalfASecondAreWrittenTogether) {
  Make();
  clock.set_time_scale(0);  // the save runs on real time
  EXPECT_EQ(data->AttemptForLevel("cat", 1), 1);
  RunUntil(0.1);
  EXPECT_EQ(data->AttemptForLevel("cat", 1), 2);
  EXPECT_EQ(data->AttemptForLevel("dog", 3), 3);
  EXPECT_TRUE(GameData::IsPendingAttempts());
  RunUntil(0.45);
  EXPECT_EQ(attempts->saves(), 0);
  RunUntil(0.55);
  EXPECT_EQ(attempts->saves(), 1);
  EXPECT_FALSE(GameData::IsPendingAttempts());
  RunUntil(2);
  EXPECT_EQ(attempts->saves(), 1);

  // Reading, an empty id and a zero increment write nothing.
  EXPECT_EQ(data->AttemptForLevel("cat"), 2);
  EXPECT_EQ(data->AttemptForLevel("", 5), 0);
  EXPECT_EQ(data->AttemptForLevel("new", 0), 0);
  EXPECT_FALSE(GameData::IsPendingAttempts());

  Restart();
  EXPECT_EQ(data->AttemptForLevel("cat"), 2);
  EXPECT_EQ(data->AttemptForLevel("dog"), 3);
  // The attempt store is its own file, apart from the settings.
  EXPECT_FALSE(prefs->HasKey("cat"));
}

TEST_F(AttemptsTest, OldAttemptCountsMoveOnceIntoTheAttemptStore) {
  prefs->SetString("__gamedata_TutorialProgress", "1x0");
  prefs->SetInt("__td_param_attempforlvl|pic3", 4);
  prefs->SetInt("__td_param_attempforlvl|small2", 2);
  prefs->SetInt("__td_param_attempforlvl|big5", 1);
  prefs->SetInt("__td_param_attempforlvl|retired", 6);  // a level no set has any more
  attempts->SetInt("stale", 9);
  Make(20, 5, 4);
  data->CleanPlistIfNeeded();

  EXPECT_EQ(data->AttemptForLevel("pic3"), 4);
  EXPECT_EQ(data->AttemptForLevel("small2"), 2);
  EXPECT_EQ(data->AttemptForLevel("big5"), 1);
  EXPECT_EQ(data->AttemptForLevel("stale"), 0);
  EXPECT_FALSE(prefs->HasKey("__td_param_attempforlvl|pic3"));
  EXPECT_FALSE(prefs->HasKey("__td_param_attempforlvl|small2"));
  EXPECT_EQ(prefs->GetInt("__td_param_attempforlvl|retired"), 6);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[UPD] Transfer Attempts"), 1);
  // The marker and the removals are on disk at once; the attempts follow 0.5 s later.
  EXPECT_EQ(engine::PreferenceStore(Path("prefs.json")).GetInt("__gamedata_attempts_upd"), 1);
  EXPECT_FALSE(engine::PreferenceStore(Path("prefs.json")).HasKey("__td_param_attempforlvl|pic3"));
  RunUntil(0.6);
  EXPECT_EQ(engine::PreferenceStore(Path("attempts.json")).GetInt("pic3"), 4);

  // Never again, also after a restart.
  data->AttemptForLevel("pic3", 1);
  prefs->SetInt("__td_param_attempforlvl|pic3", 50);
  Restart(20, 5, 4);
  data->CleanPlistIfNeeded();
  EXPECT_EQ(data->AttemptForLevel("pic3"), 5);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[UPD] Transfer Attempts"), 1);
}

TEST_F(AttemptsTest, AFreshInstallationIsMarkedSoItsAttemptsAreNeverCleared) {
  Make();
  data->CleanPlistIfNeeded();
  EXPECT_EQ(Stored("attempts_upd"), 1);
  data->SetTutorialProgress({1, 0});
  data->AttemptForLevel("pic1", 1);
  Restart();
  data->CleanPlistIfNeeded();
  EXPECT_EQ(data->AttemptForLevel("pic1"), 1);
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("[UPD]") == 0; }));
}

}  // namespace
}  // namespace nonogram

// The fixed tables: difficulties (including values outside the table) and authoring locales.
#include "data/difficulties.h"

#include "data/available_locales.h"

#include <gtest/gtest.h>

namespace nonogram {
namespace {

// Pins the lookup tables for difficulties and authoring locales. Each row holds a difficulty
// number and the answers expected from six lookup functions, which the loop compares one by one.
// The second test maps locale values to code strings.
TEST(DifficultiesTest, TableRowsAndValuesOutsideIt) {
  // Difficulties 2, 5, -1 and 1000 all give the 10x10 set and its progress key, but empty names. 0
  // and 1 share that key too, so they share one progress, while 3 and 4 keep their own.
  const struct {
    int d;
    const char* size;
    LevelSetKind set;
    const char* key;
    const char* name;
    const char* name_and_size;
    float perc;
  } rows[] = {
      {0, "10x10", LevelSetKind::Set10, "currentlvl", "game_difficulty_1", "action_bar_difficulty_1", 0.5f},
      {1, "10x10", LevelSetKind::Set10, "currentlvl", "game_difficulty_2", "action_bar_difficulty_2", 0.f},
      {2, "10x10", LevelSetKind::Set10, "currentlvl", "", "", 0.f},
      {3, "15x15", LevelSetKind::Set15, "currentlvlextr", "game_difficulty_3", "action_bar_difficulty_3", 0.f},
      {4, "5x5", LevelSetKind::Set5, "currentlvlbasic", "game_difficulty_0", "start_screen_progr_basic", 0.f},
      {5, "10x10", LevelSetKind::Set10, "currentlvl", "", "", 0.f},
      {-1, "10x10", LevelSetKind::Set10, "currentlvl", "", "", 0.f},
      {1000, "10x10", LevelSetKind::Set10, "currentlvl", "", "", 0.f},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.d);
    EXPECT_EQ(DifficultySize(r.d), r.size);
    EXPECT_EQ(DifficultySet(r.d), r.set);
    EXPECT_EQ(DifficultyProgressKey(r.d), r.key);
    EXPECT_EQ(DifficultyName(r.d), r.name);
    EXPECT_EQ(DifficultyNameAndSize(r.d), r.name_and_size);
    // Exact comparison works here because 0.5 and 0 have exact float values.
    EXPECT_EQ(DifficultyPerc(r.d), r.perc);
  }
}

TEST(AvailableLocalesTest, AuthoringCodes) {
  // NOPE gives a regional code, not the plain "en" of the next line.
  EXPECT_EQ(LocalizationForEditor(AvailableLocales::NOPE), "en-CA");
  EXPECT_EQ(LocalizationForEditor(AvailableLocales::en), "en");
  EXPECT_EQ(LocalizationForEditor(AvailableLocales::pt_pt), "pt-pt");
  EXPECT_EQ(LocalizationForEditor(AvailableLocales::pt_br), "pt-br");
  EXPECT_EQ(LocalizationForEditor(AvailableLocales::es), "es");
}

}  // namespace
}  // namespace nonogram

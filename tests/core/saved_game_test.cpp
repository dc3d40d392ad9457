// The saved game's record: every field's fallback, the classic flag, and
// values out of range.
#include <gtest/gtest.h>

#include "core/saved_game.h"

namespace nonogram::testing {
namespace {

using Flag = SavedGame::ClassicFlag;

// Checks how a comma-separated game record is read and written back. Each table row pairs a text
// with the game it must yield and whether a value had to be clamped; the parameterised test runs
// once per row. A separate test covers writing and the choice between classic play and lives.
struct RecordCase {
  const char* name;
  const char* record;
  bool readable;
  SavedGame expected;
  bool clamped;
};

// Five fields are enough and four are not. Text in a number field takes a default and does not
// count as clamped, while a second field of 2147483647 becomes 3 and one of -1 becomes 1, and both
// do.
const RecordCase kCases[] = {
    {"SixFields", "4,2,95,1,?Ox,1", true, {4, 2, 95, 1, "?Ox", Flag::On}, false},
    {"FiveFieldsPlayWithLives", "4,2,95,1,?Ox", true, {4, 2, 95, 1, "?Ox", Flag::Missing}, false},
    {"ZeroFlagFollowsTheSetting", "4,2,95,1,?Ox,0", true, {4, 2, 95, 1, "?Ox", Flag::Other}, false},
    {"NonNumbersTakeTheirDefaults", "a,b,c,d,??", true, {0, 3, 0, 3, "??", Flag::Missing}, false},
    {"HugeValuesAreClamped", "1,2147483647,999999999,2147483647,?", true,
     {1, 3, SavedGame::kMaxSeconds, SavedGame::kMaxHints, "?", Flag::Missing}, true},
    {"NegativeValuesAreClamped", "1,-1,-5,-2,?", true, {1, 1, 0, 0, "?", Flag::Missing}, true},
    {"Empty", "", false, {}, false},
    {"FourFields", "1,2,3,4", false, {}, false},
};

class SavedGameRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(SavedGameRecord, ReadsAsThePlayerLeftIt) {
  const RecordCase& c = GetParam();
  bool clamped = false;
  const std::optional<SavedGame> game = SavedGame::FromRecord(c.record, &clamped);
  ASSERT_EQ(game.has_value(), c.readable);
  // An unreadable record has no game to compare, so its clamped result stays unchecked.
  if (!game) return;
  EXPECT_EQ(*game, c.expected);
  EXPECT_EQ(clamped, c.clamped);
}

INSTANTIATE_TEST_SUITE_P(Records, SavedGameRecord, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecordCase>& param) { return param.param.name; });

TEST(SavedGameRecord, WritesWhatItReads) {
  const SavedGame game{7, 1, 42, 2, "Ox??", Flag::On};
  EXPECT_EQ(game.ToRecord(), "7,1,42,2,Ox??,1");
  EXPECT_EQ(SavedGame::FromRecord(game.ToRecord()), game);
  // On wins over a false argument and Missing over a true one; Other goes along with true.
  EXPECT_TRUE(game.PlaysClassic(false));
  SavedGame flagged;
  flagged.classic = Flag::Missing;
  EXPECT_FALSE(flagged.PlaysClassic(true));
  flagged.classic = Flag::Other;
  EXPECT_TRUE(flagged.PlaysClassic(true));
}

}  // namespace
}  // namespace nonogram::testing

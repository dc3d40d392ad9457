// The board model: clues from the solution, line verdicts as marks change,
// the lives mode's complete lines, and saved states maps applied as far as
// they go.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace nonogram::testing {
namespace {

const std::vector<std::string> kCross = {"#....", "#....", "#....", "#....", "#####"};

TEST(Board, CluesComeFromTheSolutionColumnsFirst) {
  const Board b = BoardOf(kCross);
  EXPECT_EQ(b.Clue(b.ColumnLine(0)), (std::vector<int>{5}));
  EXPECT_EQ(b.Clue(b.ColumnLine(1)), (std::vector<int>{1}));
  EXPECT_EQ(b.Clue(b.RowLine(0)), (std::vector<int>{1}));
  EXPECT_EQ(b.Clue(b.RowLine(4)), (std::vector<int>{5}));
  EXPECT_EQ(b.Solids(), 9);
  EXPECT_EQ(b.LineDescription(b.RowLine(4)), "Row:5");
}

TEST(Board, ALineCompletesOnceAndOnlyTheClassicModeReopensIt) {
  for (bool classic : {false, true}) {
    Board b = BoardOf(kCross);
    b.SetClassic(classic);
    for (int x = 0; x < 4; ++x) EXPECT_FALSE(b.Set({x, 4}, CellState::Marked).rowCompleted);
    const Board::Change last = b.Set({4, 4}, CellState::Marked);
    EXPECT_TRUE(last.rowCompleted);
    EXPECT_TRUE(last.columnCompleted) << "column 4 holds just that dot";
    b.Set({2, 4}, CellState::Unchecked);
    EXPECT_EQ(b.IsComplete(b.RowLine(4)), !classic);
  }
}

struct MapCase {
  const char* name;
  const char* map;
  const char* expected;
};

class BoardStatesMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(BoardStatesMap, AppliesAsFarAsBothGo) {
  Board b = BoardOf(kCross);
  b.Set({4, 4}, CellState::Crossed);
  b.Set({3, 4}, CellState::Marked);
  b.ApplyStatesMap(GetParam().map);
  EXPECT_EQ(b.StatesMap(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoardStatesMap,
    ::testing::Values(
        // Shorter than the board: the rest keeps its marks.
        MapCase{"Short", "OOx", "OOx????????????????????Ox"},
        // Longer: cut at the number of cells.
        MapCase{"Long", "OOOOOxxxxxxxxxxxxxxxxxxxxOOOOO", "OOOOOxxxxxxxxxxxxxxxxxxxx"},
        // Only "O" and "x" mean something; "?" and any other character clear.
        MapCase{"Odd", "o?X.O xO?", "????O?xO???????????????Ox"}),
    [](const ::testing::TestParamInfo<MapCase>& p) { return std::string(p.param.name); });

TEST(Board, AnEmptyBoardAnswersEveryQuery) {
  Board b;
  EXPECT_TRUE(b.Empty());
  EXPECT_FALSE(b.AllLinesComplete());
  EXPECT_EQ(b.StatesMap(), "");
  EXPECT_FALSE(b.Set({0, 0}, CellState::Marked).changed);
  b.ApplyStatesMap("OOx");
  EXPECT_EQ(b.Count(CellState::Marked), 0);
}

}  // namespace
}  // namespace nonogram::testing

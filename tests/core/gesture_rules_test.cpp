// The gesture rules on the model alone: which cells a press and a drag
// change, gap filling on fast swipes, the lock to a line after the second
// changed cell, the step outside the board, the tool, and a refused move
// costing a life; the classic mode's erase, overwrite and dot limit.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace nonogram::testing {
namespace {

struct GestureCase {
  const char* name;
  bool classic;
  std::vector<std::pair<CellCoord, CellState>> before;  // marks on the board before the gesture
  Tool tool;
  std::vector<CellCoord> path;
  std::vector<std::string> after;  // the marks after it (a mistake's answer shown)
  int lives;
};

class GestureRules : public ::testing::TestWithParam<GestureCase> {};

TEST_P(GestureRules, ChangeOnlyTheCellsTheRulesAllow) {
  const GestureCase& c = GetParam();
  Board board = BoardOf(kPicture);
  for (const auto& [at, state] : c.before) board.Set(at, state);
  PlaySession s;
  s.Start(std::move(board), c.classic, LevelStart{});
  PlayGesture(s, c.path, c.tool);
  s.ShowAnswer();
  EXPECT_EQ(MarksOf(s.board()), c.after);
  EXPECT_EQ(s.Lives(), c.lives);
}

const GestureCase kCases[] = {
    {"DragAlongARowFillsIt", false, {}, Tool::Dot, {{0, 0}, {1, 0}, {2, 0}},
     {"OOO..", ".....", ".....", ".....", "....."}, 3},
    {"StartOnADotStillFillsEmptyCells", false, {{{0, 0}, CellState::Marked}}, Tool::Dot, {{0, 0}, {1, 0}, {2, 0}},
     {"OOO..", ".....", ".....", ".....", "....."}, 3},
    {"DiagonalMoveChangesNothing", false, {}, Tool::Dot, {{0, 0}, {1, 1}, {2, 2}},
     {"O....", ".....", ".....", ".....", "....."}, 3},
    {"FastSwipeFillsTheCellsBetween", false, {}, Tool::Dot, {{0, 0}, {0, 2}},
     {"O....", "O....", "O....", ".....", "....."}, 3},
    {"LockedGestureIsProjectedOntoItsRow", false, {}, Tool::Dot, {{0, 0}, {1, 0}, {2, 2}},
     {"OOO..", ".....", ".....", ".....", "....."}, 3},
    {"PlacedMarksAreNeverChanged", false, {{{1, 0}, CellState::Crossed}}, Tool::Dot, {{0, 0}, {2, 0}},
     {"OxO..", ".....", ".....", ".....", "....."}, 3},
    {"CrossToolPlacesCrosses", false, {}, Tool::Cross, {{3, 0}, {4, 0}},
     {"...xx", ".....", ".....", ".....", "....."}, 3},
    {"ComingBackFromOutsideFillsFromTheEdge", false, {}, Tool::Cross, {{2, 3}, {3, 3}, {9, 3}, {3, 3}},
     {".....", ".....", ".....", "..xxx", "....."}, 3},
    {"MistakeShowsTheAnswerAndEndsTheGesture", false, {}, Tool::Dot, {{3, 0}, {4, 0}},
     {"...x.", ".....", ".....", ".....", "....."}, 2},
    {"WrongCrossShowsTheDot", false, {}, Tool::Cross, {{0, 1}},
     {".....", "O....", ".....", ".....", "....."}, 2},
    {"ClassicGestureFromADotErasesOnlyDots", true,
     {{{0, 0}, CellState::Marked}, {{1, 0}, CellState::Marked}, {{2, 0}, CellState::Crossed}, {{3, 0}, CellState::Marked}},
     Tool::Dot, {{0, 0}, {4, 0}}, {"..x..", ".....", ".....", ".....", "....."}, 3},
    {"ClassicAcceptsWrongDots", true, {}, Tool::Dot, {{3, 0}, {4, 0}},
     {"...OO", ".....", ".....", ".....", "....."}, 3},
    {"ClassicNoMoreDotsThanFilledCells", true,
     {{{0, 4}, CellState::Marked}, {{1, 4}, CellState::Marked}, {{2, 4}, CellState::Marked},
      {{3, 4}, CellState::Marked}, {{4, 4}, CellState::Marked}},
     Tool::Dot, {{0, 3}, {1, 3}, {2, 3}}, {".....", ".....", ".....", "O....", "OOOOO"}, 3},
};

INSTANTIATE_TEST_SUITE_P(Model, GestureRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GestureCase>& param) { return param.param.name; });

TEST(GestureRules, TheLockFollowsTheSecondChangedCell) {
  Board board = BoardOf(kPicture);
  Gesture g = StartGesture(board, {0, 0}, Tool::Dot, false);
  EXPECT_EQ(g.writes, CellState::Marked);
  std::vector<CellCoord> cells = ReachCells(g, {0, 2}, board);
  ASSERT_EQ(cells, (std::vector<CellCoord>{{0, 1}, {0, 2}}));
  LockToLine(g, cells[0]);
  EXPECT_EQ(g.from, (CellCoord{0, -1})) << "locked to the start column";
  // Sideways positions are projected onto the column.
  EXPECT_EQ(ReachCells(g, {4, 3}, board), (std::vector<CellCoord>{{0, 3}}));
}

}  // namespace
}  // namespace nonogram::testing

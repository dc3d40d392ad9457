// Gestures on the board in the lives mode, through the platform's pointer:
// which cells a press and a drag may change, gap filling on fast swipes,
// the lock to a line after the second changed cell, the step outside the
// board, the secondary button's tool, and a refused move costing a life.
#include <gtest/gtest.h>

#include <algorithm>

#include "session_fixture.h"

namespace nonogram::testing {
namespace {

using engine::Vec2i;

// The picture every case plays, top row first.
const std::vector<std::string> kPicture = {
    "###..",
    "#....",
    "#.#..",
    ".....",
    ".....",
};

struct GestureCase {
  const char* name;
  std::vector<std::pair<Vec2i, CellState>> before;  // marks placed silently first
  bool dotMode;
  int button;
  std::vector<Vec2i> path;
  std::vector<std::string> after;
  int lives;
};

class GestureTest : public SessionTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureTest, ChangesOnlyTheCellsTheRulesAllow) {
  const GestureCase& c = GetParam();
  Make(OnePicture(kPicture));
  Place(c.before);
  game->SetMode(c.dotMode);
  Gesture(c.path, c.button);
  EXPECT_EQ(Marks(), c.after);
  EXPECT_EQ(game->Lives(), c.lives);
}

const GestureCase kCases[] = {
    {"DragAlongARowFillsIt", {}, true, 0, {{0, 0}, {1, 0}, {2, 0}},
     {"OOO..", ".....", ".....", ".....", "....."}, 3},
    {"StartOnADotStillFillsEmptyCells", {{{0, 0}, CellState::Marked}}, true, 0, {{0, 0}, {1, 0}, {2, 0}},
     {"OOO..", ".....", ".....", ".....", "....."}, 3},
    {"DiagonalMoveChangesNothing", {}, true, 0, {{0, 0}, {1, 1}, {2, 2}},
     {"O....", ".....", ".....", ".....", "....."}, 3},
    {"FastSwipeFillsTheCellsBetween", {}, true, 0, {{0, 0}, {0, 2}},
     {"O....", "O....", "O....", ".....", "....."}, 3},
    {"LockedGestureIsProjectedOntoItsRow", {}, true, 0, {{0, 0}, {1, 0}, {2, 2}},
     {"OOO..", ".....", ".....", ".....", "....."}, 3},
    {"PlacedMarksAreNeverChanged", {{{1, 0}, CellState::Crossed}}, true, 0, {{0, 0}, {2, 0}},
     {"OxO..", ".....", ".....", ".....", "....."}, 3},
    {"SecondaryButtonUsesTheOtherTool", {}, true, 1, {{3, 0}, {4, 0}},
     {"...xx", ".....", ".....", ".....", "....."}, 3},
    {"ComingBackFromOutsideFillsFromTheEdge", {}, false, 0, {{2, 3}, {3, 3}, {9, 3}, {3, 3}},
     {".....", ".....", ".....", "..xxx", "....."}, 3},
    {"MistakeShowsTheAnswerAndEndsTheGesture", {}, true, 0, {{3, 0}, {4, 0}},
     {"...x.", ".....", ".....", ".....", "....."}, 2},
    {"WrongCrossShowsTheDot", {}, false, 0, {{0, 1}},
     {".....", "O....", ".....", ".....", "....."}, 2},
};

INSTANTIATE_TEST_SUITE_P(Lives, GestureTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GestureCase>& param) { return param.param.name; });

}  // namespace
}  // namespace nonogram::testing

namespace nonogram::testing {
namespace {

class ClassicGestureTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Make(OnePicture(kPicture));
    game_data->SetHeartlessMode(true);
    controller->ParamToOpenScreen = ScreenParam::Restart;
    game->OnActivate();
    ASSERT_TRUE(grid->HeartlessMode());
    audio.played.clear();
  }
};

TEST_F(ClassicGestureTest, AGestureFromADotErasesOnlyDots) {
  Place({{{0, 0}, CellState::Marked}, {{1, 0}, CellState::Marked}, {{2, 0}, CellState::Crossed},
         {{3, 0}, CellState::Marked}});
  Gesture({{0, 0}, {4, 0}});
  // The cross is another state than the start cell's, so it stays; the empty cell at the end stays empty.
  EXPECT_EQ(Marks()[0], "..x..");
  EXPECT_EQ(game->Lives(), GameController::kMaxLives) << "the classic mode takes every move";
}

TEST_F(ClassicGestureTest, WrongMarksAreAcceptedAndRecrossedCellsOverwritten) {
  Gesture({{3, 0}, {4, 0}});  // dots on empty cells: accepted without a mistake
  EXPECT_EQ(Marks()[0], "...OO");
  Gesture({{3, 1}, {4, 1}}, 1);
  EXPECT_EQ(Marks()[1], "...xx");
}

TEST_F(ClassicGestureTest, NoMoreDotsThanFilledCells) {
  // Six filled cells: five dots on row 4 and one more leaves the sixth refused.
  Gesture({{0, 4}, {4, 4}});
  Gesture({{0, 3}, {1, 3}});
  EXPECT_EQ(game->GetAmountOf(CellState::Marked), 6);
  EXPECT_EQ(Marks()[3], "O....");
  EXPECT_NE(std::find(audio.played.begin(), audio.played.end(), "DotsFilled"), audio.played.end());
}

}  // namespace
}  // namespace nonogram::testing

// A cell's state rules and look: the lives mode refuses wrong marks with a
// mistake, the classic mode takes everything, silent sets raise nothing.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace nonogram {
namespace {

using testing::BoardTest;

// Counts the events a cell raises.
struct EventCount {
  int updated = 0, mistakes = 0;
  explicit EventCount(CrossCell& cell) {
    cell.onUpdated.AddListener([this](CrossCell&) { ++updated; });
    cell.onMistake.AddListener([this](CrossCell&) { ++mistakes; });
  }
};

class CellTest : public BoardTest {
 protected:
  void SetUp() override {
    // Left column filled, the rest empty.
    grid->SetupForData(testing::SquarePicture(5, [](int x, int) { return x == 0; }));
    solid = Cell(0, 0);
    empty = Cell(1, 0);
  }
  CrossCell* solid = nullptr;
  CrossCell* empty = nullptr;
};

struct MoveCase {
  bool heartless;
  bool onSolid;
  CellState from;
  CellState to;
  bool accepted;
};

class CellMoveTest : public CellTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CellMoveTest, RefusalOrChange) {
  const MoveCase& c = GetParam();
  CrossCell* cell = c.onSolid ? solid : empty;
  cell->SetStateSilent(c.from);
  grid->SetHeartlessMode(c.heartless);
  EventCount events(*cell);
  cell->SetState(c.to);
  const bool changes = c.from != c.to;
  EXPECT_EQ(cell->State(), c.accepted ? c.to : c.from);
  EXPECT_EQ(events.updated, c.accepted && changes ? 1 : 0);
  EXPECT_EQ(events.mistakes, c.accepted ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CellMoveTest,
    ::testing::Values(
        // Lives mode: a dot on an empty cell and a cross on a filled one are refused.
        MoveCase{false, false, CellState::Unchecked, CellState::Marked, false},
        MoveCase{false, true, CellState::Unchecked, CellState::Crossed, false},
        MoveCase{false, true, CellState::Unchecked, CellState::Marked, true},
        MoveCase{false, false, CellState::Unchecked, CellState::Crossed, true},
        // Going back to unchecked is never refused, even from a wrong mark.
        MoveCase{false, false, CellState::Marked, CellState::Unchecked, true},
        MoveCase{false, true, CellState::Crossed, CellState::Unchecked, true},
        // Assigning a wrong state the cell already holds only redraws.
        MoveCase{false, false, CellState::Marked, CellState::Marked, true},
        MoveCase{false, true, CellState::Marked, CellState::Marked, true},
        // Classic mode: every assignment succeeds.
        MoveCase{true, false, CellState::Unchecked, CellState::Marked, true},
        MoveCase{true, true, CellState::Marked, CellState::Crossed, true},
        MoveCase{true, false, CellState::Crossed, CellState::Marked, true}));

TEST_F(CellTest, SilentSetRaisesNothingEvenWhenWrong) {
  EventCount events(*empty);
  empty->SetStateSilent(CellState::Marked);
  EXPECT_EQ(empty->State(), CellState::Marked);
  empty->SetStateSilent(CellState::Crossed);
  EXPECT_EQ(empty->State(), CellState::Crossed);
  EXPECT_EQ(events.updated, 0);
  EXPECT_EQ(events.mistakes, 0);
}

TEST_F(CellTest, EachStateHasItsLook) {
  solid->SetState(CellState::Marked);
  EXPECT_TRUE(solid->border->enabled());
  EXPECT_FALSE(solid->icon->enabled());
  EXPECT_EQ(solid->image->color(), grid->currColorDot());
  EXPECT_EQ(solid->border->color(), grid->currColorBorder());

  empty->SetState(CellState::Crossed);
  EXPECT_TRUE(empty->icon->enabled());
  EXPECT_FALSE(empty->border->enabled());
  EXPECT_EQ(empty->icon->color(), grid->currColorCross());
  EXPECT_EQ(empty->image->color(), engine::Color::White());

  solid->SetState(CellState::Unchecked);
  EXPECT_FALSE(solid->icon->enabled());
  EXPECT_FALSE(solid->border->enabled());
  EXPECT_EQ(solid->image->color(), engine::Color::White());
}

TEST_F(BoardTest, ListenersOfTheTemplateReachEveryCellWithThatCell) {
  // The session wires the template before the first picture; clones carry the
  // wiring and pass themselves.
  auto* tmpl = grid->cellTemplate->GetComponent<CrossCell>();
  std::vector<engine::Vec2i> seen;
  tmpl->onUpdated.AddListener([&](CrossCell& c) { seen.push_back(c.coord); });
  grid->SetupForData(testing::SquarePicture(10, [](int x, int) { return x == 0; }));
  grid->GetCell(0, 7)->SetState(CellState::Marked);
  grid->GetCell(9, 9)->SetState(CellState::Crossed);
  EXPECT_EQ(seen, (std::vector<engine::Vec2i>{{0, 7}, {9, 9}}));
}

TEST_F(CellTest, BorderMultiplierKeepsTheFrameAreaWithThickerLines) {
  solid->SetBorderMultiplier(2);
  const auto& frame = solid->border->object().rect();
  EXPECT_EQ(frame.scale(), engine::Vec2(2, 2));
  EXPECT_EQ(frame.anchor_min(), engine::Vec2(0.25f, 0.25f));
  EXPECT_EQ(frame.anchor_max(), engine::Vec2(0.75f, 0.75f));
  EXPECT_EQ(solid->object().rect().size_delta(), engine::Vec2(-4, -4));
}

}  // namespace
}  // namespace nonogram

// A cell's look: the mark it shows, its frame and its part of the reveal.
// (What may be written into a cell is the play session's rule: tests/core.)
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace nonogram {
namespace {

using testing::BoardTest;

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


TEST_F(CellTest, EachStateHasItsLook) {
  solid->ShowState(CellState::Marked);
  EXPECT_TRUE(solid->border->enabled());
  EXPECT_FALSE(solid->icon->enabled());
  EXPECT_EQ(solid->image->color(), grid->currColorDot());
  EXPECT_EQ(solid->border->color(), grid->currColorBorder());

  empty->ShowState(CellState::Crossed);
  EXPECT_TRUE(empty->icon->enabled());
  EXPECT_FALSE(empty->border->enabled());
  EXPECT_EQ(empty->icon->color(), grid->currColorCross());
  EXPECT_EQ(empty->image->color(), engine::Color::White());

  solid->ShowState(CellState::Unchecked);
  EXPECT_FALSE(solid->icon->enabled());
  EXPECT_FALSE(solid->border->enabled());
  EXPECT_EQ(solid->image->color(), engine::Color::White());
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

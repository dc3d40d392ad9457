// The cursor mode's bands, region box and header tints.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace nonogram {
namespace {

using engine::Color;
using engine::Vec2;
using testing::BoardTest;

// Drives the cursor highlight of a 10 × 10 board through the grid's setters and reads the result
// back from three shared objects, a column band, a row band and a region box, and from the tint of
// the line headers. Positions are checked as anchors, fractions of the board measured from the
// bottom, while cell rows count from the top. The region box's size is tweened, so its test must
// run the fixture's clock; the other changes are checked straight after the call.
class HighlightTest : public BoardTest {
 protected:
  void SetUp() override {
    grid->SetupForData(testing::SquarePicture(10, [](int x, int) { return x == 0; }));
    // A fatal failure here skips the test body, so the accessors below never index a shorter list.
    ASSERT_EQ(grid->highlighters.size(), 3u);
  }
  engine::SceneObject& ColumnBand() { return *grid->highlighters[0]; }
  engine::SceneObject& RowBand() { return *grid->highlighters[1]; }
  engine::SceneObject& Box() { return *grid->highlighters[2]; }
  // The tint is separate from the image's colour, which shows whether the line is complete.
  Color Tint(CrossColumn* line) { return line->Image()->tint(); }
};

TEST_F(HighlightTest, BandsFollowTheCellAndTintItsHeaders) {
  grid->SetHighlightedCell({3, 4});
  EXPECT_TRUE(ColumnBand().active_self());
  EXPECT_TRUE(Box().active_self());
  EXPECT_EQ(ColumnBand().rect().anchor_min(), Vec2(0.3f, 0));
  EXPECT_EQ(ColumnBand().rect().anchor_max(), Vec2(0.4f, 1));
  // Row 4 from the top spans 1 - 5/10 = 0.5 to 1 - 4/10 = 0.6.
  EXPECT_FLOAT_EQ(RowBand().rect().anchor_min().y, 0.5f);
  EXPECT_FLOAT_EQ(RowBand().rect().anchor_max().y, 0.6f);
  EXPECT_EQ(Tint(grid->GetCol(3)), CrossGrid::highlightColors[2]);
  EXPECT_EQ(Tint(grid->GetRow(4)), CrossGrid::highlightColors[2]);

  // Moving on resets the previous headers.
  grid->SetHighlightedCell({5, 5});
  EXPECT_EQ(Tint(grid->GetCol(3)), Color::White());
  EXPECT_EQ(Tint(grid->GetRow(4)), Color::White());
  EXPECT_EQ(Tint(grid->GetCol(5)), CrossGrid::highlightColors[2]);

  // A negative coordinate hides everything and clears the tints.
  grid->SetHighlightedCell({-1, 2});
  EXPECT_FALSE(ColumnBand().active_self());
  EXPECT_FALSE(RowBand().active_self());
  EXPECT_EQ(Tint(grid->GetCol(5)), Color::White());
  EXPECT_EQ(Tint(grid->GetRow(5)), Color::White());
}

TEST_F(HighlightTest, LockedBandMovesOutOfSight) {
  grid->SetHlRegionActive(true, 1);
  EXPECT_EQ(grid->lockHglLine, 1);
  grid->SetHighlightedCell({2, 3});
  // The row band is locked: it goes far above the board and no row header is tinted.
  EXPECT_GT(RowBand().rect().anchor_min().y, 100);
  EXPECT_EQ(Tint(grid->GetRow(3)), Color::White());
  EXPECT_EQ(Tint(grid->GetCol(2)), CrossGrid::highlightColors[2]);
  // Deactivating clears the lock.
  grid->SetHlRegionActive(false, 1);
  EXPECT_EQ(grid->lockHglLine, -1);
}

TEST_F(HighlightTest, RegionBoxSpansTheCellsAndGrowsWhenActive) {
  // The corners come in mixed order: x runs 2 to 6, giving 0.2 to 0.7, and y runs 1 to 3, giving
  // 0.6 to 0.9.
  grid->SetHighlightedRegion({6, 1}, {2, 3});
  EXPECT_EQ(Box().rect().anchor_min(), Vec2(0.2f, 0.6f));
  EXPECT_EQ(Box().rect().anchor_max(), Vec2(0.7f, 0.9f));
  grid->SetHlRegionActive(true);
  Run(0.05);
  const float mid = Box().rect().size_delta().x;
  EXPECT_GT(mid, 6);
  EXPECT_LT(mid, 28);
  Run(0.06);
  // 0.11 s in total have passed, and the growth from 6 to 28 has ended.
  EXPECT_EQ(Box().rect().size_delta(), Vec2(28, 28));
  grid->SetHlRegionActive(false);
  Run(0.11);
  EXPECT_EQ(Box().rect().size_delta(), Vec2(6, 6));
  EXPECT_EQ(ColumnBand().GetComponent<engine::Image>()->color(), CrossGrid::highlightColors[0]);
}

TEST_F(HighlightTest, LoadingAPictureClearsTheHighlight) {
  grid->SetHighlightedCell({1, 1});
  // Column 1's header object is reused on the smaller board, so its old tint would show if loading
  // didn't clear it.
  grid->SetupForData(testing::SquarePicture(5, [](int, int y) { return y == 2; }));
  EXPECT_FALSE(ColumnBand().active_self());
  for (CrossColumn* line : grid->Columns()) EXPECT_EQ(Tint(line), Color::White());
}

}  // namespace
}  // namespace nonogram

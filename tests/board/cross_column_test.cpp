// A line on the board: clue numbers from the solution, its label, the
// satisfied numbers, completion in the lives and the classic mode.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace nonogram {
namespace {

using testing::BoardTest;
using testing::Picture;

class LineTest : public BoardTest {
 protected:
  void SetUp() override {
    // Row 0: clue 1 2; column 0: clue 1 2; row 4 and column 4 empty.
    grid->SetupForData(Picture({"#.##.",
                                ".....",
                                "#....",
                                "#....",
                                "....."}));
  }
  void Mark(int x, int y, CellState s = CellState::Marked) { grid->GetCell(x, y)->ShowState(s); }
};

TEST_F(LineTest, CluesAndLabels) {
  const CrossColumn* row = grid->GetRow(0);
  const CrossColumn* col = grid->GetCol(0);
  EXPECT_EQ(row->indicators, (std::vector<IndicatorState>{{1, false}, {2, false}}));
  EXPECT_EQ(row->text_mp->text(), "1 2");
  EXPECT_EQ(col->text_mp->text(), "1\n2");
  EXPECT_EQ(row->ToString(), "Row:1 2");
  EXPECT_EQ(col->Size(), 5);
  EXPECT_EQ(col->Item(3), grid->GetCell(0, 3));
  EXPECT_EQ(row->Item(3), grid->GetCell(3, 0));
  EXPECT_EQ(row->text_mp->color(), grid->columnColors[2]);
  EXPECT_EQ(grid->GetRow(0)->text_mp->color(), grid->columnColors[2]);
}

TEST_F(LineTest, EmptyLineIsCompleteFromTheStart) {
  CrossColumn* row = grid->GetRow(4);
  EXPECT_TRUE(row->indicators.empty());
  EXPECT_TRUE(row->isComplete);
  EXPECT_EQ(row->text_mp->text(), "");
  EXPECT_EQ(row->text_mp->color(), grid->columnColors[3]);
  EXPECT_EQ(row->Image()->color(), grid->columnColors[1]);
  EXPECT_EQ(row->Image()->sprite().shape.radius, grid->colSprites[1].shape.radius);
  EXPECT_FALSE(grid->GetRow(0)->isComplete);
  EXPECT_EQ(grid->GetRow(0)->Image()->color(), grid->columnColors[0]);
}

TEST_F(LineTest, SatisfiedNumbersAreTintedInTheLabel) {
  CrossColumn* row = grid->GetRow(0);
  Mark(0, 0);
  Mark(1, 0, CellState::Crossed);
  EXPECT_FALSE(row->CompareRowMap());
  EXPECT_EQ(row->GetRowData(), "Ox???");
  EXPECT_EQ(row->text_mp->text(), "<color=#" + engine::ToHexRGBA(grid->columnColors[3]) + ">1</color> 2");
  EXPECT_FALSE(row->isComplete);
}

TEST_F(LineTest, LivesModeCompletionIsFinal) {
  CrossColumn* row = grid->GetRow(0);
  Mark(0, 0);
  Mark(2, 0);
  Mark(3, 0);
  EXPECT_TRUE(row->CompareRowMap());
  EXPECT_TRUE(row->isComplete);
  EXPECT_EQ(row->text_mp->text(), "1 2");
  EXPECT_EQ(row->Image()->color(), grid->columnColors[1]);
  // Later calls change nothing, even when the marks no longer fit.
  Mark(3, 0, CellState::Unchecked);
  EXPECT_FALSE(row->CompareRowMap());
  EXPECT_TRUE(row->isComplete);
  EXPECT_EQ(row->indicators, (std::vector<IndicatorState>{{1, true}, {2, true}}));
}

TEST_F(LineTest, LivesModeCompleteLineKeepsItsText) {
  CrossColumn* row = grid->GetRow(0);
  Mark(0, 0);
  Mark(1, 0, CellState::Crossed);
  row->CompareRowMap();
  const std::string partial = row->text_mp->text();
  Mark(2, 0);
  Mark(3, 0);
  row->CompareRowMap();
  // The complete verdict rebuilds nothing: the text and colour of the last
  // incomplete state stay (the solved wave takes the label to its colour).
  EXPECT_EQ(row->text_mp->text(), partial);
  EXPECT_EQ(row->text_mp->color(), grid->columnColors[2]);
  EXPECT_EQ(row->Image()->color(), grid->columnColors[1]);
  // While the board is (re)loading, labels are rebuilt even when complete.
  grid->RefreshColumns();
  EXPECT_TRUE(row->isComplete);
  EXPECT_EQ(row->text_mp->text(), "1 2");
}

TEST_F(LineTest, HeartlessLinesComeAndGo) {
  grid->SetHeartlessMode(true);
  CrossColumn* col = grid->GetCol(0);
  Mark(0, 0);
  Mark(0, 2);
  Mark(0, 3);
  EXPECT_TRUE(col->CompareRowMap());
  EXPECT_EQ(col->text_mp->text(), "1\n2");
  EXPECT_EQ(col->text_mp->color(), grid->columnColors[3]);
  // A second call on a complete line says nothing new.
  EXPECT_FALSE(col->CompareRowMap());
  EXPECT_TRUE(col->isComplete);
  // An erase makes it incomplete again, and completing it again reports again.
  Mark(0, 3, CellState::Unchecked);
  EXPECT_FALSE(col->CompareRowMap());
  EXPECT_FALSE(col->isComplete);
  EXPECT_EQ(col->text_mp->text(), "<color=#" + engine::ToHexRGBA(grid->columnColors[3]) + ">1</color>\n2");
  EXPECT_EQ(col->text_mp->color(), grid->columnColors[2]);
  EXPECT_EQ(col->Image()->color(), grid->columnColors[0]);
  Mark(0, 3);
  EXPECT_TRUE(col->CompareRowMap());
}

TEST_F(LineTest, RowMapsOfSolutionAndDots) {
  CrossColumn* row = grid->GetRow(0);
  EXPECT_EQ(row->GetRowMap(), (std::vector<int>{1, 2}));
  Mark(1, 0);
  Mark(2, 0);
  Mark(4, 0);
  EXPECT_EQ(row->GetRowMap(true), (std::vector<int>{2, 1}));
}

TEST_F(BoardTest, WideBoardsUseTheirOwnStripSprites) {
  grid->colSprites[2].shape.radius = 1;
  grid->colSprites[3].shape.radius = 2;
  grid->SetupForData(testing::SquarePicture(15, [](int x, int) { return x == 0; }));
  EXPECT_EQ(grid->GetRow(0)->Image()->sprite().shape.radius, 1);  // incomplete
  EXPECT_EQ(grid->GetCol(3)->Image()->sprite().shape.radius, 2);  // empty, so complete
}

}  // namespace
}  // namespace nonogram

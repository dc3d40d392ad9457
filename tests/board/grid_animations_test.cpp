// The board's animations on a virtual clock: the solved wave's colours at
// exact times, automatic crosses, and the ring timing of the colour reveal.
#include <gtest/gtest.h>

#include <cmath>

#include "board_fixture.h"
#include "engine/tween/ease.h"

namespace nonogram {
namespace {

using engine::Color;
using engine::Ease;
using testing::BoardTest;
using testing::SquarePicture;

void ExpectColorNear(const Color& actual, const Color& expected, const char* what) {
  constexpr float kTol = 2e-3f;
  EXPECT_NEAR(actual.r, expected.r, kTol) << what;
  EXPECT_NEAR(actual.g, expected.g, kTol) << what;
  EXPECT_NEAR(actual.b, expected.b, kTol) << what;
  EXPECT_NEAR(actual.a, expected.a, kTol) << what;
}

const Color kFlashDot{0.2f, 0.35f, 0.69f}, kFlashOther{0.94f, 0.96f, 1.f};
const Color kHeaderStart{0.92f, 0.93f, 0.97f}, kHeaderPeak{0.75f, 0.81f, 1.f};

class WaveTest : public BoardTest {
 protected:
  void SetUp() override {
    // Row 0 is filled from x = 0 to 4: clue 5 on a 10-wide row.
    grid->SetupForData(SquarePicture(10, [](int x, int y) { return y == 0 && x < 5; }));
    for (int x = 0; x < 5; ++x) Cell(x, 0)->ShowState(CellState::Marked);
    row = grid->GetRow(0);
    ASSERT_TRUE(row->CompareRowMap());
    // Solved from the cell at x = 0: far = max(10 - 0, 0) = 10.
    grid->AnimateColumnSolved(*row, 0);
    t = 0;
  }
  // Moves the clock to absolute time `at` in one step.
  void At(double at) {
    Step(at - t);
    t = at;
  }
  Color Square(int x) const { return Cell(x, 0)->image->color(); }

  CrossColumn* row = nullptr;
  double t = 0;
};

TEST_F(WaveTest, DotFlashesOutwardAndFadesBackInward) {
  // Cell 2 (a dot): flash from 0.0462 s for 0.0525 s; fade from
  // (10 - 2) × 0.0231 + 0.02625 = 0.21105 s for 0.21 s.
  const Color dot = grid->currColorDot();
  At(0.046);
  ExpectColorNear(Square(2), dot, "before its flash");
  At(0.0462 + 0.02625);
  ExpectColorNear(Square(2), engine::Lerp(dot, kFlashDot, engine::Evaluate(Ease::OutSine, 0.5f)), "mid flash");
  At(0.2);
  ExpectColorNear(Square(2), kFlashDot, "flashed, waiting for the fade");
  At(0.21105 + 0.105);
  ExpectColorNear(Square(2), engine::Lerp(kFlashDot, dot, engine::Evaluate(Ease::InSine, 0.5f)), "mid fade");
  At(0.43);
  ExpectColorNear(Square(2), dot, "at rest");
}

TEST_F(WaveTest, OtherCellsFlashLight) {
  // Cell 6 (unchecked): flash from 0.1386 s; fade from 4 × 0.0231 + 0.02625 = 0.11865 s.
  // The fade starts first; the flash, placed later, takes over when it starts.
  At(0.1386 + 0.0525);
  ExpectColorNear(Square(6), kFlashOther, "flash end");
  At(0.11865 + 0.21 + 0.001);
  ExpectColorNear(Square(6), Color::White(), "fade end");
  EXPECT_EQ(Cell(6, 0)->State(), CellState::Unchecked);  // no automatic crosses in this build
}

TEST_F(WaveTest, HeaderBrightensThenSettles) {
  engine::Image* header = row->Image();
  ExpectColorNear(header->color(), kHeaderStart, "at once");
  ExpectColorNear(row->text_mp->color(), grid->columnColors[2], "label at once");
  // To the peak over 10 × 0.0231 + 0.02625 = 0.25725 s, then white and the
  // label's solved colour over 0.21 s.
  At(0.25725 / 2);
  ExpectColorNear(header->color(), engine::Lerp(kHeaderStart, kHeaderPeak, engine::Evaluate(Ease::OutSine, 0.5f)),
                  "half way up");
  At(0.25725 + 0.105);
  ExpectColorNear(header->color(), engine::Lerp(kHeaderPeak, Color::White(), engine::Evaluate(Ease::InSine, 0.5f)),
                  "half way down");
  ExpectColorNear(row->text_mp->color(),
                  engine::Lerp(grid->columnColors[2], grid->columnColors[3], engine::Evaluate(Ease::InSine, 0.5f)),
                  "label half way");
  At(0.5);
  ExpectColorNear(header->color(), Color::White(), "settled");
  ExpectColorNear(row->text_mp->color(), grid->columnColors[3], "label settled");
}

TEST_F(WaveTest, EveryCellComesToRest) {
  // Cell 9 flashes from 0.2079 s to 0.2604 s, after its fade (0.04935 s to
  // 0.25935 s) has ended; it still rests in its state's colour.
  At(0.2604 - 0.002);
  ExpectColorNear(Square(9), kFlashOther, "mostly flashed");
  At(0.6);
  for (int x = 0; x < 10; ++x) ExpectColorNear(Square(x), x < 5 ? grid->currColorDot() : Color::White(), "rest");
}

TEST_F(WaveTest, LoadingAPictureCompletesTheWave) {
  At(0.1);
  grid->SetupForData(SquarePicture(10, [](int, int) { return false; }));
  for (int x = 0; x < 10; ++x) ExpectColorNear(Square(x), Color::White(), "reset");
  At(0.5);
  for (int x = 0; x < 10; ++x) ExpectColorNear(Square(x), Color::White(), "stays reset");
}

TEST_F(BoardTest, AutomaticCrossesLandWhenTheFlashStarts) {
  grid->SetupForData(SquarePicture(5, [](int x, int y) { return y == 0 && x == 0; }));
  grid->AutoCompleteCrosses = true;
  Cell(0, 0)->ShowState(CellState::Marked);
  grid->AnimateColumnSolved(*grid->GetRow(0), 0);
  Step(0.0231 * 3 - 0.002);  // cell 3's flash starts at 0.0693 s
  EXPECT_EQ(Cell(2, 0)->State(), CellState::Crossed);
  EXPECT_EQ(Cell(3, 0)->State(), CellState::Unchecked);
  Step(0.004);
  EXPECT_EQ(Cell(3, 0)->State(), CellState::Crossed);
  Step(0.5);
  EXPECT_EQ(Cell(0, 0)->State(), CellState::Marked);
  EXPECT_EQ(Cell(4, 0)->State(), CellState::Crossed);
}

TEST_F(BoardTest, SolvedWithoutAnimation) {
  grid->SetupForData(SquarePicture(5, [](int x, int) { return x == 0; }));
  grid->SetColumnSolvedWithoutAnim(*grid->GetCol(0));
  EXPECT_EQ(grid->GetCol(0)->Image()->color(), Color::White());
  EXPECT_EQ(grid->GetCol(0)->text_mp->color(), grid->columnColors[3]);
}

class RevealTest : public BoardTest {
 protected:
  void SetUp() override {
    // A 10 × 10 picture: filled on the diagonal, each cell a colour of its own.
    auto mask = std::make_shared<engine::ImageData>(engine::ImageData::Blank(10, 10, "mask"));
    auto col = std::make_shared<engine::ImageData>(engine::ImageData::Blank(10, 10, "col"));
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        mask->SetPixel(x, y, x == 9 - y ? Color::Black() : Color::White());
        col->SetPixel(x, y, Color{x / 10.f, y / 10.f, 0.5f, 1});
      }
    source = PictureSource{"9.reveal", col, mask};
    picture = PictureData(&source);
    grid->SetupForData(picture);
    Cell(9, 0)->ShowState(CellState::Crossed);
    Cell(0, 0)->ShowState(CellState::Marked);
    ASSERT_TRUE(grid->AnimateShowResult(picture, {0, 0}));
  }
  PictureSource source;
  PictureData picture;
};

TEST_F(RevealTest, RingsStartTenthOfASecondApart) {
  CrossCell* corner = Cell(0, 0);
  CrossCell* far = Cell(9, 9);
  CrossCell* ring3 = Cell(3, 1);
  // The far corner waits 0.9 s and blends for 0.3 s.
  Run(0.301);
  EXPECT_FLOAT_EQ(corner->ColorizeProgress(), 1);
  EXPECT_NEAR(ring3->ColorizeProgress(), 0, 1e-4);
  Run(0.199);  // 0.5 s: ring 3 started at 0.3 s, two thirds through
  EXPECT_NEAR(ring3->ColorizeProgress(), engine::Evaluate(Ease::InSine, 2.f / 3), 2e-3);
  Run(0.395);  // 0.895 s
  EXPECT_NEAR(far->ColorizeProgress(), 0, 1e-6);
  Run(0.155);  // 1.05 s: half way
  EXPECT_NEAR(far->ColorizeProgress(), engine::Evaluate(Ease::InSine, 0.5f), 2e-3);
  Run(0.145);  // 1.195 s: not yet done
  EXPECT_LT(far->ColorizeProgress(), 1);
  Run(0.01);
  EXPECT_FLOAT_EQ(far->ColorizeProgress(), 1);
  EXPECT_EQ(far->image->color(), picture.colors()[99]);
  EXPECT_EQ(far->border->color(), picture.colors()[99]);
  EXPECT_EQ(corner->image->color(), picture.colors()[0]);
}

TEST_F(RevealTest, StartsFromTheCellsLookAndHidesDividersAndCrosses) {
  for (auto* d : grid->dividers) EXPECT_FALSE(d->active_self());
  // Every frame is shown for the reveal; a filled cell starts from its dot
  // colours, an empty one from white and the empty-frame colour.
  CrossCell* filled = Cell(5, 5);
  CrossCell* empty = Cell(9, 0);
  EXPECT_TRUE(empty->border->enabled());
  EXPECT_EQ(filled->image->color(), grid->currColorDot());
  EXPECT_EQ(filled->border->color(), grid->currColorBorder());
  EXPECT_EQ(empty->image->color(), Color::White());
  EXPECT_EQ(empty->border->color(), grid->cellColors[1]);
  // The cross is gone after the first third of the blend.
  empty->SetColorizeProgress(0.2f);
  EXPECT_NEAR(empty->icon->color().a, 0.4f, 1e-5);
  empty->SetColorizeProgress(0.34f);
  EXPECT_FLOAT_EQ(empty->icon->color().a, 0);
}

}  // namespace
}  // namespace nonogram

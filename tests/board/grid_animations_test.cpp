// The board's animations on a virtual clock: the solved wave's colours at
// exact times, automatic crosses, and the ring timing of the colour reveal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/grid_animation_timing.h"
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

using wave::FadeStart;
using wave::FlashStart;
using wave::kFade;
using wave::kFlash;
using wave::kFlashDot;
using wave::kFlashOther;
using wave::kHeaderPeak;
using wave::kHeaderStart;

class WaveTest : public BoardTest {
 protected:
  void SetUp() override {
    // Row 0 is filled from x = 0 to 4: clue 5 on a 10-wide row.
    grid->SetupForData(SquarePicture(10, [](int x, int y) { return y == 0 && x < 5; }));
    for (int x = 0; x < 5; ++x) Cell(x, 0)->ShowState(CellState::Marked);
    row = grid->GetRow(0);
    ASSERT_TRUE(row->CompareRowMap());
    // Solved from the cell at x = 0, so a cell's distance is its x.
    grid->AnimateColumnSolved(*row, 0);
    t = 0;
  }
  // Moves the clock to absolute time `at` in one step.
  void At(double at) {
    Step(at - t);
    t = at;
  }
  Color Square(int x) const { return Cell(x, 0)->image->color(); }

  static constexpr int kFar = 10;  // wave::Far(10, 0)
  CrossColumn* row = nullptr;
  double t = 0;
};

TEST_F(WaveTest, DotFlashesOutwardAndFadesBackInward) {
  // Cell 2 (a dot) flashes before its fade begins.
  const Color dot = grid->currColorDot();
  const double flash = FlashStart(2), fade = FadeStart(kFar, 2);
  ASSERT_LT(flash + kFlash, fade);
  At(flash - 0.0002);
  ExpectColorNear(Square(2), dot, "before its flash");
  At(flash + kFlash / 2);
  ExpectColorNear(Square(2), engine::Lerp(dot, kFlashDot, engine::Evaluate(Ease::OutSine, 0.5f)), "mid flash");
  At((flash + kFlash + fade) / 2);
  ExpectColorNear(Square(2), kFlashDot, "flashed, waiting for the fade");
  At(fade + kFade / 2);
  ExpectColorNear(Square(2), engine::Lerp(kFlashDot, dot, engine::Evaluate(Ease::InSine, 0.5f)), "mid fade");
  At(fade + kFade + 0.001);
  ExpectColorNear(Square(2), dot, "at rest");
}

TEST_F(WaveTest, OtherCellsFlashLight) {
  // Cell 6 (unchecked): the fade starts first; the flash, placed later,
  // takes over when it starts.
  const double flash = FlashStart(6), fade = FadeStart(kFar, 6);
  ASSERT_LT(fade, flash);
  At(flash + kFlash);
  ExpectColorNear(Square(6), kFlashOther, "flash end");
  At(std::max(flash + kFlash, fade + kFade) + 0.001);
  ExpectColorNear(Square(6), Color::White(), "fade end");
  EXPECT_EQ(Cell(6, 0)->State(), CellState::Unchecked);  // no automatic crosses in this build
}

TEST_F(WaveTest, HeaderBrightensThenSettles) {
  engine::Image* header = row->Image();
  ExpectColorNear(header->color(), kHeaderStart, "at once");
  ExpectColorNear(row->text_mp->color(), grid->columnColors[2], "label at once");
  // To the peak until the way back begins at the far end, then white and
  // the label's solved colour over the fade.
  const double peak = wave::HeaderPeak(kFar);
  At(peak / 2);
  ExpectColorNear(header->color(), engine::Lerp(kHeaderStart, kHeaderPeak, engine::Evaluate(Ease::OutSine, 0.5f)),
                  "half way up");
  At(peak + kFade / 2);
  ExpectColorNear(header->color(), engine::Lerp(kHeaderPeak, Color::White(), engine::Evaluate(Ease::InSine, 0.5f)),
                  "half way down");
  ExpectColorNear(row->text_mp->color(),
                  engine::Lerp(grid->columnColors[2], grid->columnColors[3], engine::Evaluate(Ease::InSine, 0.5f)),
                  "label half way");
  At(peak + kFade + 0.001);
  ExpectColorNear(header->color(), Color::White(), "settled");
  ExpectColorNear(row->text_mp->color(), grid->columnColors[3], "label settled");
}

TEST_F(WaveTest, EveryCellComesToRest) {
  // Cell 9's flash ends after its fade has ended; it still rests in its state's colour.
  const double flash_end = FlashStart(9) + kFlash;
  ASSERT_GT(flash_end, FadeStart(kFar, 9) + kFade);
  At(flash_end - 0.002);
  ExpectColorNear(Square(9), kFlashOther, "mostly flashed");
  double all_end = 0;
  for (int d = 0; d <= kFar; ++d) all_end = std::max({all_end, FlashStart(d) + kFlash, FadeStart(kFar, d) + kFade});
  At(all_end + 0.001);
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
  Step(FlashStart(3) - 0.002);  // just before cell 3's flash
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
  // Runs in small frames up to absolute time `at`.
  void RunTo(double at) {
    Run(at - t);
    t = at;
  }
  PictureSource source;
  PictureData picture;
  double t = 0;
};

TEST_F(RevealTest, RingsStartTenthOfASecondApart) {
  CrossCell* corner = Cell(0, 0);
  CrossCell* far = Cell(9, 9);
  CrossCell* ring3 = Cell(3, 1);
  // Ring r starts at r rings' steps and blends for kBlend; the far corner is ring 9.
  const double step = reveal::RingStep(10), blend = reveal::kBlend;
  ASSERT_NEAR(step, 0.1, 1e-6);  // a tenth of a second on a 10-wide board
  RunTo(blend + 0.001);
  EXPECT_FLOAT_EQ(corner->ColorizeProgress(), 1);
  EXPECT_NEAR(ring3->ColorizeProgress(), 0, 1e-4);
  RunTo(3 * step + blend * 2 / 3);
  EXPECT_NEAR(ring3->ColorizeProgress(), engine::Evaluate(Ease::InSine, 2.f / 3), 2e-3);
  RunTo(9 * step - 0.005);
  EXPECT_NEAR(far->ColorizeProgress(), 0, 1e-6);
  RunTo(9 * step + blend / 2);
  EXPECT_NEAR(far->ColorizeProgress(), engine::Evaluate(Ease::InSine, 0.5f), 2e-3);
  RunTo(9 * step + blend - 0.005);
  EXPECT_LT(far->ColorizeProgress(), 1);
  RunTo(9 * step + blend + 0.005);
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

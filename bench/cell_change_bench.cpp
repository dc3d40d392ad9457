// CPU of one cell change on the game screen's 15 x 15 board, as the board's
// input hands a press to the GameController: the gesture rules, the cell's
// new look, both line checks, the sound, the finish test and, when a line is
// solved, the start of its wave. Drawing is not included. The board is the
// first shipped 15 x 15 puzzle, built by the game's own screens.
//
// Each case measures only the change (manual timing); the board is put back
// between iterations, with frames of updates, outside the measurement. With
// `update:1` the measurement also holds the frame of updates that follows the
// change (tweens, layout), still without drawing.
//
// Sections: measuring · lives mode cases · classic mode case.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "game_fixture.h"
#include "session/game_controller.h"

namespace {

using engine::Vec2i;
using nonogram::CellState;
using Clock = std::chrono::steady_clock;

std::unique_ptr<bench::GameFixture> MakeGame(benchmark::State& state, bool classic) {
  std::string error;
  auto f = bench::GameFixture::Create({nonogram::kDifficultyExtra, classic}, &error);
  if (!f) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  if (f->grid().size != Vec2i{15, 15}) {
    state.SkipWithError("the 15x15 difficulty did not give a 15x15 board");
    return nullptr;
  }
  return f;
}

// ---- Measuring ------------------------------------------------------------------

// Runs the benchmark loop: `change` is measured (with the next frame's updates
// when state.range(0) is 1); that frame, `reset` and a frame after it are not.
// The count of iterations is fixed: the unmeasured frames cost far more than
// the change, and a count chosen from the measured time alone would run for minutes.
void Measure(benchmark::State& state, bench::GameFixture& f, const std::function<void()>& change,
             const std::function<void()>& reset) {
  const bool with_update = state.range(0) != 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    change();
    if (with_update) f.Frame();
    const auto t1 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    // The change's frame runs before the board is put back, as it would in the game:
    // graphics the change enabled start in it.
    if (!with_update) f.Frame();
    reset();
    f.Frame();
  }
}

// ---- Lives mode cases -------------------------------------------------------------

// A right dot that completes no line.
void BM_CellChangeDot(benchmark::State& state) {
  auto f = MakeGame(state, false);
  if (!f) return;
  auto c = f->FindCell(true, 2);
  if (!c) return state.SkipWithError("no suitable filled cell");
  Measure(state, *f, [&] { f->Press(*c, 0); }, [&] { f->ForceState(*c, CellState::Unchecked); });
  if (f->Cell(*c).State() != CellState::Unchecked) state.SkipWithError("the board was not put back");
}

// A right cross (secondary button) on an empty cell.
void BM_CellChangeCross(benchmark::State& state) {
  auto f = MakeGame(state, false);
  if (!f) return;
  auto c = f->FindCell(false, 1);
  if (!c) return state.SkipWithError("no suitable empty cell");
  Measure(state, *f, [&] { f->Press(*c, 1); }, [&] { f->ForceState(*c, CellState::Unchecked); });
}

// A dot that solves its row and its column: two line checks that succeed and two waves of 15 cells.
void BM_CellChangeSolvesRowAndColumn(benchmark::State& state) {
  auto f = MakeGame(state, false);
  if (!f) return;
  auto c = f->FindCell(true, 2);
  if (!c) return state.SkipWithError("no suitable filled cell");
  f->PrepareLinesFor(*c);
  bool solved = true;
  Measure(
      state, *f,
      [&] { f->Press(*c, 0); },
      [&] {
        solved = solved && f->grid().GetRow(c->y)->isComplete && f->grid().GetCol(c->x)->isComplete;
        f->ForceState(*c, CellState::Unchecked);
      });
  if (!solved) state.SkipWithError("the dot did not solve its row and column");
}

// A wrong dot: refused, a life lost, the hearts, the mistake's animation set up.
void BM_CellChangeMistake(benchmark::State& state) {
  auto f = MakeGame(state, false);
  if (!f) return;
  auto c = f->FindCell(false, 1);
  if (!c) return state.SkipWithError("no suitable empty cell");
  nonogram::GameController& game = f->game();
  // The animation lasts about 1.5 s; 5 s of frames means it never ends.
  constexpr int kMistakeFramesCap = 300;
  bool refused = true, ended = true;
  Measure(
      state, *f,
      [&] { f->Press(*c, 0); },
      [&] {
        refused = refused && game.IsDrawingDisabled() && game.Lives() == nonogram::GameController::kMaxLives - 1;
        // Lets the mistake end (it shows the answer), then clears the cell and gives the life back.
        for (int frames = 0; game.IsDrawingDisabled() && frames < kMistakeFramesCap; ++frames) f->Frame();
        ended = ended && !game.IsDrawingDisabled();
        f->ForceState(*c, CellState::Unchecked);
      });
  if (!refused) state.SkipWithError("the wrong dot was not taken as a mistake");
  if (!ended) state.SkipWithError("the mistake's animation did not end");
}

// ---- Classic mode case --------------------------------------------------------------

// Without lives a press on a cell's own dot erases it: alternating presses on a
// cell that solves its row and column, so every other change solves two lines
// (and starts their waves) and the next one reopens them.
void BM_CellChangeClassicToggle(benchmark::State& state) {
  auto f = MakeGame(state, true);
  if (!f) return;
  if (!f->grid().HeartlessMode()) return state.SkipWithError("the classic mode is not on");
  auto c = f->FindCell(true, 2);
  if (!c) return state.SkipWithError("no suitable filled cell");
  f->PrepareLinesFor(*c);
  Measure(state, *f, [&] { f->Press(*c, 0); }, [] {});
}

#define CELL_BENCH(fn) \
  BENCHMARK(fn)->ArgName("update")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000)

CELL_BENCH(BM_CellChangeDot);
CELL_BENCH(BM_CellChangeCross);
CELL_BENCH(BM_CellChangeSolvesRowAndColumn);
// Each iteration waits out the mistake's animation (about 1.5 s of frames): fewer iterations.
CELL_BENCH(BM_CellChangeMistake)->Iterations(300);
CELL_BENCH(BM_CellChangeClassicToggle);

}  // namespace

BENCHMARK_MAIN();

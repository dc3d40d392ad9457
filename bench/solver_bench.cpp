// Line solver speed: the line step alone, line logic on line-solvable pictures, the verdict on
// pictures that line logic cannot finish, and the uniqueness proof the content tool runs.
// Pictures are random with a fixed seed, so every run measures the same puzzles.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/images.h"

#include <cstdint>
#include <random>
#include <vector>

#include "solver/line_solver.h"

namespace {

using nonogram::solver::Cell;
using nonogram::solver::Clue;
using nonogram::solver::Clues;
using nonogram::solver::LineSolveResult;

struct Puzzle {
  Clues clues;
  int side = 0;
};

// Random side x side pictures until `count` of them have the wanted line-logic outcome.
std::vector<Puzzle> MakePuzzles(int side, double density, bool line_solvable, size_t count,
                                uint32_t seed) {
  std::mt19937 rng(seed);
  std::bernoulli_distribution coin(density);
  std::vector<Puzzle> puzzles;
  std::vector<bool> filled(static_cast<size_t>(side * side));
  for (int tries = 0; puzzles.size() < count && tries < 1000000; ++tries) {
    for (size_t i = 0; i < filled.size(); ++i) filled[i] = coin(rng);
    Clues clues = nonogram::solver::CluesFromGrid(filled, side, side);
    const bool solved =
        nonogram::solver::SolveByLines(clues, side, side).verdict == LineSolveResult::Verdict::Solved;
    if (solved == line_solvable) puzzles.push_back({std::move(clues), side});
  }
  return puzzles;
}

// Random lines: a random filling gives the clue, and a random share of its cells is revealed,
// like a line part-way through a solve.
struct LineCase {
  Clue clue;
  std::vector<Cell> line;
};

std::vector<LineCase> MakeLines(int length, size_t count, uint32_t seed) {
  std::mt19937 rng(seed);
  std::bernoulli_distribution coin(0.55), reveal(0.3);
  std::vector<LineCase> cases;
  for (size_t c = 0; c < count; ++c) {
    LineCase lc;
    std::vector<bool> filled(static_cast<size_t>(length));
    for (size_t i = 0; i < filled.size(); ++i) filled[i] = coin(rng);
    lc.clue = nonogram::solver::CluesFromGrid(filled, length, 1).rows[0];
    for (bool f : filled) lc.line.push_back(!reveal(rng) ? Cell::Unknown : f ? Cell::Filled : Cell::Empty);
    cases.push_back(std::move(lc));
  }
  return cases;
}

void BM_LineStep(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  const std::vector<LineCase> cases = MakeLines(length, 1024, 7);
  nonogram::solver::LineSolver solver;
  std::vector<Cell> line;
  size_t next = 0;
  for (auto _ : state) {
    const LineCase& lc = cases[next++ % cases.size()];
    line = lc.line;
    benchmark::DoNotOptimize(solver.Solve(lc.clue, line));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineStep)->Arg(15)->Arg(30);

// One iteration solves one puzzle; the report's time per iteration is the time per puzzle.
void SolveEach(benchmark::State& state, const std::vector<Puzzle>& puzzles) {
  if (puzzles.empty()) {
    state.SkipWithError("no puzzle of this kind generated");
    return;
  }
  size_t next = 0;
  int64_t lines = 0;
  for (auto _ : state) {
    const Puzzle& p = puzzles[next++ % puzzles.size()];
    const LineSolveResult result = nonogram::solver::SolveByLines(p.clues, p.side, p.side);
    lines += result.lines_processed;
    benchmark::DoNotOptimize(result.verdict);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["lines_per_puzzle"] =
      static_cast<double>(lines) / static_cast<double>(state.iterations());
  state.counters["puzzles"] = static_cast<double>(puzzles.size());
}

void BM_SolveByLines_LineSolvable(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const double density = static_cast<double>(state.range(1)) / 100.0;
  const std::vector<Puzzle> puzzles = MakePuzzles(side, density, true, 200, 11);
  SolveEach(state, puzzles);
}
BENCHMARK(BM_SolveByLines_LineSolvable)
    ->Args({15, 55})
    ->Args({15, 60})
    ->Args({30, 55})
    ->Args({30, 60})
    ->Unit(benchmark::kMicrosecond);

// Line logic on pictures it cannot finish: how fast the Stuck verdict comes.
void BM_SolveByLines_Stuck(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const std::vector<Puzzle> puzzles = MakePuzzles(side, 0.5, false, 200, 13);
  SolveEach(state, puzzles);
}
BENCHMARK(BM_SolveByLines_Stuck)->Arg(15)->Arg(30)->Unit(benchmark::kMicrosecond);

// Counts solutions (up to two) of each puzzle in turn.
void CountEach(benchmark::State& state, const std::vector<Puzzle>& puzzles) {
  if (puzzles.empty()) {
    state.SkipWithError("no puzzle of this kind generated");
    return;
  }
  size_t next = 0;
  for (auto _ : state) {
    const Puzzle& p = puzzles[next++ % puzzles.size()];
    benchmark::DoNotOptimize(nonogram::solver::CountSolutions(p.clues, p.side, p.side, 2));
  }
  state.SetItemsProcessed(state.iterations());
}

// The uniqueness proof on line-solvable pictures (no guess is needed, so one fixpoint).
void BM_CountSolutions_LineSolvable(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const std::vector<Puzzle> puzzles = MakePuzzles(side, 0.6, true, 200, 17);
  CountEach(state, puzzles);
}
BENCHMARK(BM_CountSolutions_LineSolvable)->Arg(15)->Arg(30)->Unit(benchmark::kMicrosecond);

// The counter where guessing is needed: random pictures line logic cannot finish (nearly all of
// them have several solutions, so this is the time to find a second one).
void BM_CountSolutions_Stuck(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const std::vector<Puzzle> puzzles = MakePuzzles(side, 0.5, false, 40, 19);
  CountEach(state, puzzles);
}
BENCHMARK(BM_CountSolutions_Stuck)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// ---- Every shipped puzzle ---------------------------------------------------
// The content check the test suite runs: each shipped mask proven by line
// logic. Masks are decoded once, outside the timed loop.
namespace shipped {

struct Puzzle {
  nonogram::solver::Clues clues;
  int size = 0;
};

std::vector<Puzzle> LoadShipped() {
  std::vector<Puzzle> out;
  const std::filesystem::path levels = std::filesystem::path(NONOGRAM_BENCH_ASSETS) / "levels";
  for (const char* set : {"5x5", "10x10", "15x15"}) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(levels / set, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.size() < 9 || name.compare(name.size() - 9, 9, "_mask.png") != 0) continue;
      auto img = nonogram::content::LoadImage(entry.path());
      if (!img) continue;
      std::vector<bool> filled(static_cast<size_t>(img->width * img->height));
      for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) filled[static_cast<size_t>(x + y * img->width)] = img->At(x, y).r < 128;
      out.push_back({nonogram::solver::CluesFromGrid(filled, img->width, img->height), img->width});
    }
  }
  return out;
}

void BM_SolveEveryShippedPuzzle(benchmark::State& state) {
  static const std::vector<Puzzle> puzzles = LoadShipped();
  int64_t solved = 0;
  for (auto _ : state)
    for (const Puzzle& p : puzzles) {
      auto r = nonogram::solver::SolveByLines(p.clues, p.size, p.size);
      solved += r.verdict == nonogram::solver::LineSolveResult::Verdict::Solved;
      benchmark::DoNotOptimize(r);
    }
  state.counters["puzzles"] = static_cast<double>(puzzles.size());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(puzzles.size()));
  benchmark::DoNotOptimize(solved);
}
BENCHMARK(BM_SolveEveryShippedPuzzle)->Unit(benchmark::kMillisecond);

}  // namespace shipped

// Clues from pictures, line logic on whole grids and the solution counter on hand-made puzzles.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/grid_propagator.h"
#include "solver/line_solver.h"

namespace nonogram::solver {
namespace {

using Verdict = LineSolveResult::Verdict;

// A picture drawn as text rows, '#' filled.
struct Drawing {
  std::vector<bool> filled;
  int width = 0, height = 0;
};

Drawing Draw(const std::vector<std::string>& rows) {
  Drawing d;
  d.height = static_cast<int>(rows.size());
  d.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  for (const std::string& row : rows) {
    for (char c : row) d.filled.push_back(c == '#');
  }
  return d;
}

std::vector<Cell> CellsOf(const Drawing& d) {
  std::vector<Cell> cells;
  for (bool f : d.filled) cells.push_back(f ? Cell::Filled : Cell::Empty);
  return cells;
}

// Rows of '#', '.' and '?' for readable failures.
std::string Show(const std::vector<Cell>& cells, int width) {
  std::string text;
  for (size_t i = 0; i < cells.size(); ++i) {
    text += cells[i] == Cell::Filled ? '#' : cells[i] == Cell::Empty ? '.' : '?';
    if ((i + 1) % static_cast<size_t>(width) == 0) text += '\n';
  }
  return text;
}

TEST(CluesFromGrid, RunsOfRowsAndColumns) {
  const Drawing d = Draw({
      "##.#",
      "....",
      "####",
  });
  const Clues clues = CluesFromGrid(d.filled, d.width, d.height);
  EXPECT_EQ(clues.rows, (std::vector<Clue>{{2, 1}, {}, {4}}));
  EXPECT_EQ(clues.cols, (std::vector<Clue>{{1, 1}, {1, 1}, {1}, {1, 1}}));
}

TEST(CluesFromGrid, RejectsAPictureOfTheWrongSize) {
  EXPECT_THROW(CluesFromGrid(std::vector<bool>(5), 2, 3), std::invalid_argument);
  EXPECT_THROW(CluesFromGrid(std::vector<bool>(0), -1, 0), std::invalid_argument);
}

TEST(SolveByLines, SolvesALineSolvablePictureToItself) {
  const Drawing d = Draw({
      "..#..",
      ".###.",
      "#####",
      "..#..",
      ".#.#.",
  });
  const LineSolveResult result = SolveByLines(CluesFromGrid(d.filled, d.width, d.height), d.width, d.height);
  EXPECT_EQ(result.verdict, Verdict::Solved);
  EXPECT_EQ(Show(result.cells, d.width), Show(CellsOf(d), d.width));
  EXPECT_GE(result.lines_processed, d.width + d.height);
}

// Effort is one step per line when the first pass settles everything: emptying a row changes
// every column, but the columns are still waiting on the list and are not queued twice.
TEST(SolveByLines, AnEmptyPictureTakesOneStepPerLine) {
  const Clues clues{std::vector<Clue>(6), std::vector<Clue>(9)};
  const LineSolveResult result = SolveByLines(clues, 9, 6);
  EXPECT_EQ(result.verdict, Verdict::Solved);
  EXPECT_EQ(result.cells, std::vector<Cell>(54, Cell::Empty));
  EXPECT_EQ(result.lines_processed, 15);
}

// A unique picture that needs a guess: line logic alone stops with cells undecided, but those it
// did decide agree with the picture and the counter still proves there is one solution.
TEST(SolveByLines, UniqueButNotLineSolvableGetsStuck) {
  const Drawing d = Draw({
      "#..#",
      "#...",
      ".##.",
      "....",
  });
  const Clues clues = CluesFromGrid(d.filled, d.width, d.height);
  const LineSolveResult result = SolveByLines(clues, d.width, d.height);
  EXPECT_EQ(result.verdict, Verdict::Stuck);
  int open = 0;
  for (size_t i = 0; i < result.cells.size(); ++i) {
    if (result.cells[i] == Cell::Unknown) {
      ++open;
    } else {
      EXPECT_EQ(result.cells[i] == Cell::Filled, d.filled[i]) << i;
    }
  }
  EXPECT_GT(open, 0);
  EXPECT_EQ(CountSolutions(clues, d.width, d.height), 1);
}

TEST(SolveByLines, InconsistentCluesContradict) {
  struct Case {
    const char* name;
    Clues clues;
    int width, height;
  };
  const Case cases[] = {
      // Each line fits on its own; only the crossing cells show the conflict.
      {"equal totals, crossing conflict", {{{1, 1}, {}}, {{2}, {}, {}}}, 3, 2},
      {"rows ask for more filled cells than columns", {{{1}, {1}}, {{1}, {}}}, 2, 2},
      {"a row clue too long for the width", {{{3}, {}}, {{1}, {1}}}, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SolveByLines(c.clues, c.width, c.height).verdict, Verdict::Contradiction) << c.name;
    EXPECT_EQ(CountSolutions(c.clues, c.width, c.height), 0) << c.name;
  }
}

TEST(SolveByLines, RejectsClueCountsThatDoNotMatchTheSize) {
  const Clues clues{{{1}, {1}}, {{1}, {1}}};
  EXPECT_THROW(SolveByLines(clues, 3, 2), std::invalid_argument);
  EXPECT_THROW(SolveByLines(clues, 2, 3), std::invalid_argument);
  EXPECT_THROW(CountSolutions(clues, 2, 3), std::invalid_argument);
}

TEST(SolveByLines, AGridWithNoCellsIsSolved) {
  EXPECT_EQ(SolveByLines(Clues{}, 0, 0).verdict, Verdict::Solved);
  EXPECT_EQ(CountSolutions(Clues{}, 0, 0), 1);
  // Rows of no cells can still ask for a run.
  EXPECT_EQ(SolveByLines(Clues{{{1}}, {}}, 0, 1).verdict, Verdict::Contradiction);
}

// n x n with a single 1 in every line has one solution per permutation: n!.
TEST(CountSolutions, CountsExactlyAndStopsAtTheLimit) {
  const Clues five{std::vector<Clue>(5, Clue{1}), std::vector<Clue>(5, Clue{1})};
  EXPECT_EQ(CountSolutions(five, 5, 5, 1000), 120);
  EXPECT_EQ(CountSolutions(five, 5, 5, 7), 7);
  EXPECT_EQ(CountSolutions(five, 5, 5), 2);
  EXPECT_EQ(CountSolutions(five, 5, 5, 1), 1);
  EXPECT_EQ(CountSolutions(five, 5, 5, 0), 0);
  EXPECT_EQ(SolveByLines(five, 5, 5).verdict, Verdict::Stuck);
}

// Seeded random pictures of several shapes, including non-square ones that would expose a row and
// column mix-up: line logic is sound, Solved means the picture itself, and the counter finds it.
TEST(SolveByLines, RandomPicturesAreSolvedSoundly) {
  struct Shape {
    int width, height;
    double density;
  };
  // 70 x 12 is wider than a machine word, so its rows take the cell path.
  const Shape shapes[] = {{10, 10, 0.55}, {7, 13, 0.6}, {20, 15, 0.65}, {30, 30, 0.6}, {70, 12, 0.7}};
  std::mt19937 rng(20240601);
  int solved = 0;
  for (const Shape& shape : shapes) {
    std::bernoulli_distribution coin(shape.density);
    for (int round = 0; round < 40; ++round) {
      Drawing d;
      d.width = shape.width;
      d.height = shape.height;
      for (int i = 0; i < d.width * d.height; ++i) d.filled.push_back(coin(rng));
      const Clues clues = CluesFromGrid(d.filled, d.width, d.height);
      const LineSolveResult result = SolveByLines(clues, d.width, d.height);
      ASSERT_NE(result.verdict, Verdict::Contradiction);
      for (size_t i = 0; i < d.filled.size(); ++i) {
        if (result.cells[i] == Cell::Unknown) continue;
        ASSERT_EQ(result.cells[i] == Cell::Filled, d.filled[i]);
      }
      if (result.verdict == Verdict::Solved) {
        ++solved;
        EXPECT_EQ(CountSolutions(clues, d.width, d.height), 1);
      } else if (d.width * d.height <= 100) {
        EXPECT_GE(CountSolutions(clues, d.width, d.height), 1);
      }
    }
  }
  EXPECT_GT(solved, 0);
}

// After a guess both of the guessed cell's lines must be taken up again. In 3 x 3 with a single 1
// per line, a guessed cell rules out the rest of its row and of its column and nothing else, so a
// line left out shows as cells still open. Both paths, and a guess off the diagonal, so that a row
// and a column index mixed up would pick the wrong line.
TEST(GridPropagator, AGuessTakesUpItsRowAndItsColumn) {
  const Clues clues{std::vector<Clue>(3, Clue{1}), std::vector<Clue>(3, Clue{1})};
  struct Case {
    int guess;
    const char* after;
  };
  const Case cases[] = {
      {1, ".#.\n?.?\n?.?\n"},
      {3, ".??\n#..\n.??\n"},
      {5, "??.\n..#\n??.\n"},
  };
  for (GridPropagator::Path path : {GridPropagator::Path::Auto, GridPropagator::Path::Cells}) {
    GridPropagator propagator(clues, 3, 3, path);
    for (const Case& c : cases) {
      std::vector<Cell> cells(9, Cell::Unknown);
      int64_t effort = 0;
      ASSERT_EQ(propagator.Run(cells, effort), Verdict::Stuck);
      cells[static_cast<size_t>(c.guess)] = Cell::Filled;
      EXPECT_EQ(propagator.RunFrom(cells, c.guess, effort), Verdict::Stuck);
      EXPECT_EQ(Show(cells, 3), c.after) << "guess " << c.guess;
      EXPECT_EQ(propagator.OpenCells(), 4);
    }
  }
}

// The grid kept as masks and the grid kept as cells run the same worklist, so they must agree on
// everything, effort included, also when a foreign row clue makes the puzzle contradict.
TEST(GridPropagator, MaskAndCellPathsAgree) {
  std::mt19937 rng(777);
  std::bernoulli_distribution coin(0.6);
  int contradictions = 0, stuck = 0;
  for (int round = 0; round < 300; ++round) {
    const int width = 3 + static_cast<int>(rng() % 25), height = 3 + static_cast<int>(rng() % 25);
    std::vector<bool> picture(static_cast<size_t>(width * height)), other(picture.size());
    for (size_t i = 0; i < picture.size(); ++i) {
      picture[i] = coin(rng);
      other[i] = coin(rng);
    }
    Clues clues = CluesFromGrid(picture, width, height);
    if (round % 3 == 0) clues.rows[0] = CluesFromGrid(other, width, height).rows[0];

    GridPropagator masks(clues, width, height);
    GridPropagator cells(clues, width, height, GridPropagator::Path::Cells);
    std::vector<Cell> by_masks(picture.size(), Cell::Unknown), by_cells = by_masks;
    int64_t effort_masks = 0, effort_cells = 0;
    const auto verdict = masks.Run(by_masks, effort_masks);
    ASSERT_EQ(verdict, cells.Run(by_cells, effort_cells)) << round;
    ASSERT_EQ(effort_masks, effort_cells) << round;
    if (verdict == Verdict::Contradiction) {
      ++contradictions;
      continue;
    }
    ASSERT_EQ(Show(by_masks, width), Show(by_cells, width)) << round;
    if (verdict != Verdict::Stuck) continue;
    ++stuck;
    // A guess on the first open cell, as the counter makes it, must also run the same way.
    int open = 0;
    while (by_masks[static_cast<size_t>(open)] != Cell::Unknown) ++open;
    by_masks[static_cast<size_t>(open)] = by_cells[static_cast<size_t>(open)] = Cell::Filled;
    const auto after_guess = masks.RunFrom(by_masks, open, effort_masks);
    ASSERT_EQ(after_guess, cells.RunFrom(by_cells, open, effort_cells)) << round;
    ASSERT_EQ(effort_masks, effort_cells) << round;
    if (after_guess != Verdict::Contradiction) {
      ASSERT_EQ(Show(by_masks, width), Show(by_cells, width)) << round;
    }
  }
  EXPECT_GT(contradictions, 10);
  EXPECT_GT(stuck, 10);
}

}  // namespace
}  // namespace nonogram::solver

// Counting solutions: depth-first guessing on one undecided cell at a time, with line logic run
// to a fixpoint after every guess so most wrong guesses die at once.
#include <utility>
#include <vector>

#include "solver/grid_propagator.h"

namespace nonogram::solver {
namespace {

// A state waiting on the stack: the grid and the cell just guessed in it (-1 for the start).
struct Branch {
  std::vector<Cell> cells;
  int guessed = -1;
};

// The undecided cell whose row and column have the fewest undecided cells together: its lines are
// the closest to being settled, so a guess there propagates furthest.
int PickGuess(const std::vector<Cell>& cells, int width, int height, std::vector<int>& row_open,
              std::vector<int>& col_open) {
  row_open.assign(static_cast<size_t>(height), 0);
  col_open.assign(static_cast<size_t>(width), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (cells[static_cast<size_t>(x + y * width)] != Cell::Unknown) continue;
      ++row_open[static_cast<size_t>(y)];
      ++col_open[static_cast<size_t>(x)];
    }
  }
  int best = -1, best_open = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int cell = x + y * width;
      if (cells[static_cast<size_t>(cell)] != Cell::Unknown) continue;
      const int open = row_open[static_cast<size_t>(y)] + col_open[static_cast<size_t>(x)];
      if (best < 0 || open < best_open) {
        best = cell;
        best_open = open;
      }
    }
  }
  return best;
}

}  // namespace

int CountSolutions(const Clues& clues, int width, int height, int limit) {
  GridPropagator propagator(clues, width, height);
  if (limit < 1) return 0;
  std::vector<int> row_open, col_open;
  std::vector<Branch> stack;
  stack.push_back(
      {std::vector<Cell>(static_cast<size_t>(width) * static_cast<size_t>(height), Cell::Unknown),
       -1});
  int found = 0;
  int64_t lines_processed = 0;
  while (!stack.empty()) {
    Branch branch = std::move(stack.back());
    stack.pop_back();
    const GridPropagator::Verdict verdict =
        branch.guessed < 0 ? propagator.Run(branch.cells, lines_processed)
                           : propagator.RunFrom(branch.cells, branch.guessed, lines_processed);
    if (verdict == GridPropagator::Verdict::Contradiction) continue;
    if (verdict == GridPropagator::Verdict::Solved) {
      if (++found >= limit) return found;
      continue;
    }
    const int guess = PickGuess(branch.cells, width, height, row_open, col_open);
    Branch empty{branch.cells, guess};
    empty.cells[static_cast<size_t>(guess)] = Cell::Empty;
    branch.cells[static_cast<size_t>(guess)] = Cell::Filled;
    branch.guessed = guess;
    stack.push_back(std::move(empty));
    stack.push_back(std::move(branch));
  }
  return found;
}

}  // namespace nonogram::solver

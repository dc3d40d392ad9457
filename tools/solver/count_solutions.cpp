// Counting solutions: depth-first guessing, one undecided cell at a time, with line logic run to a
// fixpoint at every node and then probing: each open cell is tried both ways, and a value that
// line logic refutes fixes the cell to the other one. What probing cannot settle is guessed on the
// cell whose two values decide the most cells between them, so both branches start well narrowed.
// Probing costs a few line fixpoints per open cell but cuts the tree of random 20 x 20 to 30 x 30
// puzzles from seconds to milliseconds; puzzles line logic solves never reach it.
#include <utility>
#include <vector>

#include "solver/grid_propagator.h"

namespace nonogram::solver {
namespace {

using Verdict = GridPropagator::Verdict;

class Search {
 public:
  explicit Search(GridPropagator& propagator) : propagator_(propagator) {}

  // Probes `cells` (already at the line fixpoint) until no probe settles a cell. Stuck leaves the
  // two branches of the chosen guess, each at its own fixpoint, in `filled` and `emptied`.
  Verdict Probe(std::vector<Cell>& cells, std::vector<Cell>& filled, std::vector<Cell>& emptied) {
    for (;;) {
      int64_t open = 0;
      for (Cell c : cells) open += c == Cell::Unknown ? 1 : 0;
      if (open == 0) return Verdict::Solved;
      bool settled_some = false;
      int64_t best = -1;
      for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] != Cell::Unknown) continue;
        const int64_t open_if_filled = Try(cells, i, Cell::Filled, try_filled_);
        const int64_t open_if_empty = Try(cells, i, Cell::Empty, try_emptied_);
        if (open_if_filled < 0 && open_if_empty < 0) return Verdict::Contradiction;
        if (open_if_filled < 0 || open_if_empty < 0) {
          cells.swap(open_if_filled < 0 ? try_emptied_ : try_filled_);
          settled_some = true;
          continue;
        }
        // A pass that settled a cell is run again, so only a clean pass picks the guess.
        if (settled_some) continue;
        const int64_t score = (open - open_if_filled) * (open - open_if_empty);
        if (score > best) {
          best = score;
          filled.swap(try_filled_);
          emptied.swap(try_emptied_);
        }
      }
      if (!settled_some) return Verdict::Stuck;
    }
  }

 private:
  // `cells` with cell i set to `value`, at its line fixpoint, in `out`; the open cells left, or -1
  // when line logic refutes the value.
  int64_t Try(const std::vector<Cell>& cells, size_t i, Cell value, std::vector<Cell>& out) {
    out = cells;
    out[i] = value;
    if (propagator_.RunFrom(out, static_cast<int>(i), effort_) == Verdict::Contradiction) return -1;
    return propagator_.OpenCells();
  }

  GridPropagator& propagator_;
  int64_t effort_ = 0;
  std::vector<Cell> try_filled_, try_emptied_;
};

}  // namespace

std::vector<std::vector<Cell>> FindSolutions(const Clues& clues, int width, int height, int limit) {
  GridPropagator propagator(clues, width, height);
  std::vector<std::vector<Cell>> found;
  if (limit < 1) return found;
  std::vector<Cell> start(static_cast<size_t>(width) * static_cast<size_t>(height), Cell::Unknown);
  int64_t effort = 0;
  if (propagator.Run(start, effort) == Verdict::Contradiction) return found;

  Search search(propagator);
  std::vector<std::vector<Cell>> stack;  // states at their line fixpoint, not yet probed
  stack.push_back(std::move(start));
  while (!stack.empty()) {
    std::vector<Cell> cells = std::move(stack.back());
    stack.pop_back();
    std::vector<Cell> filled, emptied;
    const Verdict verdict = search.Probe(cells, filled, emptied);
    if (verdict == Verdict::Contradiction) continue;
    if (verdict == Verdict::Solved) {
      found.push_back(std::move(cells));
      if (static_cast<int>(found.size()) >= limit) return found;
      continue;
    }
    stack.push_back(std::move(emptied));
    stack.push_back(std::move(filled));
  }
  return found;
}

int CountSolutions(const Clues& clues, int width, int height, int limit) {
  return static_cast<int>(FindSolutions(clues, width, height, limit).size());
}

}  // namespace nonogram::solver

// Line logic over a whole grid: a first-in first-out worklist of lines, a line going back on the
// list whenever one of its cells changes, until no line changes. Shared by SolveByLines and by the
// solution counter, which runs it again after every guess. Grids whose sides fit a machine word
// are kept as row and column masks while running, so no line is converted to cells and back.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/line_solver.h"

namespace nonogram::solver {

// Runs line steps on a grid to a fixpoint, reusing its buffers from run to run.
class GridPropagator {
 public:
  using Verdict = LineSolveResult::Verdict;

  // How the grid is held while running. Both give the same cells, verdict and effort.
  enum class Path {
    Auto,   // masks when both sides fit a word, else cells
    Cells,  // cells for any size
  };

  // Keeps a reference to `clues`, which must outlive the propagator. Throws std::invalid_argument
  // when the clue counts do not match the size.
  GridPropagator(const Clues& clues, int width, int height, Path path = Path::Auto);

  // Every line once, then the lines whose cells changed, until none did.
  Verdict Run(std::vector<Cell>& cells, int64_t& lines_processed);

  // Like Run, but starts from the row and the column of one cell (the rest is at a fixpoint).
  Verdict RunFrom(std::vector<Cell>& cells, int cell, int64_t& lines_processed);

  // Cells the last run left Unknown (meaningless after a contradiction).
  int64_t OpenCells() const { return open_; }

  // Grid width in cells.
  int Width() const { return width_; }
  // Grid height in cells.
  int Height() const { return height_; }

 private:
  void Push(int line);
  Verdict Drain(std::vector<Cell>& cells, int64_t& lines_processed);
  Verdict DrainCells(std::vector<Cell>& cells, int64_t& lines_processed);
  Verdict DrainMasks(std::vector<Cell>& cells, int64_t& lines_processed);
  int Pop();
  void ClearQueue();

  const Clues& clues_;
  int width_, height_;
  bool totals_differ_ = false;  // rows and columns ask for different numbers of filled cells
  bool use_masks_ = false;
  int64_t open_ = 0;
  LineSolver line_solver_;
  std::vector<int> queue_;      // ring buffer; a line is on it at most once
  std::vector<uint8_t> queued_;
  size_t head_ = 0, size_ = 0;
  std::vector<Cell> line_, before_;
  // Bit x of row_empty_[y] (bit y of col_empty_[x]): cell (x, y) can be empty; likewise filled.
  std::vector<uint64_t> row_empty_, row_fill_, col_empty_, col_fill_;
};

}  // namespace nonogram::solver

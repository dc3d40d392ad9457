// The grid fixpoint and SolveByLines. Lines are numbered rows first (0..height-1), then columns
// (height..height+width-1).
#include "solver/grid_propagator.h"

#include <stdexcept>

namespace nonogram::solver {
namespace {

int64_t FilledTotal(const std::vector<Clue>& lines) {
  int64_t total = 0;
  for (const Clue& clue : lines) {
    for (int b : clue) total += b;
  }
  return total;
}

}  // namespace

GridPropagator::GridPropagator(const Clues& clues, int width, int height)
    : clues_(clues), width_(width), height_(height) {
  if (width < 0 || height < 0) throw std::invalid_argument("solver: negative grid size");
  if (clues.rows.size() != static_cast<size_t>(height) ||
      clues.cols.size() != static_cast<size_t>(width)) {
    throw std::invalid_argument("solver: clue count does not match the grid size");
  }
  // A global count no single line sees; it settles such clue sets before any work.
  totals_differ_ = FilledTotal(clues.rows) != FilledTotal(clues.cols);
  const size_t lines = static_cast<size_t>(width) + static_cast<size_t>(height);
  queue_.resize(lines);
  queued_.assign(lines, 0);
  const size_t longest = static_cast<size_t>(width > height ? width : height);
  line_.resize(longest);
  before_.resize(longest);
}

void GridPropagator::Push(int line) {
  if (queued_[static_cast<size_t>(line)]) return;
  queued_[static_cast<size_t>(line)] = 1;
  queue_[(head_ + size_) % queue_.size()] = line;
  ++size_;
}

GridPropagator::Verdict GridPropagator::Run(std::vector<Cell>& cells, int64_t& lines_processed) {
  for (int line = 0; line < height_ + width_; ++line) Push(line);
  return Drain(cells, lines_processed);
}

GridPropagator::Verdict GridPropagator::RunFrom(std::vector<Cell>& cells, int cell,
                                                int64_t& lines_processed) {
  Push(cell / width_);
  Push(height_ + cell % width_);
  return Drain(cells, lines_processed);
}

GridPropagator::Verdict GridPropagator::Drain(std::vector<Cell>& cells, int64_t& lines_processed) {
  if (cells.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
    throw std::invalid_argument("solver: cell count does not match the grid size");
  }
  auto clear_queue = [&] {
    for (; size_ > 0; --size_, head_ = (head_ + 1) % queue_.size()) {
      queued_[static_cast<size_t>(queue_[head_])] = 0;
    }
    head_ = 0;
  };
  if (totals_differ_) {
    clear_queue();
    return Verdict::Contradiction;
  }

  int64_t open = 0;
  for (Cell c : cells) open += c == Cell::Unknown ? 1 : 0;
  Cell* const grid = cells.data();
  while (size_ > 0) {
    const int line = queue_[head_];
    head_ = (head_ + 1) % queue_.size();
    --size_;
    queued_[static_cast<size_t>(line)] = 0;
    ++lines_processed;

    const bool is_row = line < height_;
    const int index = is_row ? line : line - height_;
    const int length = is_row ? width_ : height_;
    // Row y is cells y*width .. y*width+width-1; column x is x, x+width, x+2*width, ...
    const int first = is_row ? index * width_ : index;
    const int step = is_row ? 1 : width_;
    const Clue& clue = is_row ? clues_.rows[static_cast<size_t>(index)]
                              : clues_.cols[static_cast<size_t>(index)];
    for (int i = 0; i < length; ++i) line_[static_cast<size_t>(i)] = grid[first + i * step];
    for (int i = 0; i < length; ++i) before_[static_cast<size_t>(i)] = line_[static_cast<size_t>(i)];
    const std::span<Cell> view(line_.data(), static_cast<size_t>(length));
    if (!line_solver_.Solve(clue, view)) {
      clear_queue();
      return Verdict::Contradiction;
    }
    for (int i = 0; i < length; ++i) {
      const Cell now = line_[static_cast<size_t>(i)];
      if (now == before_[static_cast<size_t>(i)]) continue;
      grid[first + i * step] = now;
      --open;
      Push(is_row ? height_ + i : i);
    }
  }
  head_ = 0;
  return open == 0 ? Verdict::Solved : Verdict::Stuck;
}

LineSolveResult SolveByLines(const Clues& clues, int width, int height) {
  GridPropagator propagator(clues, width, height);
  LineSolveResult result{LineSolveResult::Verdict::Stuck,
                         std::vector<Cell>(static_cast<size_t>(width) * static_cast<size_t>(height),
                                           Cell::Unknown),
                         0};
  result.verdict = propagator.Run(result.cells, result.lines_processed);
  return result;
}

}  // namespace nonogram::solver

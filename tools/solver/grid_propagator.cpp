// The grid fixpoint and SolveByLines. Lines are numbered rows first (0..height-1), then columns
// (height..height+width-1).
//
// Sections: set-up · the worklist · the cell path · the mask path · SolveByLines.
#include "solver/grid_propagator.h"

#include <bit>
#include <stdexcept>

#include "solver/line_bits.h"

namespace nonogram::solver {
namespace {

// Sums every run of the given lines. Rows and columns describe the same filled cells, so their
// totals must agree: rows {1},{1} with columns {2},{1} give 2 against 3, which no picture can
// satisfy.
int64_t FilledTotal(const std::vector<Clue>& lines) {
  int64_t total = 0;
  for (const Clue& clue : lines) {
    for (int b : clue) total += b;
  }
  return total;
}

}  // namespace

// ---- Set-up ------------------------------------------------------------------------------------

GridPropagator::GridPropagator(const Clues& clues, int width, int height, Path path)
    : clues_(clues), width_(width), height_(height) {
  // Tested before the casts to size_t below, which would turn a negative side into a huge count.
  if (width < 0 || height < 0) throw std::invalid_argument("solver: negative grid size");
  if (clues.rows.size() != static_cast<size_t>(height) ||
      clues.cols.size() != static_cast<size_t>(width)) {
    throw std::invalid_argument("solver: clue count does not match the grid size");
  }
  // A global count no single line sees; it settles such clue sets before any work.
  totals_differ_ = FilledTotal(clues.rows) != FilledTotal(clues.cols);
  // Both sides must fit, because a row mask needs `width` bits and a column mask needs `height`
  // bits.
  use_masks_ = path == Path::Auto && width <= kMaxWordLine && height <= kMaxWordLine;
  const size_t lines = static_cast<size_t>(width) + static_cast<size_t>(height);
  // One slot per line is enough: `queued_` keeps a line from being listed twice, so the ring
  // cannot overflow.
  queue_.resize(lines);
  queued_.assign(lines, 0);
  if (use_masks_) {
    row_empty_.resize(static_cast<size_t>(height));
    row_fill_.resize(static_cast<size_t>(height));
    col_empty_.resize(static_cast<size_t>(width));
    col_fill_.resize(static_cast<size_t>(width));
  } else {
    // The same two buffers serve rows and columns, so they take the longer side: 8 cells for a 5 x
    // 8 grid.
    const size_t longest = static_cast<size_t>(width > height ? width : height);
    line_.resize(longest);
    before_.resize(longest);
  }
}

GridPropagator::Verdict GridPropagator::Run(std::vector<Cell>& cells, int64_t& lines_processed) {
  // `lines_processed` is added to, never reset, so a caller can total the effort of several runs.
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
    // Run and RunFrom have already queued lines by now. Left in place, they would be processed by
    // the next run, so each early exit empties the list.
    ClearQueue();
    throw std::invalid_argument("solver: cell count does not match the grid size");
  }
  if (totals_differ_) {
    ClearQueue();
    return Verdict::Contradiction;
  }
  return use_masks_ ? DrainMasks(cells, lines_processed) : DrainCells(cells, lines_processed);
}

// ---- The worklist ------------------------------------------------------------------------------

void GridPropagator::Push(int line) {
  // A line already waiting needs no second entry, since it reads the latest cells when its turn
  // comes.
  if (queued_[static_cast<size_t>(line)]) return;
  queued_[static_cast<size_t>(line)] = 1;
  // The index wraps round: with 9 slots, head 7 and 3 lines waiting, the new line goes into slot
  // 1.
  queue_[(head_ + size_) % queue_.size()] = line;
  ++size_;
}

int GridPropagator::Pop() {
  const int line = queue_[head_];
  head_ = (head_ + 1) % queue_.size();
  --size_;
  // Clearing the flag lets the line be queued again as soon as a crossing line changes one of its
  // cells.
  queued_[static_cast<size_t>(line)] = 0;
  return line;
}

// Lines are popped one by one so that their `queued_` flags are cleared too; a flag left set would
// make Push ignore that line in later runs.
void GridPropagator::ClearQueue() {
  while (size_ > 0) Pop();
  head_ = 0;
}

// ---- The cell path -----------------------------------------------------------------------------

GridPropagator::Verdict GridPropagator::DrainCells(std::vector<Cell>& cells,
                                                   int64_t& lines_processed) {
  int64_t open = 0;
  for (Cell c : cells) open += c == Cell::Unknown ? 1 : 0;
  Cell* const grid = cells.data();
  while (size_ > 0) {
    const int line = Pop();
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
    // Solve rewrites `line_` in place, so the old values are kept to tell which cells it changed.
    for (int i = 0; i < length; ++i) before_[static_cast<size_t>(i)] = line_[static_cast<size_t>(i)];
    if (!line_solver_.Solve(clue, std::span<Cell>(line_.data(), static_cast<size_t>(length)))) {
      // The grid keeps what earlier lines decided, and `open_` is not updated.
      ClearQueue();
      return Verdict::Contradiction;
    }
    for (int i = 0; i < length; ++i) {
      const Cell now = line_[static_cast<size_t>(i)];
      if (now == before_[static_cast<size_t>(i)]) continue;
      grid[first + i * step] = now;
      // The count relies on each change turning an Unknown cell into a decided one.
      --open;
      // Cell i of a row lies in column i, which is line height + i; cell i of a column lies in row
      // i.
      Push(is_row ? height_ + i : i);
    }
  }
  head_ = 0;
  open_ = open;
  return open == 0 ? Verdict::Solved : Verdict::Stuck;
}

// ---- The mask path -----------------------------------------------------------------------------

GridPropagator::Verdict GridPropagator::DrainMasks(std::vector<Cell>& cells,
                                                   int64_t& lines_processed) {
  const int w = width_, h = height_;
  for (auto* masks : {&row_empty_, &row_fill_, &col_empty_, &col_fill_}) {
    for (uint64_t& m : *masks) m = 0;
  }
  int64_t open = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Cell c = cells[static_cast<size_t>(x + y * w)];
      // An Unknown cell sets both bits, a decided cell only its own. Each cell is stored twice, in
      // its row's masks and in its column's, and the two copies must stay in step.
      const uint64_t can_empty = c != Cell::Filled ? 1 : 0, can_fill = c != Cell::Empty ? 1 : 0;
      row_empty_[static_cast<size_t>(y)] |= can_empty << x;
      row_fill_[static_cast<size_t>(y)] |= can_fill << x;
      col_empty_[static_cast<size_t>(x)] |= can_empty << y;
      col_fill_[static_cast<size_t>(x)] |= can_fill << y;
      open += c == Cell::Unknown ? 1 : 0;
    }
  }

  Verdict verdict = Verdict::Stuck;
  while (size_ > 0) {
    const int line = Pop();
    ++lines_processed;
    const bool is_row = line < h;
    const size_t index = static_cast<size_t>(is_row ? line : line - h);
    uint64_t& own_empty = is_row ? row_empty_[index] : col_empty_[index];
    uint64_t& own_fill = is_row ? row_fill_[index] : col_fill_[index];
    std::vector<uint64_t>& cross_empty = is_row ? col_empty_ : row_empty_;
    std::vector<uint64_t>& cross_fill = is_row ? col_fill_ : row_fill_;
    const Clue& clue = is_row ? clues_.rows[index] : clues_.cols[index];
    // `own_empty` and `own_fill` are references that the line step narrows in place, so the old
    // masks are needed to find the changes.
    const uint64_t was_empty = own_empty, was_fill = own_fill;
    if (!SolveLineBits(clue, is_row ? w : h, own_empty, own_fill)) {
      ClearQueue();
      verdict = Verdict::Contradiction;
      // Leaves the loop without returning, so the cells are still written back below, as far as
      // the run got.
      break;
    }
    // A cell that lost "can be empty" is now filled, and the other way round; the crossing line
    // learns it through its own mask and goes back on the list. Crossing lines are queued in
    // cell order, as on the cell path, so both report the same effort.
    const uint64_t bit = uint64_t{1} << index;
    const int cross_base = is_row ? h : 0;
    const uint64_t now_filled = was_empty & ~own_empty;
    // Visits the changed cells from the lowest bit up, `m &= m - 1` dropping one each time. If
    // `was_empty` is 111 and `own_empty` becomes 101, `now_filled` is 010, so cell 1 has just
    // become filled.
    for (uint64_t m = now_filled | (was_fill & ~own_fill); m != 0; m &= m - 1) {
      const int at = std::countr_zero(m);
      if (now_filled >> at & 1) {
        // In the crossing line's mask this line is the bit at `index`, so the shared cell loses
        // the same possibility there.
        cross_empty[static_cast<size_t>(at)] &= ~bit;
      } else {
        cross_fill[static_cast<size_t>(at)] &= ~bit;
      }
      --open;
      Push(cross_base + at);
    }
  }
  head_ = 0;
  open_ = open;
  if (verdict != Verdict::Contradiction) verdict = open == 0 ? Verdict::Solved : Verdict::Stuck;

  // The row masks alone rebuild the grid, because each change found in a column was copied into
  // them.
  for (int y = 0; y < h; ++y) {
    const uint64_t e = row_empty_[static_cast<size_t>(y)], f = row_fill_[static_cast<size_t>(y)];
    for (int x = 0; x < w; ++x) {
      // A cell with neither bit left comes out as Filled, so the cells mean nothing after a
      // contradiction.
      const bool can_empty = (e >> x & 1) != 0, can_fill = (f >> x & 1) != 0;
      cells[static_cast<size_t>(x + y * w)] =
          can_empty && can_fill ? Cell::Unknown : can_empty ? Cell::Empty : Cell::Filled;
    }
  }
  return verdict;
}

// ---- SolveByLines ------------------------------------------------------------------------------

LineSolveResult SolveByLines(const Clues& clues, int width, int height) {
  // Built before the cell vector, so its checks reject a negative size before the casts below. The
  // grid starts all Unknown, so whatever is decided follows from the clues alone.
  GridPropagator propagator(clues, width, height);
  LineSolveResult result{LineSolveResult::Verdict::Stuck,
                         std::vector<Cell>(static_cast<size_t>(width) * static_cast<size_t>(height),
                                           Cell::Unknown),
                         0};
  result.verdict = propagator.Run(result.cells, result.lines_processed);
  return result;
}

}  // namespace nonogram::solver

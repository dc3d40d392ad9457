// The line step for lines of up to 63 cells, one machine word per table row.
//
// The same dynamic programme as the byte tables, with every row held as a bit set over the
// boundaries 0..n (boundary i sits before cell i): head[j] holds the i for which cells [0, i) can
// take blocks 0..j-1, tail[j] those for which cells [i, n) can take blocks j..k-1. A row follows
// from the previous one in a handful of word operations: the block's possible placements are
// shifted into place as seeds, then spread over the cells that can be empty. Upward spreading is
// one addition (the carry runs along the empty-able cells); downward spreading doubles its reach
// per step. No branches depend on the cells, which keeps the step fast on random lines.
#include <bit>
#include <cstdint>

#include "solver/line_bits.h"
#include "solver/line_solver.h"

namespace nonogram::solver {
namespace {

// Bits reachable from `seeds` by stepping up one bit at a time onto bits of `pass`.
inline uint64_t SpreadUp(uint64_t seeds, uint64_t pass) {
  const uint64_t v = pass | seeds;
  // Adding a seed to its run of ones in v carries to the run's top and clears it; the xor then
  // marks the run from the seed up (plus the carry bit just above, which the and drops).
  return (((v + seeds) ^ v) & v) | seeds;
}

// Bits reachable from `seeds` by stepping down one bit at a time onto bits of `pass`.
inline uint64_t SpreadDown(uint64_t seeds, uint64_t pass) {
  uint64_t r = seeds, m = pass;
  r |= (r >> 1) & m;
  m &= m >> 1;
  r |= (r >> 2) & m;
  m &= m >> 2;
  r |= (r >> 4) & m;
  m &= m >> 4;
  r |= (r >> 8) & m;
  m &= m >> 8;
  r |= (r >> 16) & m;
  m &= m >> 16;
  r |= (r >> 32) & m;
  return r;
}

// The bits 0..top.
inline uint64_t LowBits(int top) { return ~uint64_t{0} >> (63 - top); }

constexpr int kMaxBlocks = (kMaxWordLine + 1) / 2;

// Whether the filled cells form exactly the clue's runs.
bool RunsMatch(std::span<const int> clue, uint64_t filled) {
  for (int b : clue) {
    if (filled == 0) return false;
    const int start = std::countr_zero(filled);
    if (std::countr_one(filled >> start) != b) return false;
    filled &= ~(LowBits(start + b - 1));
  }
  return filled == 0;
}

}  // namespace

bool SolveLineBits(std::span<const int> clue, int n, uint64_t& may_empty, uint64_t& may_fill) {
  const int k = static_cast<int>(clue.size());
  const uint64_t cells = n == 0 ? 0 : LowBits(n - 1);
  const uint64_t filled = cells & ~may_empty;
  if ((cells & ~may_empty & ~may_fill) != 0) return false;  // a cell with no possible state

  if (k == 0) {
    if (filled != 0) return false;
    may_fill = 0;
    return true;
  }
  int total = 0;
  for (int b : clue) {
    if (b < 1) return false;
    total += b;
  }
  if (total + k - 1 > n) return false;  // also keeps k within kMaxBlocks
  // Lines are often taken up again just after their last cell was decided: compare the runs.
  if ((may_empty & may_fill) == 0) return RunsMatch(clue, filled);

  uint64_t head[kMaxBlocks + 1], tail[kMaxBlocks + 1];
  uint64_t fits[kMaxBlocks];    // starts s where cells [s, s+b) can all be filled
  uint64_t starts[kMaxBlocks];  // those starts that also leave room for the blocks after

  // Boundaries with no filled cell after them, then back through the blocks.
  const uint64_t boundaries = LowBits(n);
  tail[k] = filled == 0 ? boundaries : boundaries & ~LowBits(63 - std::countl_zero(filled));
  const uint64_t gap_before = may_empty << 1;  // boundary i: cell i-1 can be empty
  for (int j = k - 1; j >= 0; --j) {
    const int b = clue[static_cast<size_t>(j)];
    uint64_t f = may_fill;
    for (int t = 1; t < b; ++t) f &= may_fill >> t;
    fits[j] = f;
    const uint64_t room_after = j == k - 1 ? tail[k] >> b : (tail[j + 1] & gap_before) >> (b + 1);
    starts[j] = f & room_after;
    tail[j] = SpreadDown(starts[j], may_empty);
  }
  if ((tail[0] & 1) == 0) return false;

  // Boundaries with no filled cell before them, then forward through the blocks, collecting the
  // cells each feasible placement fills.
  head[0] = filled == 0 ? boundaries : LowBits(std::countr_zero(filled));
  uint64_t cover = 0;
  for (int j = 0; j < k; ++j) {
    const int b = clue[static_cast<size_t>(j)];
    const uint64_t room_before = j == 0 ? head[0] : (head[j] & may_empty) << 1;
    const uint64_t placed = starts[j] & room_before;
    uint64_t run = placed;
    for (int t = 1; t < b; ++t) run |= placed << t;
    cover |= run;
    head[j + 1] = SpreadUp((fits[j] & room_before) << b, gap_before);
  }

  // A cell can be empty when it lies between blocks j-1 and j of some feasible placement.
  uint64_t gaps = 0;
  for (int j = 0; j <= k; ++j) gaps |= head[j] & (tail[j] >> 1);
  may_empty &= gaps;
  may_fill &= cover;
  return true;
}

bool LineSolver::Solve(std::span<const int> clue, std::span<Cell> line) {
  const int n = static_cast<int>(line.size());
  if (n > kMaxWordLine) return SolveWithTables(clue, line);
  uint64_t may_empty = 0, may_fill = 0;
  for (int c = 0; c < n; ++c) {
    const Cell cell = line[static_cast<size_t>(c)];
    may_empty |= static_cast<uint64_t>(cell != Cell::Filled) << c;
    may_fill |= static_cast<uint64_t>(cell != Cell::Empty) << c;
  }
  const uint64_t open = may_empty & may_fill;
  if (!SolveLineBits(clue, n, may_empty, may_fill)) return false;
  for (uint64_t m = open & ~may_empty; m != 0; m &= m - 1) {
    line[static_cast<size_t>(std::countr_zero(m))] = Cell::Filled;
  }
  for (uint64_t m = open & ~may_fill; m != 0; m &= m - 1) {
    line[static_cast<size_t>(std::countr_zero(m))] = Cell::Empty;
  }
  return true;
}

bool SolveLine(std::span<const int> clue, std::span<Cell> line) {
  thread_local LineSolver solver;
  return solver.Solve(clue, line);
}

bool SolveLine(const Clue& clue, std::vector<Cell>& line) {
  return SolveLine(std::span<const int>(clue), std::span<Cell>(line));
}

}  // namespace nonogram::solver

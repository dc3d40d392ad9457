// The line step for lines of any length: dynamic programming over cells and blocks, from both ends,
// kept in byte tables. (Lines that fit a machine word take the word-parallel path instead.)
//
// head[j][i] says the first i cells can hold the first j blocks, tail[j][i] that cells i..n-1 can
// hold blocks j..k-1. A block j placed at [s, s+b) is feasible when its cells can all be filled,
// its neighbours can be empty, head[j] holds left of it and tail[j+1] right of it; a cell can be
// empty when some j has head[j][i] and tail[j][i+1]. Prefix counts of Filled and Empty cells make
// each "can these cells all be filled / all be empty" question O(1).
//
// Every block can only start within `slack` cells of its left-packed position, so both tables are
// only computed over those windows (width slack + 1). Entries outside the windows stay zero, which
// is the right answer for every read that lands there: too few cells to hold the blocks on the
// left, or a block pushed past its right-packed position.
#include <cstring>

#include "solver/line_solver.h"

namespace nonogram::solver {
namespace {

// A line with no open cell needs no tables: compare its runs with the clue.
bool RunsMatch(std::span<const int> clue, std::span<const Cell> line) {
  size_t block = 0;
  int run = 0;
  for (Cell c : line) {
    if (c == Cell::Filled) {
      ++run;
      continue;
    }
    if (run > 0) {
      if (block >= clue.size() || clue[block] != run) return false;
      ++block;
      run = 0;
    }
  }
  if (run > 0) {
    if (block >= clue.size() || clue[block] != run) return false;
    ++block;
  }
  return block == clue.size();
}

}  // namespace

bool LineSolver::SolveWithTables(std::span<const int> clue, std::span<Cell> line) {
  const int n = static_cast<int>(line.size());
  const int k = static_cast<int>(clue.size());

  filled_upto_.resize(static_cast<size_t>(n) + 1);
  empty_upto_.resize(static_cast<size_t>(n) + 1);
  filled_upto_[0] = empty_upto_[0] = 0;
  int open = 0;
  for (int i = 0; i < n; ++i) {
    filled_upto_[i + 1] = filled_upto_[i] + (line[i] == Cell::Filled ? 1 : 0);
    empty_upto_[i + 1] = empty_upto_[i] + (line[i] == Cell::Empty ? 1 : 0);
    open += line[i] == Cell::Unknown ? 1 : 0;
  }

  // A line with no run is empty everywhere.
  if (k == 0) {
    if (filled_upto_[n] != 0) return false;
    for (Cell& c : line) c = Cell::Empty;
    return true;
  }

  int total = 0;
  for (int b : clue) {
    if (b < 1) return false;
    total += b;
  }
  const int slack = n - (total + k - 1);
  if (slack < 0) return false;
  if (open == 0) return RunsMatch(clue, line);

  earliest_.resize(static_cast<size_t>(k) + 1);
  earliest_[0] = 0;
  for (int j = 0; j < k; ++j) earliest_[j + 1] = earliest_[j] + clue[j] + 1;

  const int stride = n + 2;
  const size_t table = static_cast<size_t>(k + 1) * static_cast<size_t>(stride);
  head_.resize(table);
  tail_.resize(table);
  std::memset(head_.data(), 0, table);
  std::memset(tail_.data(), 0, table);
  uint8_t* const head = head_.data();
  uint8_t* const tail = tail_.data();
  const int* const filled_upto = filled_upto_.data();
  const int* const empty_upto = empty_upto_.data();
  auto no_filled = [&](int a, int b) { return filled_upto[b] == filled_upto[a]; };
  auto no_empty = [&](int a, int b) { return empty_upto[b] == empty_upto[a]; };
  auto may_empty = [&](int i) { return line[i] != Cell::Filled; };

  // head[j][i] lives for i in [lo, lo + slack] with lo = 0 for j = 0 and earliest[j] - 1 else.
  for (int i = 0; i <= slack; ++i) head[i] = no_filled(0, i) ? 1 : 0;
  for (int j = 1; j <= k; ++j) {
    const int b = clue[j - 1];
    uint8_t* const row = head + j * stride;
    const uint8_t* const prev = head + (j - 1) * stride;
    const int lo = earliest_[j] - 1;
    for (int i = lo; i <= lo + slack; ++i) {
      bool ok = may_empty(i - 1) && row[i - 1];
      if (!ok && no_empty(i - b, i)) {
        ok = j == 1 ? prev[i - b] != 0 : (may_empty(i - b - 1) && prev[i - b - 1]);
      }
      row[i] = ok ? 1 : 0;
    }
  }
  if (!head[k * stride + n]) return false;

  // tail[j][i] lives for i in [earliest[j], earliest[j] + slack], and for j = k in [n - slack, n].
  {
    uint8_t* const row = tail + k * stride;
    for (int i = n - slack; i <= n; ++i) row[i] = no_filled(i, n) ? 1 : 0;
  }
  for (int j = k - 1; j >= 0; --j) {
    const int b = clue[j];
    uint8_t* const row = tail + j * stride;
    const uint8_t* const next = tail + (j + 1) * stride;
    const int lo = earliest_[j];
    for (int i = lo + slack; i >= lo; --i) {
      bool ok = may_empty(i) && row[i + 1];
      if (!ok && no_empty(i, i + b)) {
        ok = j == k - 1 ? next[i + b] != 0 : (may_empty(i + b) && next[i + b + 1]);
      }
      row[i] = ok ? 1 : 0;
    }
  }

  // Cells some feasible block placement fills.
  cover_.assign(static_cast<size_t>(n) + 1, 0);
  for (int j = 0; j < k; ++j) {
    const int b = clue[j];
    const uint8_t* const left = head + j * stride;
    const uint8_t* const right = tail + (j + 1) * stride;
    const int lo = earliest_[j];
    for (int s = lo; s <= lo + slack; ++s) {
      if (!no_empty(s, s + b)) continue;
      const bool left_ok = j == 0 ? left[s] != 0 : (may_empty(s - 1) && left[s - 1]);
      if (!left_ok) continue;
      const bool right_ok = j == k - 1 ? right[s + b] != 0 : (may_empty(s + b) && right[s + b + 1]);
      if (!right_ok) continue;
      ++cover_[s];
      --cover_[s + b];
    }
  }

  // Cells that lie between blocks j-1 and j in some feasible placement.
  can_empty_.assign(static_cast<size_t>(n), 0);
  for (int j = 0; j <= k; ++j) {
    const uint8_t* const left = head + j * stride;
    const uint8_t* const right = tail + j * stride;
    const int lo = j == 0 ? 0 : earliest_[j] - 1;
    const int hi = lo + slack < n - 1 ? lo + slack : n - 1;
    for (int i = lo; i <= hi; ++i) {
      if (left[i] && right[i + 1] && may_empty(i)) can_empty_[i] = 1;
    }
  }

  int covered = 0;
  for (int i = 0; i < n; ++i) {
    covered += cover_[i];
    if (line[i] != Cell::Unknown) continue;
    const bool can_fill = covered > 0;
    const bool can_be_empty = can_empty_[i] != 0;
    if (can_fill != can_be_empty) line[i] = can_fill ? Cell::Filled : Cell::Empty;
  }
  return true;
}

}  // namespace nonogram::solver

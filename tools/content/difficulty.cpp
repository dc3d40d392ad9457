/*
 * Replays line logic over a whole grid in passes and turns the work it took into a score. Each
 * pass solves the lines marked dirty, rows before columns, and a newly decided cell marks the line
 * crossing it for the next pass. The grid is shared, so the columns already see what the rows of
 * the same pass decided. The depths and counters gathered on the way become the score once a pass
 * changes nothing.
 */
#include "content/difficulty.h"

#include <algorithm>
#include <cmath>

namespace nonogram::content {

LineLogic MeasureLineLogic(const solver::Clues& clues, int width, int height) {
  LineLogic result;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  result.cells.assign(count, solver::Cell::Unknown);
  std::vector<int> depth(count, 0);
  const int lines = height + width;  // rows 0..height-1, then columns
  std::vector<char> dirty(static_cast<size_t>(lines), 1), next(static_cast<size_t>(lines), 0);
  std::vector<solver::Cell> line;
  std::vector<size_t> index;
  int blank_decided = 0, decided = 0, passes = 0;

  for (bool changed = true; changed;) {
    changed = false;
    ++passes;
    for (int l = 0; l < lines; ++l) {
      if (!dirty[static_cast<size_t>(l)]) continue;
      const bool is_row = l < height;
      const int at = is_row ? l : l - height;
      const int length = is_row ? width : height;
      index.clear();
      for (int i = 0; i < length; ++i) {
        index.push_back(is_row ? static_cast<size_t>(i + at * width) : static_cast<size_t>(at + i * width));
      }
      line.clear();
      int known_depth = 0;
      for (size_t i : index) {
        line.push_back(result.cells[i]);
        if (result.cells[i] != solver::Cell::Unknown) known_depth = std::max(known_depth, depth[i]);
      }
      const solver::Clue& clue = is_row ? clues.rows[static_cast<size_t>(at)] : clues.cols[static_cast<size_t>(at)];
      if (!solver::SolveLine(clue, line)) {
        // The early return leaves `difficulty` at its zero defaults and `cells` as far as the
        // passes had come.
        result.contradiction = true;
        return result;
      }
      for (int i = 0; i < length; ++i) {
        const size_t c = index[static_cast<size_t>(i)];
        if (line[static_cast<size_t>(i)] == result.cells[c]) continue;
        result.cells[c] = line[static_cast<size_t>(i)];
        // known_depth was taken before the line was solved, so cells decided together share one
        // depth: a line holding depths 1 and 3 gives its new cells 4.
        depth[c] = known_depth + 1;
        ++decided;
        if (known_depth == 0) ++blank_decided;
        next[static_cast<size_t>(is_row ? height + i : i)] = 1;
        changed = true;
      }
    }
    dirty.swap(next);
    std::fill(next.begin(), next.end(), 0);
  }

  Difficulty& d = result.difficulty;
  d.passes = passes - 1;  // the last pass found nothing
  d.chain = depth.empty() ? 0 : *std::max_element(depth.begin(), depth.end());
  d.overlap_share = count == 0 ? 0 : static_cast<double>(blank_decided) / static_cast<double>(count);
  const double built = count == 0 ? 0 : static_cast<double>(decided - blank_decided) / static_cast<double>(count);
  // With chain 4, 30 of 100 cells built on earlier steps and 3 passes this is 4 + 0.9 + 1 = 5.9.
  // The max keeps a grid where nothing was decided from scoring below zero.
  const double raw = d.chain + 3.0 * built + 0.5 * std::max(0, d.passes - 1);
  d.score = std::round(raw * 10.0) / 10.0;
  return result;
}

}  // namespace nonogram::content

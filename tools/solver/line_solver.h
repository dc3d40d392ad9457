// The nonogram solver: clues of a picture, the complete line step, line logic to a fixpoint over
// the whole grid, and a solution counter for uniqueness checks.
//
// Sections: cells and clues · the line step · the grid fixpoint · counting solutions.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace nonogram::solver {

// ---- Cells and clues -------------------------------------------------------------------------

// What is known about one cell of a line or of the grid.
enum class Cell : uint8_t { Unknown = 0, Empty = 1, Filled = 2 };

// Run lengths of filled cells in reading order; empty means the line has no filled cell.
using Clue = std::vector<int>;

// The clues of a whole puzzle: rows top to bottom, columns left to right.
struct Clues {
  std::vector<Clue> rows, cols;
};

// Clues of a picture given row-major filled flags (index x + y * width, row 0 at the top).
// Throws std::invalid_argument when the flags do not have width * height entries.
Clues CluesFromGrid(const std::vector<bool>& filled, int width, int height);

// ---- The line step ---------------------------------------------------------------------------

// Reusable scratch for line steps, so a solver running many of them allocates only while its
// tables grow to the longest line seen.
class LineSolver {
 public:
  // Same contract as SolveLine below.
  bool Solve(std::span<const int> clue, std::span<Cell> line);

  // The same step through byte tables, for lines of any length (Solve's path for lines over
  // 63 cells, where the word-parallel form runs out of bits).
  bool SolveWithTables(std::span<const int> clue, std::span<Cell> line);

 private:
  std::vector<int> filled_upto_;     // Filled cells in [0, i)
  std::vector<int> empty_upto_;      // Empty cells in [0, i)
  std::vector<int> earliest_;        // earliest start of each block (packed to the left)
  std::vector<uint8_t> head_;        // head_[j][i]: cells [0, i) can hold blocks 0..j-1
  std::vector<uint8_t> tail_;        // tail_[j][i]: cells [i, n) can hold blocks j..k-1
  std::vector<int> cover_;           // difference array of feasible block placements
  std::vector<uint8_t> can_empty_;   // cell can be empty in some feasible placement
};

// One complete line step: decides every cell that is the same in all placements of the clue
// consistent with `line` (Unknown cells are open). Returns false when no placement fits
// (contradiction); `line` is then left unspecified. A clue with a run shorter than 1 never fits.
// O(length x blocks).
bool SolveLine(const Clue& clue, std::vector<Cell>& line);

// The same step on borrowed storage; reuses a per-thread LineSolver.
bool SolveLine(std::span<const int> clue, std::span<Cell> line);

// ---- The grid fixpoint -----------------------------------------------------------------------

// Outcome of line logic on a whole puzzle.
struct LineSolveResult {
  // Solved: every cell decided. Stuck: line logic alone cannot go further.
  // Contradiction: the clues admit no picture.
  enum class Verdict { Solved, Stuck, Contradiction } verdict;
  std::vector<Cell> cells;      // row-major, width * height (partial when not Solved)
  // Line steps run until the fixpoint (the effort measure used to order sets).
  int64_t lines_processed = 0;
};

// Line logic to a fixpoint over a worklist of lines whose cells changed. Solved = every cell
// decided. The worklist is first-in first-out starting with all rows then all columns, and a
// line's crossing lines join it in cell order, so the effort is deterministic.
// Throws std::invalid_argument when the clue counts do not match width and height.
LineSolveResult SolveByLines(const Clues& clues, int width, int height);

// ---- Counting solutions ----------------------------------------------------------------------

// Number of full solutions, stopping at `limit` (backtracking with line propagation and probing;
// for uniqueness checks). 0 when the clues admit no picture or `limit` is below 1. Throws like
// SolveByLines. Instant for line-solvable puzzles; puzzles that need guessing can take long on
// big grids (random 30 x 30: milliseconds typically, a fraction of a second at worst).
int CountSolutions(const Clues& clues, int width, int height, int limit = 2);

// The solutions themselves (row-major, every cell decided), at most `limit` of them, in the order
// the counter finds them; CountSolutions is their number.
std::vector<std::vector<Cell>> FindSolutions(const Clues& clues, int width, int height, int limit = 2);

}  // namespace nonogram::solver

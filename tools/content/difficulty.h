// How hard a picture plays, measured on the work line logic does to solve it,
// and the one number a set is ordered by.
//
// The measure replays line logic the way a person works through a puzzle: in
// passes over every line that has something new (all rows, then all columns;
// the first pass takes every line). Each decided cell carries the length of
// the chain of deductions behind it: a cell decided from a blank line has
// chain 1 (the overlap of the clue's leftmost and rightmost placements, or a
// clue that fills or empties the whole line); a cell decided from a line that
// already held decided cells has one more than the longest chain among them
// (edge and gap logic that builds on earlier steps).
//
// The score is
//     score = longest chain + 3 × share of the cells that needed earlier steps
//             + (passes − 1) / 2
// rounded to a tenth. It reads roughly as "how many steps deep the hardest
// cell is": a picture of whole rows and overlaps scores about 1 to 2, a
// typical 10 × 10 picture 4 to 7, one whose last cells hang on a long chain
// of edge logic 10 or more. The three parts pull the same way, so a near-solid
// block (all overlap, short chains) scores low and a sparse picture with
// thin runs scores high, whatever its size.
#pragma once

#include <vector>

#include "solver/line_solver.h"

namespace nonogram::content {

struct Difficulty {
  int passes = 0;             // passes over the lines until none changes a cell
  int chain = 0;              // longest chain of deductions behind a cell
  double overlap_share = 0;   // share of the cells decided from a blank line
  double score = 0;           // the combined number above, one decimal
};

// Line logic in passes, with its measure. `cells` is the fixpoint (the same
// cells every order of line steps reaches); `contradiction` when the clues
// admit no picture.
struct LineLogic {
  std::vector<solver::Cell> cells;
  Difficulty difficulty;
  bool contradiction = false;
};

LineLogic MeasureLineLogic(const solver::Clues& clues, int width, int height);

}  // namespace nonogram::content

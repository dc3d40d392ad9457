// Proving a picture is a fair puzzle: one solution, reachable by line logic alone,
// and how much work that takes (the effort that orders a set).
#pragma once

#include <string>
#include <vector>

#include "content/art.h"
#include "solver/line_solver.h"

namespace nonogram::content {

// The solver's verdict on one square puzzle.
struct Verdict {
  bool line_solvable = false;            // line logic decides every cell
  int solutions = 0;                     // 0, 1, or 2 meaning "two or more"
  double effort = 0;                     // lines processed per line of the puzzle
  std::vector<solver::Cell> cells;       // what line logic decided, row-major
  int undecided = 0;                     // cells line logic left Unknown

  // A puzzle fit to ship.
  bool Ok() const { return line_solvable && solutions == 1; }
};

// Runs the line solver and the solution counter on a row-major mask of size x size.
Verdict VerifyMask(const std::vector<bool>& mask, int size);

// Effort rounded the way it is stored and ordered by, so the shipped order can be checked.
double RoundEffort(double effort);

// The picture's grid with every cell line logic left undecided drawn as '?'.
std::string DrawUndecided(const ArtPicture& picture, const Verdict& verdict);

// One line saying what is wrong ("not solvable by line logic alone: 4 cells undecided", ...),
// empty when the verdict is Ok.
std::string DescribeProblem(const Verdict& verdict);

}  // namespace nonogram::content

// Proving a picture is a fair puzzle: one solution, reachable by line logic alone,
// how much work that takes (the effort) and how hard it plays (the score that orders a set).
#pragma once

#include <string>
#include <vector>

#include "content/art.h"
#include "content/difficulty.h"
#include "solver/line_solver.h"

namespace nonogram::content {

// What the checker says about a picture.
enum class VerdictKind {
  LineSolvable,   // one solution, and line logic alone finds it: fit to ship
  NeedsGuessing,  // one solution, but line logic leaves cells undecided
  Ambiguous,      // two or more solutions
  NoSolution,     // the clues admit no picture (a fault of the solver, never of a drawing)
};

// "line-solvable", "needs-guessing", "ambiguous" or "no-solution".
const char* VerdictName(VerdictKind kind);

// The solver's verdict on one square puzzle.
struct Verdict {
  VerdictKind kind = VerdictKind::NoSolution;
  bool line_solvable = false;            // line logic decides every cell
  int solutions = 0;                     // 0, 1, or 2 meaning "two or more"
  double effort = 0;                     // lines processed per line of the puzzle
  Difficulty difficulty;                 // the play measure and score
  std::vector<solver::Cell> cells;       // what line logic decided, row-major
  int undecided = 0;                     // cells line logic left Unknown
  std::vector<bool> second_solution;     // when ambiguous: a solution other than the picture

  // A puzzle fit to ship.
  bool Ok() const { return kind == VerdictKind::LineSolvable; }
};

// Runs the line solver and the solution counter on a row-major mask of size x size.
Verdict VerifyMask(const std::vector<bool>& mask, int size);

// Effort rounded the way it is stored and ordered by, so the shipped order can be checked.
double RoundEffort(double effort);

// The picture's grid with every cell line logic left undecided drawn as '?'.
std::string DrawUndecided(const ArtPicture& picture, const Verdict& verdict);

// The picture ('#' filled, '.' empty) and beside it the second solution, where a cell that
// differs is '+' (filled there, empty in the picture) or '-' (the other way round).
std::string DrawSecondSolution(const std::vector<bool>& mask, int size, const Verdict& verdict);

// One line saying what is wrong ("not solvable by line logic alone: 4 cells undecided", ...),
// empty when the verdict is Ok.
std::string DescribeProblem(const Verdict& verdict);

}  // namespace nonogram::content

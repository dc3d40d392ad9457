// Solver-backed checks of a single picture.
#include "content/verify.h"

#include <cmath>

namespace nonogram::content {

Verdict VerifyMask(const std::vector<bool>& mask, int size) {
  Verdict verdict;
  const solver::Clues clues = solver::CluesFromGrid(mask, size, size);
  const solver::LineSolveResult solved = solver::SolveByLines(clues, size, size);
  verdict.cells = solved.cells;
  for (solver::Cell c : solved.cells) verdict.undecided += c == solver::Cell::Unknown ? 1 : 0;
  verdict.line_solvable =
      solved.verdict == solver::LineSolveResult::Verdict::Solved && verdict.undecided == 0;
  verdict.effort = RoundEffort(static_cast<double>(solved.lines_processed) / (2.0 * size));
  verdict.solutions = solver::CountSolutions(clues, size, size, 2);
  return verdict;
}

double RoundEffort(double effort) { return std::round(effort * 1000.0) / 1000.0; }

std::string DrawUndecided(const ArtPicture& picture, const Verdict& verdict) {
  const int n = picture.Size();
  std::string out;
  for (int y = 0; y < n; ++y) {
    out += "  ";
    for (int x = 0; x < n; ++x) {
      const size_t i = static_cast<size_t>(x + y * n);
      const bool unknown = i >= verdict.cells.size() || verdict.cells[i] == solver::Cell::Unknown;
      out += unknown ? '?' : picture.grid[static_cast<size_t>(y)][static_cast<size_t>(x)];
    }
    out += '\n';
  }
  return out;
}

std::string DescribeProblem(const Verdict& verdict) {
  std::string problem;
  if (verdict.solutions == 0) return "the clues have no solution (solver fault?)";
  if (verdict.solutions > 1) problem = "has more than one solution";
  if (!verdict.line_solvable) {
    if (!problem.empty()) problem += "; ";
    problem += "not solvable by line logic alone: " + std::to_string(verdict.undecided) +
               " cells undecided";
  }
  return problem;
}

}  // namespace nonogram::content

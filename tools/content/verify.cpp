// Solver-backed checks of a single picture.
#include "content/verify.h"

#include <cmath>

namespace nonogram::content {

// A kind without a return of its own leaves the switch and reads as no-solution.
const char* VerdictName(VerdictKind kind) {
  switch (kind) {
    case VerdictKind::LineSolvable: return "line-solvable";
    case VerdictKind::NeedsGuessing: return "needs-guessing";
    case VerdictKind::Ambiguous: return "ambiguous";
    case VerdictKind::NoSolution: break;
  }
  return "no-solution";
}

// Derives the clues from the mask and works from them alone: SolveByLines gives the cells and the
// effort, MeasureLineLogic the difficulty, FindSolutions the number of solutions. The mask is
// expected row by row with size * size cells.
Verdict VerifyMask(const std::vector<bool>& mask, int size) {
  Verdict verdict;
  const solver::Clues clues = solver::CluesFromGrid(mask, size, size);
  const solver::LineSolveResult solved = solver::SolveByLines(clues, size, size);
  verdict.cells = solved.cells;
  for (solver::Cell c : solved.cells) verdict.undecided += c == solver::Cell::Unknown ? 1 : 0;
  verdict.line_solvable =
      solved.verdict == solver::LineSolveResult::Verdict::Solved && verdict.undecided == 0;
  // Average number of times a line was processed, over `size` rows and `size` columns: 30 lines on
  // a 10 × 10 picture give 1.5.
  verdict.effort = RoundEffort(static_cast<double>(solved.lines_processed) / (2.0 * size));
  verdict.difficulty = MeasureLineLogic(clues, size, size).difficulty;

  // Two are enough to tell a unique picture from an ambiguous one, so the search need not count
  // further.
  const auto solutions = solver::FindSolutions(clues, size, size, 2);
  verdict.solutions = static_cast<int>(solutions.size());
  // The mask may be either of the solutions found, so the first that differs from it is kept; if
  // none does, second_solution stays empty.
  for (const auto& solution : solutions) {
    std::vector<bool> filled;
    for (solver::Cell c : solution) filled.push_back(c == solver::Cell::Filled);
    if (filled != mask) {
      verdict.second_solution = std::move(filled);
      break;
    }
  }
  // The order of the tests matters: an ambiguous picture also leaves line logic stuck, so the
  // number of solutions has to be looked at before line_solvable, or it would be called
  // NeedsGuessing.
  if (verdict.solutions == 0) verdict.kind = VerdictKind::NoSolution;
  else if (verdict.solutions > 1) verdict.kind = VerdictKind::Ambiguous;
  else if (!verdict.line_solvable) verdict.kind = VerdictKind::NeedsGuessing;
  else verdict.kind = VerdictKind::LineSolvable;
  return verdict;
}

// Keeps three decimals, so 1.23456 becomes 1.235.
double RoundEffort(double effort) { return std::round(effort * 1000.0) / 1000.0; }

std::string DrawUndecided(const ArtPicture& picture, const Verdict& verdict) {
  const int n = picture.Size();
  std::string out;
  for (int y = 0; y < n; ++y) {
    out += "  ";
    for (int x = 0; x < n; ++x) {
      const size_t i = static_cast<size_t>(x + y * n);
      // A cell beyond the end of `cells` counts as undecided, so a verdict with too few cells
      // draws '?' instead of reading past the vector.
      const bool unknown = i >= verdict.cells.size() || verdict.cells[i] == solver::Cell::Unknown;
      out += unknown ? '?' : picture.grid[static_cast<size_t>(y)][static_cast<size_t>(x)];
    }
    out += '\n';
  }
  return out;
}

std::string DrawSecondSolution(const std::vector<bool>& mask, int size, const Verdict& verdict) {
  const std::vector<bool>& other = verdict.second_solution;
  // An empty second_solution ends here too, and the loops below can index both grids alike.
  if (other.size() != mask.size()) return "";
  // 7 is the length of the word "picture": at size 10 the heading gets 3 extra blanks, at size 5
  // each row gets 2, so the right-hand grid lines up with its title.
  std::string out = "  picture" + std::string(static_cast<size_t>(size > 7 ? size - 7 : 0), ' ') +
                    "   also fits ('+' filled, '-' empty only there)\n";
  for (int y = 0; y < size; ++y) {
    out += "  ";
    for (int x = 0; x < size; ++x) out += mask[static_cast<size_t>(x + y * size)] ? '#' : '.';
    out += size < 7 ? std::string(static_cast<size_t>(7 - size), ' ') : "";
    out += "   ";
    for (int x = 0; x < size; ++x) {
      const size_t i = static_cast<size_t>(x + y * size);
      // Where the two agree the usual '#' or '.' is drawn; '+' is a cell filled only in the other
      // solution, '-' one filled only in the picture.
      out += other[i] == mask[i] ? (other[i] ? '#' : '.') : (other[i] ? '+' : '-');
    }
    out += '\n';
  }
  return out;
}

// Gives an empty string only for a line-solvable picture. An undecided count is added to the
// ambiguous text only when line logic did not finish.
std::string DescribeProblem(const Verdict& verdict) {
  switch (verdict.kind) {
    case VerdictKind::LineSolvable: return "";
    case VerdictKind::NoSolution: return "the clues have no solution (solver fault?)";
    case VerdictKind::Ambiguous: {
      std::string problem = "ambiguous: has more than one solution";
      if (!verdict.line_solvable) problem += "; line logic leaves " + std::to_string(verdict.undecided) + " cells undecided";
      return problem;
    }
    case VerdictKind::NeedsGuessing: break;
  }
  return "needs guessing: unique, but line logic alone leaves " + std::to_string(verdict.undecided) +
         " cells undecided";
}

}  // namespace nonogram::content

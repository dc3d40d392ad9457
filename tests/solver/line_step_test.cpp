// The line step against brute force on every short line, plus the degenerate clues.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "solver/line_solver.h"

namespace nonogram::solver {
namespace {

Clue RunsOf(unsigned bits, int n) {
  Clue clue;
  int run = 0;
  for (int i = 0; i < n; ++i) {
    if (bits >> i & 1u) {
      ++run;
    } else if (run > 0) {
      clue.push_back(run);
      run = 0;
    }
  }
  if (run > 0) clue.push_back(run);
  return clue;
}

std::vector<Cell> Parse(const std::string& text) {
  std::vector<Cell> line;
  for (char c : text) line.push_back(c == '#' ? Cell::Filled : c == '.' ? Cell::Empty : Cell::Unknown);
  return line;
}

std::string Show(const std::vector<Cell>& line) {
  std::string text;
  for (Cell c : line) text += c == Cell::Filled ? '#' : c == Cell::Empty ? '.' : '?';
  return text;
}

// Every clue that fits a line of length 1..8, against every partial state of the line: the step
// must decide exactly the cells on which all consistent fillings agree, and fail iff there are none.
// One LineSolver serves every length, so stale scratch from a longer line would show up here.
TEST(LineStep, AgreesWithBruteForceOnAllShortLines) {
  LineSolver reused;
  for (int n = 1; n <= 8; ++n) {
    std::map<Clue, std::vector<unsigned>> fillings_by_clue;
    for (unsigned bits = 0; bits < (1u << n); ++bits) fillings_by_clue[RunsOf(bits, n)].push_back(bits);

    int states = 1;
    for (int i = 0; i < n; ++i) states *= 3;
    for (const auto& [clue, fillings] : fillings_by_clue) {
      for (int state = 0; state < states; ++state) {
        std::vector<Cell> line(static_cast<size_t>(n));
        unsigned known = 0, value = 0;
        for (int i = 0, s = state; i < n; ++i, s /= 3) {
          line[static_cast<size_t>(i)] = static_cast<Cell>(s % 3);
          if (s % 3 != 0) known |= 1u << i;
          if (s % 3 == 2) value |= 1u << i;
        }
        unsigned all_filled = ~0u, all_empty = ~0u;
        bool any = false;
        for (unsigned f : fillings) {
          if (((f ^ value) & known) != 0) continue;
          any = true;
          all_filled &= f;
          all_empty &= ~f;
        }
        std::vector<Cell> expected = line;
        for (int i = 0; i < n && any; ++i) {
          if (all_filled >> i & 1u) expected[static_cast<size_t>(i)] = Cell::Filled;
          if (all_empty >> i & 1u) expected[static_cast<size_t>(i)] = Cell::Empty;
        }

        std::vector<Cell> by_free_function = line;
        std::vector<Cell> by_reused = line;
        const bool ok_free = SolveLine(clue, by_free_function);
        const bool ok_reused = reused.Solve(clue, by_reused);
        const std::string where = "n=" + std::to_string(n) + " state " + Show(line);
        ASSERT_EQ(ok_free, any) << where;
        ASSERT_EQ(ok_reused, any) << where;
        if (!any) continue;
        ASSERT_EQ(Show(by_free_function), Show(expected)) << where;
        ASSERT_EQ(Show(by_reused), Show(expected)) << where;
      }
    }
  }
}

struct LineCase {
  const char* name;
  Clue clue;
  const char* before;
  bool fits;
  const char* after;  // only checked when the clue fits
};

TEST(LineStep, DegenerateCluesAndLines) {
  const LineCase cases[] = {
      {"no run empties every open cell", {}, "?.???", true, "....."},
      {"no run against a filled cell", {}, "??#??", false, ""},
      {"a run as long as the line fills it", {5}, "?????", true, "#####"},
      {"runs that exactly fill the line", {2, 1, 1}, "??????", true, "##.#.#"},
      {"a run longer than the line", {6}, "?????", false, ""},
      {"runs that need one cell more", {2, 2}, "????", false, ""},
      {"a zero run never fits", {0}, "???", false, ""},
      {"a negative run never fits", {2, -1}, "?????", false, ""},
      {"an empty line with no run", {}, "", true, ""},
      {"an empty line with a run", {1}, "", false, ""},
      {"a decided line that matches", {1, 2}, "#.##.", true, "#.##."},
      {"a decided line with runs in the wrong order", {2, 1}, "#.##.", false, ""},
      {"a decided line with a run too many", {1}, "#.#", false, ""},
      // The left- and right-packed placements share no cell of the same run, so overlap alone
      // decides nothing; the known cells pin both runs to the right end.
      {"known cells that pin every run", {2, 2}, "???#??#", true, "..##.##"},
      {"a run pinned by a known cell next to a gap", {3, 1}, "?#???#?", true, "?##?.#."},
  };
  for (const LineCase& c : cases) {
    std::vector<Cell> line = Parse(c.before);
    ASSERT_EQ(SolveLine(c.clue, line), c.fits) << c.name;
    if (c.fits) {
      EXPECT_EQ(Show(line), c.after) << c.name;
    }
  }
}

}  // namespace
}  // namespace nonogram::solver

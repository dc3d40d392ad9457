// The line step against brute force on every short line, plus the degenerate clues.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "solver/line_bits.h"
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
// Both paths are checked; one table solver serves every length, so stale scratch would show up.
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
        std::vector<Cell> by_tables = line;
        const bool ok_free = SolveLine(clue, by_free_function);
        const bool ok_tables = reused.SolveWithTables(clue, by_tables);
        const std::string where = "n=" + std::to_string(n) + " state " + Show(line);
        ASSERT_EQ(ok_free, any) << where;
        ASSERT_EQ(ok_tables, any) << where;
        if (!any) continue;
        ASSERT_EQ(Show(by_free_function), Show(expected)) << where;
        ASSERT_EQ(Show(by_tables), Show(expected)) << where;
      }
    }
  }
}

// Longer lines are beyond brute force: the word path and the table path must agree on random
// lines up to the longest word line, with random clues that may or may not fit what is known.
TEST(LineStep, WordAndTablePathsAgreeOnLongRandomLines) {
  std::mt19937 rng(12345);
  LineSolver solver;
  int contradictions = 0;
  for (int round = 0; round < 20000; ++round) {
    const int n = 9 + static_cast<int>(rng() % (kMaxWordLine - 8));
    const double density = 0.3 + 0.5 * static_cast<double>(rng() % 100) / 100.0;
    std::bernoulli_distribution coin(density), reveal(0.05 + static_cast<double>(rng() % 60) / 100.0);
    std::vector<Cell> line(static_cast<size_t>(n));
    std::vector<bool> filling(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) filling[static_cast<size_t>(i)] = coin(rng);
    // Every fourth line reveals cells of a different filling, so contradictions come up too.
    std::vector<bool> shown = filling;
    if (round % 4 == 0) {
      for (int i = 0; i < n; ++i) shown[static_cast<size_t>(i)] = coin(rng);
    }
    for (int i = 0; i < n; ++i) {
      if (reveal(rng)) line[static_cast<size_t>(i)] = shown[static_cast<size_t>(i)] ? Cell::Filled : Cell::Empty;
    }
    const Clue clue = CluesFromGrid(filling, n, 1).rows[0];
    std::vector<Cell> by_words = line, by_tables = line;
    const bool ok_words = solver.Solve(clue, by_words);
    const bool ok_tables = solver.SolveWithTables(clue, by_tables);
    ASSERT_EQ(ok_words, ok_tables) << Show(line);
    if (round % 4 != 0) {
      ASSERT_TRUE(ok_words) << Show(line);  // the line's own filling always fits
    }
    if (ok_words) {
      ASSERT_EQ(Show(by_words), Show(by_tables)) << Show(line);
    } else {
      ++contradictions;
    }
  }
  EXPECT_GT(contradictions, 1000);
}

struct LineCase {
  std::string name;
  Clue clue;
  std::string before;
  bool fits;
  std::string after;  // only checked when the clue fits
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
      // Past the longest word line the tables take over.
      {"a long line filled by two runs", {50, 49}, std::string(100, '?'), true,
       std::string(50, '#') + "." + std::string(49, '#')},
      {"a long line whose runs barely overlap", {40}, std::string(70, '?'), true,
       std::string(30, '?') + std::string(10, '#') + std::string(30, '?')},
      {"a long line with a run too long", {65}, std::string(64, '?'), false, ""},
      {"the longest word line, packed", {31, 31}, std::string(63, '?'), true,
       std::string(31, '#') + "." + std::string(31, '#')},
      // The only placement is at one end, so what it allows must reach the far end of the line.
      {"a single run known at the far end", {1}, std::string(62, '?') + "#", true,
       std::string(62, '.') + "#"},
      {"a single run known at the near end", {1}, "#" + std::string(62, '?'), true,
       "#" + std::string(62, '.')},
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

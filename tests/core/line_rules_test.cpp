// The pure rules of a line: runs, the run matcher, clue matching and the
// label's text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_names.h"
#include "core/line_rules.h"

namespace nonogram {
namespace {

TEST(RunLengths, RunsInOrderAndEmptyLineHasNone) {
  EXPECT_EQ(RunLengths({true, false, true, true}), (std::vector<int>{1, 2}));
  EXPECT_EQ(RunLengths({false, false, false}), std::vector<int>{});
  EXPECT_EQ(RunLengths({}), std::vector<int>{});
  EXPECT_EQ(RunLengths({true, true, true}), (std::vector<int>{3}));
  EXPECT_EQ(DotRuns("xOO?Ox"), (std::vector<int>{2, 1}));
}

struct FindCase {
  int count;
  const char* data;
  bool frBg;
  int expected;
};

// A line's cells as a test name: "Q" for an unchecked cell.
std::string LineName(std::string data) {
  for (char& ch : data)
    if (ch == '?') ch = 'Q';
  return data.empty() ? "nothing" : data;
}

class FindSequenceTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindSequenceTest, Consumes) {
  const FindCase& c = GetParam();
  EXPECT_EQ(FindSequence(c.count, c.data, c.frBg), c.expected)
      << "count " << c.count << " on \"" << c.data << "\" " << (c.frBg ? "front" : "back");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FindSequenceTest,
    ::testing::Values(FindCase{1, "", true, 0},          // empty data
                      FindCase{3, "OO", true, 0},        // shorter than the count
                      FindCase{2, "OO", true, 2},        // the whole string
                      FindCase{2, "OO?", true, 2},       // stops before an unchecked cell
                      FindCase{2, "OOx", true, 2},       // stops before a cross
                      FindCase{2, "OOO", true, 0},       // the run is longer
                      FindCase{2, "xxOO?", true, 4},     // leading crosses are consumed
                      FindCase{2, "?OO", true, 0},       // an unchecked cell before the run
                      FindCase{2, "OxO", true, 0},       // a cross inside the run
                      FindCase{1, "?O?Ox", false, 2},    // from the back, skipping the cross
                      FindCase{1, "?O?", false, 0},      // from the back onto an unchecked cell
                      FindCase{2, "?OO", false, 2},      // from the back, whole tail
                      FindCase{2, "OOO", false, 0},      // from the back, too long
                      FindCase{3, "xOOO???", true, 4},   // the clue 3 of "x O O O ? ? ?"
                      FindCase{2, "OOO??", true, 0},     // the fourth character is a dot
                      FindCase{1, "xxx", true, 0}),      // crosses only
    [](const ::testing::TestParamInfo<FindCase>& p) {
      return test_names::FromText("Clue" + std::to_string(p.param.count) + (p.param.frBg ? " front " : " back ") +
                                  LineName(p.param.data));
    });

// {clue, row data, expected marks, complete}.
struct MatchCase {
  std::vector<int> clue;
  const char* data;
  std::vector<bool> marked;
  bool complete;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << '"' << c.data << '"'; }

class MatchLineTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchLineTest, MarksAndCompletion) {
  const MatchCase& c = GetParam();
  const LineMatch m = MatchLine(c.data, c.clue);
  EXPECT_EQ(m.marked, c.marked);
  EXPECT_EQ(m.complete, c.complete);
  // An incomplete verdict is exactly the two passes' marks.
  if (!c.complete) {
    EXPECT_EQ(MarkFromBothEnds(c.data, c.clue), c.marked);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MatchLineTest,
    ::testing::Values(
        // No numbers: zero runs equal zero numbers.
        MatchCase{{}, "?????", {}, true},
        // The runs equal the clue although cells are still unchecked.
        MatchCase{{2, 2}, "OO?????OO", {true, true}, true},
        MatchCase{{1, 1}, "?O?Ox", {true, true}, true},
        // The 3 is matched from the front; the 1 fails on "???" both ways.
        MatchCase{{3, 1}, "xOOO???", {true, false}, false},
        // Three dots where two are expected; the back ends in "?".
        MatchCase{{2, 1}, "OOO??", {false, false}, false},
        // A dot on a line without numbers is never complete.
        MatchCase{{}, "?O?", {}, false},
        // Wrong runs, yet both ends match: every number is marked, not complete.
        MatchCase{{1, 1}, "OxOO?O", {true, true}, false},
        // After a miss from the back the earlier numbers stay unmarked without
        // searching (the first 1 would match the remaining "?OO?Ox" from the back).
        MatchCase{{1, 2, 1}, "?OO?OxO", {false, false, true}, false},
        // Matches from both ends meet in the middle.
        MatchCase{{2, 1, 2}, "OOx???xOO", {true, false, true}, false}),
    [](const ::testing::TestParamInfo<MatchCase>& p) {
      std::string clue = "Clue";
      for (int n : p.param.clue) clue += " " + std::to_string(n);
      return test_names::FromText(clue + " " + LineName(p.param.data));
    });

TEST(MarkFromBothEnds, FrontStopsAtUncheckedThenBackSatisfiesTheLast) {
  // The front stops at the leading "?"; from the back the cross is skipped and
  // the last 1 is satisfied; the first 1 then fails on "?O?". (As a whole this
  // line is complete, since its runs already equal the clue.)
  EXPECT_EQ(MarkFromBothEnds("?O?Ox", {1, 1}), (std::vector<bool>{false, true}));
}

TEST(BuildClueText, SeparatorsAndSatisfiedTags) {
  const std::string grey = "808080FF";
  std::vector<IndicatorState> ind{{1, false}, {2, false}};
  EXPECT_EQ(BuildClueText(ind, Direction::Column, false, grey), "1\n2");
  EXPECT_EQ(BuildClueText(ind, Direction::Row, false, grey), "1 2");
  ind[1].marked = true;
  EXPECT_EQ(BuildClueText(ind, Direction::Row, false, grey), "1 <color=#808080FF>2</color>");
  // A complete line shows plain numbers.
  ind[0].marked = true;
  EXPECT_EQ(BuildClueText(ind, Direction::Column, true, grey), "1\n2");
  EXPECT_EQ(BuildClueText({}, Direction::Row, true, grey), "");
}

TEST(LineToString, NameAndNumbers) {
  EXPECT_EQ(LineToString(Direction::Row, {{3, false}, {1, true}}), "Row:3 1");
  EXPECT_EQ(LineToString(Direction::Column, {{4, false}}), "Column:4");
  EXPECT_EQ(LineToString(Direction::Column, {}), "Column:");
}

}  // namespace
}  // namespace nonogram

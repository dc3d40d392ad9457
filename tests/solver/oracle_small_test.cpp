// Every picture of a small size: line logic, uniqueness and the solution counter against brute
// force (group all pictures by their clues; a picture is unique when its clues occur once).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "solver/line_solver.h"

namespace nonogram::solver {
namespace {

// All pictures of width x height, picture `bits` having cell i filled when bit i is set.
class Enumeration {
 public:
  Enumeration(int width, int height) : width_(width), height_(height) {
    for (int bits = 0; bits < Count(); ++bits) {
      clues_.push_back(CluesFromGrid(Picture(bits), width, height));
      ++sharing_[Key(clues_.back())];
    }
  }

  int Count() const { return 1 << (width_ * height_); }
  std::vector<bool> Picture(int bits) const {
    std::vector<bool> filled(static_cast<size_t>(width_ * height_));
    for (size_t i = 0; i < filled.size(); ++i) filled[i] = (bits >> i & 1) != 0;
    return filled;
  }
  const Clues& CluesOf(int bits) const { return clues_[static_cast<size_t>(bits)]; }
  // How many pictures have the same clues as picture `bits`.
  int Sharing(int bits) const { return sharing_.at(Key(CluesOf(bits))); }

 private:
  // Clues flattened into one comparable key, -1 closing each line.
  static std::vector<int> Key(const Clues& clues) {
    std::vector<int> key;
    for (const auto* lines : {&clues.rows, &clues.cols}) {
      for (const Clue& clue : *lines) {
        key.insert(key.end(), clue.begin(), clue.end());
        key.push_back(-1);
      }
    }
    return key;
  }

  int width_, height_;
  std::vector<Clues> clues_;
  std::map<std::vector<int>, int> sharing_;
};

class AllFourByFour : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { all_ = new Enumeration(4, 4); }
  static void TearDownTestSuite() {
    delete all_;
    all_ = nullptr;
  }
  static Enumeration* all_;
};
Enumeration* AllFourByFour::all_ = nullptr;

TEST_F(AllFourByFour, BruteForceFindsThePublishedUniqueCount) {
  int unique = 0;
  for (int bits = 0; bits < all_->Count(); ++bits) unique += all_->Sharing(bits) == 1 ? 1 : 0;
  EXPECT_EQ(unique, 52362);
}

// Line logic never contradicts a real picture, every cell it decides agrees with the picture,
// and the published number of pictures comes out fully decided.
TEST_F(AllFourByFour, LineLogicSolvesThePublishedCountAndIsSound) {
  int solved = 0;
  for (int bits = 0; bits < all_->Count(); ++bits) {
    const std::vector<bool> picture = all_->Picture(bits);
    const LineSolveResult result = SolveByLines(all_->CluesOf(bits), 4, 4);
    ASSERT_NE(result.verdict, LineSolveResult::Verdict::Contradiction) << bits;
    ASSERT_EQ(result.cells.size(), picture.size());
    for (size_t i = 0; i < picture.size(); ++i) {
      if (result.cells[i] == Cell::Unknown) continue;
      ASSERT_EQ(result.cells[i] == Cell::Filled, picture[i]) << "picture " << bits << " cell " << i;
    }
    if (result.verdict == LineSolveResult::Verdict::Solved) {
      ++solved;
      // Whatever line logic decides alone is the one picture with these clues.
      ASSERT_EQ(all_->Sharing(bits), 1) << bits;
    }
  }
  EXPECT_EQ(solved, 51234);
}

// With a limit above any group size the counter must find every picture sharing the clues;
// with the default limit it stops at two.
void ExpectCountsMatch(const Enumeration& all, int width, int height) {
  for (int bits = 0; bits < all.Count(); ++bits) {
    const int expected = all.Sharing(bits);
    ASSERT_EQ(CountSolutions(all.CluesOf(bits), width, height, 1000), expected) << bits;
    ASSERT_EQ(CountSolutions(all.CluesOf(bits), width, height), expected > 1 ? 2 : 1) << bits;
  }
}

TEST_F(AllFourByFour, CountSolutionsMatchesTheBruteForceGroups) { ExpectCountsMatch(*all_, 4, 4); }

// A wide grid catches rows and columns mixed up while guessing.
TEST(AllFiveByThree, CountSolutionsMatchesTheBruteForceGroups) {
  const Enumeration all(5, 3);
  ExpectCountsMatch(all, 5, 3);
}

}  // namespace
}  // namespace nonogram::solver

// Every 4 x 4 picture: line logic, uniqueness and the solution counter against brute force.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "solver/line_solver.h"

namespace nonogram::solver {
namespace {

constexpr int kSide = 4;
constexpr int kPictures = 1 << (kSide * kSide);

std::vector<bool> Picture(int bits) {
  std::vector<bool> filled(kSide * kSide);
  for (int i = 0; i < kSide * kSide; ++i) filled[static_cast<size_t>(i)] = (bits >> i & 1) != 0;
  return filled;
}

// Clues flattened into one comparable key, -1 closing each line.
std::vector<int> Key(const Clues& clues) {
  std::vector<int> key;
  for (const auto* lines : {&clues.rows, &clues.cols}) {
    for (const Clue& clue : *lines) {
      key.insert(key.end(), clue.begin(), clue.end());
      key.push_back(-1);
    }
  }
  return key;
}

class AllFourByFour : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    clues_ = new std::vector<Clues>;
    pictures_with_clues_ = new std::map<std::vector<int>, int>;
    for (int bits = 0; bits < kPictures; ++bits) {
      clues_->push_back(CluesFromGrid(Picture(bits), kSide, kSide));
      ++(*pictures_with_clues_)[Key(clues_->back())];
    }
  }
  static void TearDownTestSuite() {
    delete clues_;
    delete pictures_with_clues_;
  }
  static int PicturesSharingClues(int bits) { return pictures_with_clues_->at(Key((*clues_)[static_cast<size_t>(bits)])); }

  static std::vector<Clues>* clues_;
  static std::map<std::vector<int>, int>* pictures_with_clues_;
};
std::vector<Clues>* AllFourByFour::clues_ = nullptr;
std::map<std::vector<int>, int>* AllFourByFour::pictures_with_clues_ = nullptr;

TEST_F(AllFourByFour, BruteForceFindsThePublishedUniqueCount) {
  int unique = 0;
  for (int bits = 0; bits < kPictures; ++bits) unique += PicturesSharingClues(bits) == 1 ? 1 : 0;
  EXPECT_EQ(unique, 52362);
}

// Line logic never contradicts a real picture, every cell it decides agrees with the picture,
// and the published number of pictures comes out fully decided.
TEST_F(AllFourByFour, LineLogicSolvesThePublishedCountAndIsSound) {
  int solved = 0;
  for (int bits = 0; bits < kPictures; ++bits) {
    const std::vector<bool> picture = Picture(bits);
    const LineSolveResult result = SolveByLines((*clues_)[static_cast<size_t>(bits)], kSide, kSide);
    ASSERT_NE(result.verdict, LineSolveResult::Verdict::Contradiction) << bits;
    ASSERT_EQ(result.cells.size(), picture.size());
    for (size_t i = 0; i < picture.size(); ++i) {
      if (result.cells[i] == Cell::Unknown) continue;
      ASSERT_EQ(result.cells[i] == Cell::Filled, picture[i]) << "picture " << bits << " cell " << i;
    }
    if (result.verdict == LineSolveResult::Verdict::Solved) {
      ++solved;
      // Whatever line logic decides alone is the one picture with these clues.
      ASSERT_EQ(PicturesSharingClues(bits), 1) << bits;
    }
  }
  EXPECT_EQ(solved, 51234);
}

// With a limit above any group size the counter must find every picture sharing the clues.
TEST_F(AllFourByFour, CountSolutionsMatchesTheBruteForceGroups) {
  for (int bits = 0; bits < kPictures; ++bits) {
    const int expected = PicturesSharingClues(bits);
    ASSERT_EQ(CountSolutions((*clues_)[static_cast<size_t>(bits)], kSide, kSide, 1000), expected) << bits;
    ASSERT_EQ(CountSolutions((*clues_)[static_cast<size_t>(bits)], kSide, kSide), expected > 1 ? 2 : 1)
        << bits;
  }
}

}  // namespace
}  // namespace nonogram::solver

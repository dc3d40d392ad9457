// Start crosses on made-up 10x10 pictures: a share of the empty cells is
// crossed at random, rounded up (50 empty cells at 0.2 give 10, 51 give 11),
// never a filled cell; the easy difficulty starts its levels half crossed.
#include <gtest/gtest.h>

#include <ostream>

#include "session_fixture.h"

namespace nonogram::testing {
namespace {

// A 10x10 picture whose first `filled` cells (in index order) are filled.
std::vector<std::string> FirstCellsFilled(int filled) {
  std::vector<std::string> rows(10, std::string(10, '.'));
  for (int i = 0; i < filled; ++i) rows[static_cast<size_t>(i / 10)][static_cast<size_t>(i % 10)] = '#';
  return rows;
}

struct StartCrossCase {
  const char* name;
  int emptyCells;
  int difficulty;
  float amount;  // negative: what the level start itself placed
  int crosses;
};
void PrintTo(const StartCrossCase& c, std::ostream* os) { *os << c.name; }

class StartCrossTest : public SessionTest, public ::testing::WithParamInterface<StartCrossCase> {};

TEST_P(StartCrossTest, CrossesTheShareOfTheEmptyCells) {
  const StartCrossCase& c = GetParam();
  Options options;
  options.difficulty = c.difficulty;
  Make(Pictures({FirstCellsFilled(100 - c.emptyCells)}), options);
  ASSERT_EQ(grid->size, (engine::Vec2i{10, 10}));
  // Random picks: several rounds, each on a cleared board.
  for (int round = 0; round < 8; ++round) {
    if (c.amount >= 0) {
      game->RestorePosition(std::string(100, '?'), game->Lives(), game->HintBalance());
      game->AddStartCrosses(c.amount);
    } else if (round > 0) {
      controller->ParamToOpenScreen = ScreenParam::Restart;
      game->OnActivate();
    }
    EXPECT_EQ(game->GetAmountOf(CellState::Crossed), c.crosses);
    EXPECT_EQ(game->GetAmountOf(CellState::Marked), 0);
    for (const CrossCell* cell : grid->Cells()) {
      if (cell->State() == CellState::Crossed) {
        EXPECT_FALSE(cell->isSolid) << "a start cross on a filled cell";
      }
    }
    EXPECT_EQ(game->session().board().Solids(), 100 - c.emptyCells);
  }
}

const StartCrossCase kStartCrosses[] = {
    {"FifthOfFifty", 50, 1, 0.2f, 10},
    {"FifthOfFiftyOneRoundsUp", 51, 1, 0.2f, 11},
    {"NoneAtZero", 51, 1, 0.f, 0},
    {"EasyLevelStartsHalfCrossed", 50, 0, -1, 25},
    {"EasyHalfOfFiftyOneRoundsUp", 51, 0, -1, 26},
    {"MediumLevelStartsWithout", 50, 1, -1, 0},
};

INSTANTIATE_TEST_SUITE_P(Shares, StartCrossTest, ::testing::ValuesIn(kStartCrosses),
                         [](const ::testing::TestParamInfo<StartCrossCase>& param) { return param.param.name; });

}  // namespace
}  // namespace nonogram::testing

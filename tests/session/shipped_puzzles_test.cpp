// The shipped pictures of each size played to the end through the pointer:
// one drag along every run of filled cells, then the win screen on top, the
// difficulty's progress one further and no saved game left behind.
#include <gtest/gtest.h>

#include <ostream>

#include "board/cross_column.h"
#include "session_fixture.h"
#include "ui/menu_game_finished.h"

namespace nonogram::testing {
namespace {

struct ShippedCase {
  const char* name;
  int difficulty;
  int size;
};
void PrintTo(const ShippedCase& c, std::ostream* os) { *os << c.name; }

class ShippedPuzzleTest : public SessionTest, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedPuzzleTest, DragsAlongTheRunsSolveItToTheWinScreen) {
  const ShippedCase& c = GetParam();
  Options options;
  options.difficulty = c.difficulty;
  options.boardScreens = true;
  Make(GameContent::LoadLevelSets(AssetsDir()), options);
  ASSERT_EQ(grid->size, (engine::Vec2i{c.size, c.size}));
  const int progress = game_data->Progress();
  EXPECT_EQ(game->CurrentLevelNum(), progress);
  ASSERT_TRUE(game_data->HasStartedGame()) << "a new level is saved at once";
  const PictureData picture = game->picture();

  DragAlongRuns(picture);
  Run(1);

  EXPECT_TRUE(game->IsFinished());
  EXPECT_EQ(game->Lives(), GameController::kMaxLives) << "drags along the runs make no mistake";
  for (size_t i = 0; i < picture.cells().size(); ++i) {
    if (picture.cells()[i]) {
      EXPECT_EQ(grid->Cells()[i]->State(), CellState::Marked) << "cell " << i;
    }
  }
  EXPECT_EQ(Top(), kWinScreenName);
  EXPECT_NE(dynamic_cast<MenuGameFinished*>(controller->CurrentScreen()), nullptr);
  EXPECT_EQ(game_data->Progress(), (progress + 1) % game_data->CurrentSet().Count());
  EXPECT_FALSE(game_data->HasStartedGame()) << "a finished puzzle leaves no game to continue";
  EXPECT_EQ(Sent("g_completed"), 1);
}

// Difficulty 0 also starts with half of the empty cells crossed; the drags only touch filled ones.
const ShippedCase kShipped[] = {
    {"Basic5x5", kDifficultyBasic, 5},
    {"Easy10x10", 0, 10},
    {"Hard15x15", kDifficultyExtra, 15},
};

INSTANTIATE_TEST_SUITE_P(Sizes, ShippedPuzzleTest, ::testing::ValuesIn(kShipped),
                         [](const ::testing::TestParamInfo<ShippedCase>& param) { return param.param.name; });

}  // namespace
}  // namespace nonogram::testing

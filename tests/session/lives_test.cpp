// Lives on the real board, played through the pointer: three mistakes open
// the out-of-lives screen (and a pause there drops the saved game); a cross
// that costs the last life on the last filled cell finishes the picture
// instead; "Add Lives" gives one life back and saves it; and the
// out-of-lives screen with no video at hand gives the life after its
// countdown, so play goes on.
#include <gtest/gtest.h>

#include <ostream>

#include "session_fixture.h"
#include "ui/menu_game_finished.h"
#include "ui/menu_no_lives.h"

namespace nonogram::testing {
namespace {

using engine::Vec2i;

// Five filled cells in the top row; everything else is empty.
const std::vector<std::string> kTopRow = {"#####", ".....", ".....", ".....", "....."};

class LivesTest : public SessionTest {
 protected:
  void Open(const std::vector<std::string>& picture) {
    Options options;
    options.boardScreens = true;
    Make(OnePicture(picture), options);
  }
  // Dots on empty cells in row `row`, one gesture each: each costs a life.
  void Mistakes(int count, int row = 4) {
    for (int i = 0; i < count; ++i) Gesture({{i, row}});
  }
  // Field `i` of the saved game ("" without one).
  std::string SavedField(size_t i) const {
    const std::string record = game_data->StartedGameData().value_or("");
    size_t start = 0;
    for (size_t f = 0; f < i; ++f) {
      start = record.find(',', start);
      if (start == std::string::npos) return "";
      ++start;
    }
    return record.substr(start, record.find(',', start) - start);
  }
};

TEST_F(LivesTest, ThreeMistakesOpenTheOutOfLivesScreen) {
  Open(kTopRow);
  Mistakes(2);
  EXPECT_EQ(game->Lives(), 1);
  EXPECT_EQ(Top(), MenuController::kGame);
  EXPECT_EQ(Sent("g_outoflives"), 0);
  Mistakes(1, 3);
  EXPECT_EQ(game->Lives(), 0);
  EXPECT_EQ(Sent("g_gamescreen_mistake"), 3);
  EXPECT_EQ(Sent("g_outoflives"), 1);
  EXPECT_EQ(Top(), kNoLivesScreenName);
  // Each mistake still shows its cell's answer.
  EXPECT_EQ(Marks()[4], "xx...");
  EXPECT_EQ(Marks()[3], "x....");

  // Going to the background with no lives left drops the saved game.
  ASSERT_TRUE(game_data->HasStartedGame());
  runtime->Pause(true);
  Frame();
  EXPECT_FALSE(game_data->HasStartedGame()) << "a game without lives is not worth continuing";
}

struct LastLifeCase {
  const char* name;
  std::vector<Vec2i> dotsFirst;  // correct dots placed before the fatal move
  bool crossMode;                // the fatal move is a cross on (4, 0); else a dot on (4, 4)
  bool finishes;
};
void PrintTo(const LastLifeCase& c, std::ostream* os) { *os << c.name; }

class LastLifeTest : public LivesTest, public ::testing::WithParamInterface<LastLifeCase> {};

TEST_P(LastLifeTest, TheLastLifeOnTheLastFilledCellFinishesThePicture) {
  const LastLifeCase& c = GetParam();
  Open(kTopRow);
  const int progress = game_data->Progress();
  for (Vec2i at : c.dotsFirst) Gesture({at});
  Mistakes(2, 3);
  ASSERT_EQ(game->Lives(), 1);
  game->SetMode(!c.crossMode);
  Gesture({c.crossMode ? Vec2i{4, 0} : Vec2i{4, 4}});
  EXPECT_EQ(game->Lives(), 0);
  if (c.finishes) {
    EXPECT_EQ(Marks()[0], "OOOOO") << "the mistake reveals the last dot";
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(Sent("g_outoflives"), 0);
    EXPECT_EQ(Top(), kWinScreenName);
    EXPECT_EQ(game_data->Progress(), progress + 1);
  } else {
    EXPECT_FALSE(game->IsFinished());
    EXPECT_EQ(Sent("g_outoflives"), 1);
    EXPECT_EQ(Top(), kNoLivesScreenName);
  }
}

const LastLifeCase kLastLife[] = {
    {"CrossOnTheOnlyUnmarkedFilledCell", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true, true},
    {"CrossWithTwoFilledCellsLeft", {{0, 0}, {1, 0}, {2, 0}}, true, false},
    {"WrongDotWithOneFilledCellLeft", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Lives, LastLifeTest, ::testing::ValuesIn(kLastLife),
                         [](const ::testing::TestParamInfo<LastLifeCase>& param) { return param.param.name; });

TEST_F(LivesTest, AddLivesGivesOneLifeBackAndSavesIt) {
  Open(kTopRow);
  // Never a fourth life.
  controller->ParamToOpenScreen = ScreenParam::AddLives;
  game->OnActivate();
  EXPECT_EQ(game->Lives(), GameController::kMaxLives);

  Gesture({{0, 0}});
  Mistakes(3);
  ASSERT_EQ(Top(), kNoLivesScreenName);
  const int shown = Sent("g_gamescreen");
  // What the out-of-lives screen does after a rewarded video.
  controller->ParamToOpenScreen = ScreenParam::AddLives;
  controller->CloseCurrentScreen();
  Run(1);
  EXPECT_EQ(Top(), MenuController::kGame);
  EXPECT_EQ(game->Lives(), 1);
  EXPECT_EQ(Sent("g_gamescreen"), shown + 1);
  EXPECT_EQ(SavedField(1), "1") << "the life is saved at once";
  EXPECT_EQ(SavedField(4).substr(0, 5), "O????") << "with the board as it stands";
  EXPECT_EQ(controller->ParamToOpenScreen, ScreenParam::None);

  Gesture({{1, 0}, {4, 0}});
  EXPECT_EQ(Marks()[0], "OOOOO") << "play goes on";
  EXPECT_TRUE(game->IsFinished());
}

TEST_F(LivesTest, WithNoVideoTheCountdownGivesALifeAndPlayGoesOn) {
  Open(kTopRow);
  Mistakes(3);
  ASSERT_EQ(Top(), kNoLivesScreenName);
  Run(1);  // the screen has appeared and looked for a video: none, offline
  auto* screen = dynamic_cast<MenuNoLives*>(controller->CurrentScreen());
  ASSERT_NE(screen, nullptr);
  Tap(OnTop("ButtonRestore"));
  EXPECT_EQ(screen->state(), MenuNoLives::RewardedState::NoRewarded) << "the countdown runs";
  Run(screen->timeForFreeLive - 1);
  EXPECT_EQ(Top(), kNoLivesScreenName) << "not before the countdown ends";
  Run(1.5);
  EXPECT_EQ(Top(), MenuController::kGame);
  EXPECT_EQ(game->Lives(), 1);
  EXPECT_FALSE(game->IsDrawingDisabled());
  Gesture({{0, 0}, {4, 0}});
  EXPECT_EQ(Marks()[0], "OOOOO");
  EXPECT_TRUE(game->IsFinished());
}

}  // namespace
}  // namespace nonogram::testing

namespace nonogram::testing {
namespace {

// Leaving the board while a mistake is being shown: the answer goes into the
// session (and the saved game), never onto the cells being destroyed with
// the screen — also when it completes a line or the whole board.
struct LeaveCase {
  const char* name;
  std::vector<std::string> picture;
  bool finishesBoard;
};

class LeaveDuringMistakeTest : public LivesTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveDuringMistakeTest, TheAnswerIsKeptAndNothingTouchesTheGoneBoard) {
  Open(GetParam().picture);
  Gesture({{0, 0}, {3, 0}});
  game->SetMode(false);
  // A cross on the last filled cell of the top row: its answer, a dot, completes the row.
  runtime->PointerDown(CellPoint({4, 0}), 0);
  runtime->PointerUp(CellPoint({4, 0}), 0);
  Run(0.3);
  ASSERT_TRUE(game->IsDrawingDisabled()) << "the mistake is still being shown";
  controller->HandleBackButton();
  Run(2);
  EXPECT_NE(Top(), MenuController::kGame);
  const std::string map = game_data->StartedGameData().value_or("");
  EXPECT_NE(map.find("OOOOO"), std::string::npos) << "the saved game holds the answer: " << map;

  // Continuing shows the board as the answer left it; a complete one finishes.
  controller->OpenMenu(MenuController::kGame);
  Run(1);
  game = controller->GetActiveScreen(MenuController::kGame)->object().GetComponent<GameController>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->Lives(), 2);
  EXPECT_EQ(game->IsFinished(), GetParam().finishesBoard);
}

INSTANTIATE_TEST_SUITE_P(
    Lives, LeaveDuringMistakeTest,
    ::testing::Values(LeaveCase{"AnswerFinishesTheBoard", kTopRow, true},
                      LeaveCase{"AnswerCompletesALine", {"#####", "#####", ".....", ".....", "....."}, false}),
    [](const ::testing::TestParamInfo<LeaveCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace nonogram::testing

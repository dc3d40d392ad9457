// The classic mode (no lives) on the real board through the pointer: the
// dots counter and its no-solution warning when every dot is placed but one
// is wrong, the popup shown once until a dot is taken away, the refused dot
// past the filled cells, and undo by the undo button: one gesture per step,
// a hint taken back without giving the hint back; the popup's action going
// back to the lives mode; the setting taking over a puzzle in progress.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/cross_column.h"
#include "engine/ui/label.h"
#include "session_fixture.h"
#include "ui/menu_popup.h"

namespace nonogram::testing {
namespace {

// Twelve filled cells: two full rows and two cells of the third.
const std::vector<std::string> kTwelve = {"#####", "#####", "##...", ".....", "....."};
const std::string kWarning = " <color=#f65c5c>(!)</color>";

class ClassicModeTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Options options;
    options.classic = true;
    options.boardScreens = true;
    Make(OnePicture(kTwelve), options);
    ASSERT_TRUE(game->IsHeartlessMode());
    ASSERT_NE(game->parts().classic.dotsCounter, nullptr);
    // The hidden hearts keep no tap target over the counter.
    EXPECT_FALSE(game->parts().heartsRow->active_in_hierarchy());
  }
  std::string Counter() const { return game->parts().classic.dotsCounter->text(); }
  int Played(const std::string& clip) const {
    return static_cast<int>(std::count(audio.played.begin(), audio.played.end(), clip));
  }
  void Undo() { Tap(OnTop("ButtonUndo")); }
};

TEST_F(ClassicModeTest, AllDotsWithOneWrongWarnOnceUntilADotIsTakenAway) {
  EXPECT_EQ(Counter(), "0/12");
  Gesture({{0, 0}, {4, 0}});
  Gesture({{0, 1}, {4, 1}});
  Gesture({{0, 2}});
  EXPECT_EQ(Counter(), "11/12");
  EXPECT_EQ(Top(), MenuController::kGame);

  // The twelfth dot on an empty cell: all are placed, one wrongly.
  Gesture({{4, 4}});
  EXPECT_EQ(Counter(), "12/12" + kWarning);
  EXPECT_EQ(Top(), MenuController::kNoSolution);
  EXPECT_EQ(Sent("g_solutionnotfound"), 1);
  // The popup counts the wrong dots on its icon.
  auto* popup = dynamic_cast<MenuPoPup*>(controller->GetActiveScreen(MenuController::kNoSolution));
  ASSERT_TRUE(popup && popup->textxOnIcon);
  EXPECT_TRUE(popup->textxOnIcon->object().active_in_hierarchy());
  EXPECT_EQ(popup->textxOnIcon->text().back(), '1') << popup->textxOnIcon->text();
  controller->CloseCurrentScreen(/*silent=*/true);
  Run(0.5);
  ASSERT_EQ(Top(), MenuController::kGame);

  // A thirteenth dot is refused with its own sound.
  audio.played.clear();
  Gesture({{3, 3}});
  EXPECT_EQ(grid->GetCell(3, 3)->State(), CellState::Unchecked);
  EXPECT_EQ(Played("DotsFilled"), 1);
  EXPECT_EQ(Played("SetDot"), 0);
  // Other moves keep the warning but do not show the popup again.
  game->SetMode(false);
  Gesture({{4, 3}});
  EXPECT_EQ(Counter(), "12/12" + kWarning);
  EXPECT_EQ(Top(), MenuController::kGame);
  EXPECT_EQ(Sent("g_solutionnotfound"), 1);

  // Taking the wrong dot away clears the warning and arms the popup again.
  game->SetMode(true);
  Gesture({{4, 4}});
  EXPECT_EQ(grid->GetCell(4, 4)->State(), CellState::Unchecked);
  EXPECT_EQ(Counter(), "11/12");
  Gesture({{3, 4}});
  EXPECT_EQ(Counter(), "12/12" + kWarning);
  EXPECT_EQ(Top(), MenuController::kNoSolution);
  EXPECT_EQ(Sent("g_solutionnotfound"), 2);
  EXPECT_EQ(game->Lives(), GameController::kMaxLives) << "wrong dots cost nothing here";
}

TEST_F(ClassicModeTest, TheNoSolutionActionRestartsThePictureWithLives) {
  Gesture({{0, 0}, {4, 0}});
  Gesture({{0, 1}, {4, 1}});
  Gesture({{0, 2}});
  Gesture({{4, 4}});
  ASSERT_EQ(Top(), MenuController::kNoSolution);
  Run(1);
  Tap(OnTop("ButtonAction"));
  Run(1);
  EXPECT_EQ(Top(), MenuController::kGame);
  EXPECT_FALSE(game_data->IsHeartlessMode()) << "the lives mode becomes the setting";
  EXPECT_FALSE(game->IsHeartlessMode());
  EXPECT_FALSE(grid->HeartlessMode());
  EXPECT_EQ(game->GetAmountOf(CellState::Unchecked), 25) << "the picture starts again";
  EXPECT_EQ(game->Lives(), GameController::kMaxLives);
  EXPECT_EQ(Sent("g_gamemode_standard"), 1);
}

TEST_F(ClassicModeTest, UndoTakesBackOneGestureAtATime) {
  Gesture({{0, 0}, {1, 0}});
  game->SetMode(false);
  Gesture({{2, 4}, {4, 4}});
  game->SetMode(true);
  Gesture({{0, 1}, {4, 1}});  // five cells at once
  ASSERT_TRUE(grid->GetRow(1)->isComplete);
  ASSERT_EQ(game->UndoDepth(), 3u);

  Undo();
  EXPECT_EQ(Marks(), (std::vector<std::string>{"OO...", ".....", ".....", ".....", "..xxx"}));
  EXPECT_FALSE(grid->GetRow(1)->isComplete) << "the lines follow the undo";
  EXPECT_EQ(Counter(), "2/12");
  Undo();
  EXPECT_EQ(Marks(), (std::vector<std::string>{"OO...", ".....", ".....", ".....", "....."}));
  Undo();
  EXPECT_EQ(game->GetAmountOf(CellState::Marked), 0);
  EXPECT_EQ(game->UndoDepth(), 0u);
  Undo();  // nothing left: nothing happens
  EXPECT_EQ(game->GetAmountOf(CellState::Unchecked), 25);
}

TEST_F(ClassicModeTest, RedoPlaysAnUndoneGestureAgainUntilANewMoveIsMade) {
  engine::SceneObject* redo = game->parts().classic.redoButton;
  ASSERT_NE(redo, nullptr);
  EXPECT_FALSE(redo->active_self()) << "nothing to redo yet";
  Gesture({{0, 0}, {4, 0}});
  Gesture({{0, 1}, {2, 1}});
  Undo();
  Undo();
  ASSERT_EQ(game->GetAmountOf(CellState::Marked), 0);
  ASSERT_TRUE(redo->active_self());
  Tap(OnTop("ButtonRedo"));
  EXPECT_EQ(Marks()[0], "OOOOO");
  EXPECT_TRUE(grid->GetRow(0)->isComplete) << "the lines follow the redo";
  EXPECT_EQ(Counter(), "5/12");
  Gesture({{4, 4}});  // a new move: the second gesture can no longer come back
  EXPECT_FALSE(redo->active_self());
  EXPECT_EQ(game->RedoDepth(), 0u);
  EXPECT_EQ(Marks()[1], ".....");
}

TEST_F(ClassicModeTest, AContinuedGameCanStillBeUndone) {
  Gesture({{0, 0}, {4, 0}});
  Gesture({{0, 1}, {2, 1}});
  controller->CloseCurrentScreen();
  Run(1);
  controller->OpenMenu(MenuController::kGame);
  Run(1);
  game = controller->GetActiveScreen(MenuController::kGame)->object().GetComponent<GameController>();
  ASSERT_NE(game, nullptr);
  grid = game->grid();
  ASSERT_EQ(Marks()[1], "OOO..") << "continued";
  EXPECT_EQ(game->UndoDepth(), 2u) << "the saved moves bring the undo steps back";
  Undo();
  EXPECT_EQ(Marks()[1], ".....");
  EXPECT_EQ(Marks()[0], "OOOOO");
}

TEST_F(ClassicModeTest, UndoOfAGestureThatErasedBringsTheDotsBack) {
  Gesture({{0, 0}, {4, 0}});
  Gesture({{0, 0}, {2, 0}});  // from a dot: erases
  ASSERT_EQ(Marks()[0], "...OO");
  Undo();
  EXPECT_EQ(Marks()[0], "OOOOO");
}

TEST_F(ClassicModeTest, UndoAfterAHintClearsTheCellAndTheHintStaysSpent) {
  const int stored = game_data->Hints();
  ASSERT_GT(stored, 0);
  Tap(OnTop("ButtonHint"));
  ASSERT_TRUE(game->IsHintMode());
  Gesture({{0, 2}});
  ASSERT_EQ(grid->GetCell(0, 2)->State(), CellState::Marked);
  EXPECT_EQ(game_data->Hints(), stored - 1);
  Undo();
  EXPECT_EQ(grid->GetCell(0, 2)->State(), CellState::Unchecked);
  EXPECT_EQ(game_data->Hints() + game->HintBalance(), stored - 1) << "an undo gives no hint back";
  EXPECT_EQ(Counter(), "0/12");
}

// A puzzle in progress in the lives mode turns classic at its next activation once the setting asks for it.
TEST_F(SessionTest, TheClassicSettingTakesOverAPuzzleInProgress) {
  Make(OnePicture(kTwelve));
  Gesture({{0, 0}, {2, 0}});
  ASSERT_FALSE(game->IsHeartlessMode());
  game_data->SetHeartlessMode(true);
  game->OnActivate();
  EXPECT_TRUE(game->IsHeartlessMode());
  EXPECT_TRUE(grid->HeartlessMode());
  EXPECT_EQ(Marks()[0], "OOO..") << "the board stays";
  EXPECT_EQ(game->parts().classic.dotsCounter->text(), "3/12");
  EXPECT_TRUE(game->parts().classic.holder->active_self());
  for (const engine::SceneObject* heart : game->parts().hearts) EXPECT_FALSE(heart->active_self());
  Gesture({{4, 4}});
  EXPECT_EQ(grid->GetCell(4, 4)->State(), CellState::Marked) << "a wrong dot is taken now";
  EXPECT_EQ(game->Lives(), GameController::kMaxLives);
}

}  // namespace
}  // namespace nonogram::testing

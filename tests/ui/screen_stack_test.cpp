// The stack's rules on a headless runtime: covering and uncovering, the
// clean-up that waits for a screen to appear, the flows of start-up and of
// a long absence, and the tracking of the screen the player came from.
#include <gtest/gtest.h>

#include <algorithm>

#include "screen_fixture.h"

namespace nonogram::testing {
namespace {

using Strings = std::vector<std::string>;

// Walks one cover and uncover cycle. Win Screen takes 0.5 s to appear and leaves the board active,
// so the board only loses input, and closing the cover activates the board a second time.
TEST_F(ScreenStackTest, OpeningOverTheBoardBlocksItAndClosingActivatesItAgain) {
  controller->OpenMenu("Game");
  Frame();  // an appearance without animation ends on the next frame
  ProbeScreen* game = Probe("Game");
  ASSERT_NE(game, nullptr);
  int blocks = 0, unblocks = 0;
  game->onBlock.AddListener([&] { ++blocks; });
  game->onUnblock.AddListener([&] { ++unblocks; });
  // Empties the log of the board's own opening, so the list compared below starts with Win Screen.
  TakeProbeLog();

  controller->OpenMenu("Win Screen");
  EXPECT_TRUE(game->blocked());
  EXPECT_EQ(blocks, 1);
  // No input anywhere while the win screen appears, then only on top.
  EXPECT_EQ(InputStates(), (std::vector<bool>{false, false}));
  // 0.6 s at 30 frames per second is 18 frames, enough to outlast the 0.5 s appearance after which
  // the top screen gets input.
  Run(0.6);
  EXPECT_EQ(InputStates(), (std::vector<bool>{false, true}));
  EXPECT_TRUE(game->object().active_in_hierarchy()) << "the win screen does not switch the board off";

  // The parameter must be set before the close, because the uncovered screen reads it from the
  // controller inside its OnActivate. That is how "Add Hint" ends up in the board's log line,
  // while Win Screen opened with None and logs an empty text after the space.
  controller->ParamToOpenScreen = ScreenParam::AddHint;
  controller->CloseCurrentScreen();
  EXPECT_EQ(Stack(), (Strings{"Game"}));
  EXPECT_FALSE(game->blocked());
  EXPECT_EQ(unblocks, 1);
  EXPECT_EQ(game->activations, 2);
  EXPECT_EQ(TakeProbeLog(), (Strings{"Win Screen activate ", "Win Screen appear", "Game activate Add Hint"}));
  EXPECT_EQ(InputStates(), (std::vector<bool>{true}));
  // The stack drops the screen at once, but its object lives until the next frame. Counting scene
  // roots by name avoids touching a pointer that this frame may free.
  EXPECT_EQ(RootsNamed("Win Screen"), 1) << "still there during its disappearance";
  Frame();
  EXPECT_EQ(RootsNamed("Win Screen"), 0) << "destroyed after it";
}

// Settings is registered with disable_under, so it switches off the object below and not just its
// input. That happens when its appearance ends, one frame after opening, since its appear time is
// 0.
TEST_F(ScreenStackTest, ACoveringScreenSwitchesTheOneBelowOffOnceItHasAppeared) {
  MenuScreen* menu = controller->OpenMenu("Main Menu", true);
  controller->OpenMenu("Settings");  // covers the menu completely
  EXPECT_TRUE(menu->object().active_in_hierarchy()) << "still drawn while the cover appears";
  Frame();
  EXPECT_FALSE(menu->object().active_in_hierarchy());
  EXPECT_EQ(controller->actionOnAppear(), MenuController::EBActionOnAppear::No);
  controller->CloseCurrentScreen();
  EXPECT_TRUE(menu->object().active_in_hierarchy()) << "uncovering switches it on again";
  EXPECT_EQ(InputStates(), (std::vector<bool>{true}));
}

// No frame runs in this test: passing true to OpenMenu makes a screen appear at once, so input has
// already moved to the new top when the call returns.
TEST_F(ScreenStackTest, OnlyTheTopScreenTakesInputAsScreensComeAndGo) {
  controller->OpenMenu("Main Menu", true);
  controller->OpenMenu("Game", true);
  controller->OpenMenu("Win Screen", true);
  EXPECT_EQ(InputStates(), (std::vector<bool>{false, false, true}));
  controller->CloseCurrentScreen(true);
  EXPECT_EQ(InputStates(), (std::vector<bool>{false, true}));
  controller->OpenMenu("Hint Popup", true);
  EXPECT_EQ(InputStates(), (std::vector<bool>{false, false, true}));
}

// The tutorial progress is left as a fresh store gives it, which is what makes OpenMainMenu take
// the first launch path. The two values written first are leftovers that this path has to reset or
// replace.
TEST_F(ScreenStackTest, FirstLaunchEndsWithTheTutorialOverTheMenuAndNoSplash) {
  marketing->data().SetInt("tutuvariant", 1);
  marketing->data().SetText("tutustep_tstmp", "2024:01:01");
  MenuScreen* splash = controller->OpenMenu("Splash Screen", true);
  ASSERT_NE(splash, nullptr);

  controller->OpenMainMenu();
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Tutorial"}));
  EXPECT_TRUE(splash->object().destroyed()) << "the menu appeared at once and took the splash with it";
  EXPECT_EQ(game_data->TutorialProgress(), (engine::Vec2i{0, 0}));
  EXPECT_EQ(marketing->data().GetInt("tutuvariant"), 0);
  // The old step stamp went with the first launch; the tutorial stamped its own start as it opened.
  EXPECT_NE(marketing->data().GetText("tutustep_tstmp"), "2024:01:01");
  EXPECT_EQ(marketing->data().GetText("tutustep_tstmp"), marketing->data().GetText("tutustart_tstmp"));

  // Nine frames: Run adds a 1e-9 margin to its loop test so that rounding in the summed steps does
  // not add a tenth.
  Run(0.3);  // the tutorial appears and switches the menu below it off
  EXPECT_FALSE(Probe("Main Menu")->object().active_in_hierarchy());
  EXPECT_EQ(InputStates(), (std::vector<bool>{false, true}));
}

// Stored progress of {1, 0} selects the path without the tutorial. Here the menu plays its 0.3 s
// entrance, so the splash stays in the stack below it until the clean-up runs on appearance.
TEST_F(ScreenStackTest, ALaterLaunchOpensTheMenuAndRemovesTheSplashOnceItAppeared) {
  game_data->SetTutorialProgress({1, 0});
  controller->OpenMenu("Splash Screen", true);
  controller->OpenMainMenu();
  EXPECT_EQ(Stack(), (Strings{"Splash Screen", "Main Menu"})) << "the splash stays until the menu has appeared";
  EXPECT_EQ(FromScreen(), "Splash Screen");
  // Twelve frames, 0.4 s, cover the menu's 0.3 s entrance and leave time for the removed splash to
  // be freed.
  Run(0.4);
  EXPECT_EQ(Stack(), (Strings{"Main Menu"}));
  EXPECT_EQ(RootsNamed("Splash Screen"), 0);
  EXPECT_EQ(InputStates(), (std::vector<bool>{true}));
}

// The back key during the menu's entrance opens a popup over it: the splash
// still goes once something appears, the menu stays under the popup.
TEST_F(ScreenStackTest, APopupOpenedDuringTheMenusEntranceLeavesTheMenuInPlace) {
  game_data->SetTutorialProgress({1, 0});
  controller->OpenMenu("Splash Screen", true);
  controller->OpenMainMenu();
  // Three frames put the popup at 0.1 s, inside the menu's 0.3 s entrance, while the splash
  // clean-up is still pending.
  Run(0.1);
  controller->OpenMenu("Hint Popup");
  Run(0.5);
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Hint Popup"}));
  controller->CloseCurrentScreen();
  Run(0.5);
  EXPECT_EQ(Stack(), (Strings{"Main Menu"}));
  // The pending action is used up by the first appearance. If it stayed set, the next screen to
  // appear would run it again on whatever was then in the stack.
  EXPECT_EQ(controller->actionOnAppear(), MenuController::EBActionOnAppear::No);
}

// The second argument names the screen that stays: everything between it and the new top goes,
// here only Settings. Nothing is removed when the call returns, so the old screens remain until
// the new one has appeared.
TEST_F(ScreenStackTest, OpenScreenAndCleanQueueRemovesWhatLiesBetweenOnceTheNewScreenAppeared) {
  controller->OpenMenu("Main Menu", true);
  controller->OpenMenu("Settings", true);
  controller->OpenScreenAndCleanQueue("Tutorial", "Main Menu");
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Settings", "Tutorial"}));
  Run(0.3);
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Tutorial"}));
  EXPECT_EQ(RootsNamed("Settings"), 0);
}

TEST_F(ScreenStackTest, AScreenThatCannotOpenDropsItsCleanUpInsteadOfTakingItOutOnTheNextScreen) {
  // "Tutorial" is known but its builder leaves no screen.
  templates->Register("Tutorial", [](engine::SceneObject&, const TemplateContext&) {});
  controller->OpenMenu("Main Menu", true);
  controller->OpenMenu("Settings", true);
  // The clean-up belongs to this one opening. Were it still pending when Game appears below, it
  // would remove Settings, which lies between Main Menu and Game.
  controller->OpenScreenAndCleanQueue("Tutorial", "Main Menu");
  EXPECT_EQ(controller->actionOnAppear(), MenuController::EBActionOnAppear::No);
  controller->OpenMenu("Game");
  Run(0.3);
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Settings", "Game"}));
}

// Compares the pointer and not just the name, because a menu that was torn down and reopened would
// also be called "Main Menu".
TEST_F(ScreenStackTest, BackToStartScreenDoesNothingWithoutAGameOpen) {
  MenuScreen* menu = controller->OpenMenu("Main Menu", true);
  controller->BackToStartScreenIfNeeded();
  EXPECT_EQ(controller->screensStack(), (std::vector<MenuScreen*>{menu}));
  EXPECT_FALSE(menu->object().destroyed());
}

// With a board in the stack the whole stack is replaced. The old pointers may still be read at the
// end only because no frame runs in between, as destroyed objects are freed when a frame ends.
TEST_F(ScreenStackTest, BackToStartScreenTearsTheStackDownAndOpensAFreshMenu) {
  std::vector<MenuScreen*> old = {controller->OpenMenu("Main Menu", true), controller->OpenMenu("Game", true),
                                  controller->OpenMenu("Win Screen", true)};
  // Plants a clean-up meant for the old stack, to show that the teardown discards it before the
  // fresh menu appears.
  controller->SetActionOnAppear(MenuController::EBActionOnAppear::RemoveUntil, "Game");
  TakeProbeLog();
  // A marker value: finding "newsession" later proves that the fresh menu wrote it.
  marketing->data().SetText("fromscreen", "gamescreen");

  controller->BackToStartScreenIfNeeded();
  Strings seen = TakeProbeLog();
  // Only the first two lines are fixed: closing from the top down uncovers Game, then Main Menu,
  // each with the Closing parameter. The fresh menu may log more after them, and the size check
  // guards the two index reads.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], "Game activate Closing");
  EXPECT_EQ(seen[1], "Main Menu activate Closing");
  EXPECT_EQ(Stack(), (Strings{"Main Menu"}));
  EXPECT_TRUE(std::none_of(old.begin(), old.end(), [&](MenuScreen* s) { return s == controller->CurrentScreen(); }));
  for (MenuScreen* s : old) EXPECT_TRUE(s->object().destroyed()) << s->Name;
  EXPECT_EQ(controller->ParamToOpenScreen, ScreenParam::None);
  EXPECT_EQ(controller->actionOnAppear(), MenuController::EBActionOnAppear::No) << "the stale clean-up was dropped";
  EXPECT_EQ(FromScreen(), "newsession") << "silent closes are not tracked; the fresh menu starts a new stack";
}

// Opening a tracked screen records the one it covers, and closing one records the screen just
// left. So Win Screen over Game gives "Game", and closing it gives "Win Screen".
TEST_F(ScreenStackTest, FromScreenFollowsTrackedScreensOnly) {
  controller->OpenMenu("Main Menu", true);
  EXPECT_EQ(FromScreen(), "newsession") << "the first screen ever opened";
  controller->OpenMenu("Game", true);
  EXPECT_EQ(FromScreen(), "Main Menu");

  controller->OpenMenu("Hint Popup", true);  // not tracked
  EXPECT_EQ(FromScreen(), "Main Menu");
  controller->CloseCurrentScreen();
  EXPECT_EQ(FromScreen(), "Main Menu") << "an untracked popup closing over the board changes nothing";

  controller->OpenMenu("Win Screen", true);
  EXPECT_EQ(FromScreen(), "Game");
  controller->CloseCurrentScreen();
  EXPECT_EQ(FromScreen(), "Win Screen");
  // Closes Game over Main Menu; a tracked close would have recorded "Game" here.
  controller->CloseCurrentScreen(/*silent=*/true);
  EXPECT_EQ(FromScreen(), "Win Screen") << "a silent close is not tracked";
}

TEST_F(ScreenStackTest, BackToScreenUnderAnUntrackedPopupTracksTheFirstTrackedScreenBelow) {
  controller->OpenMenu("Main Menu", true);
  controller->OpenMenu("Game", true);
  controller->OpenMenu("Win Screen", true);
  controller->OpenMenu("Hint Popup", true);
  // Cleared so that the final check can pass only on a value written by BackToScreen.
  marketing->data().SetText("fromscreen", "");

  // Three screens close in one call. The popup on top is untracked, so the next one down, Win
  // Screen, is recorded as the screen the player left, and Game, closed as well, does not
  // overwrite it.
  controller->BackToScreen("Main Menu");
  EXPECT_EQ(Stack(), (Strings{"Main Menu"}));
  EXPECT_EQ(FromScreen(), "Win Screen");
}

// An unknown target must not empty the stack: CloseScreensUnderCurrent then removes nothing, while
// BackToScreen falls back to closing one screen.
TEST_F(ScreenStackTest, ClosingRulesWithNamesThatAreNotOpen) {
  controller->CloseCurrentScreen();  // empty stack: nothing
  controller->OpenMenu("Main Menu", true);
  controller->OpenMenu("Game", true);
  controller->OpenMenu("Win Screen", true);
  controller->CloseScreensUnderCurrent("Settings");
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Game", "Win Screen"}));
  controller->BackToScreen("Settings");
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Game"})) << "only the top screen closes";
}

// Covers both branches. Without a board, Settings is closed and Game opens in its place; with one,
// the screens above it are closed and the same object is kept.
TEST_F(ScreenStackTest, StartNewGameGoesBackToAnOpenBoardOrReplacesTheCurrentScreen) {
  controller->OpenMenu("Main Menu", true);
  controller->OpenMenu("Settings", true);
  controller->StartNewGame();
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Game"}));

  ProbeScreen* game = Probe("Game");
  controller->OpenMenu("Win Screen", true);
  controller->OpenMenu("Settings", true);
  controller->StartNewGame();
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Game"}));
  EXPECT_EQ(Probe("Game"), game) << "the same board, uncovered";
  // One activation from opening and one from being uncovered, although two screens were closed
  // above the board.
  EXPECT_EQ(game->activations, 2);
}

TEST_F(ScreenStackTest, ANameWithoutTemplateOrDescriptionIsIgnoredSilently) {
  controller->OpenMenu("Main Menu", true);
  // Drops what opening the menu logged, so the emptiness check covers only the three failed calls.
  lines.clear();
  EXPECT_EQ(controller->OpenMenu("Leaderboard"), nullptr);
  EXPECT_EQ(controller->OpenPopUp("Leaderboard"), nullptr);
  controller->OpenScreenAndCleanQueue("Leaderboard", "");
  EXPECT_EQ(Stack(), (Strings{"Main Menu"}));
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(lines.empty()) << lines.front();
}

// There is room for one pending action only. The newer one wins together with its target, so the
// name "Main Menu" must not survive into RemoveAll, which was set without one.
TEST_F(ScreenStackTest, ASecondPendingActionReplacesTheFirstWithAWarning) {
  controller->SetActionOnAppear(MenuController::EBActionOnAppear::RemoveUntil, "Main Menu");
  EXPECT_TRUE(errors.empty());
  controller->SetActionOnAppear(MenuController::EBActionOnAppear::RemoveAll);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "* ActionOnAppear * is already SET: RemoveUntil; New act: RemoveAll");
  EXPECT_EQ(controller->actionOnAppear(), MenuController::EBActionOnAppear::RemoveAll);
  EXPECT_EQ(controller->actionOnAppearTarget(), "");
  controller->SetActionOnAppear(MenuController::EBActionOnAppear::No);
  EXPECT_EQ(errors.size(), 1u) << "clearing is not a second action";
}

TEST_F(ScreenStackTest, ARewardedLifeClosesTheOfferAndTellsTheBoard) {
  // Without placement rules the video never shows.
  controller->OpenMenu("Game", true);
  // Stands in for the offer popup; the reward closes whatever screen is on top.
  controller->OpenMenu("Hint Popup", true);
  controller->GetLiveByRewarded();
  EXPECT_EQ(Stack(), (Strings{"Game", "Hint Popup"}));

  std::string placement;
  std::function<void()> reward;
  MenuHooks hooks;
  hooks.tryShowRewarded = [&](const std::string& p, std::function<void()> on_success) {
    placement = p;
    // Keeps the callback instead of calling it, so the stack can be checked between showing the
    // video and earning the reward.
    reward = std::move(on_success);
    return true;
  };
  // Hooks reach the controller only through its constructor, so the whole graph is rebuilt and the
  // stack starts empty. The probe log object is kept, which is why it is emptied again below.
  Make(Phone(), std::move(hooks));
  controller->OpenMenu("Game", true);
  controller->OpenMenu("Hint Popup", true);
  TakeProbeLog();
  controller->GetLiveByRewarded();
  EXPECT_EQ(placement, "game_life");
  EXPECT_EQ(Stack(), (Strings{"Game", "Hint Popup"})) << "nothing happens before the reward";
  reward();
  EXPECT_EQ(Stack(), (Strings{"Game"}));
  EXPECT_EQ(TakeProbeLog(), (Strings{"Game activate Add Lives"}));
}

TEST_F(ScreenStackTest, TheBackKeyReachesOnlyTheCurrentScreen) {
  // The fixture does not connect keys to the controller, so the test does it. The first Escape
  // arrives with an empty stack and must be harmless.
  runtime->on_key = [this](const engine::KeyPress& key) { controller->HandleBackKey(key); };
  runtime->Key({"Escape"});
  Frame();  // no screen: nothing happens

  controller->OpenMenu("Main Menu", true);
  controller->OpenMenu("Game", true);
  Strings backs;
  Probe("Main Menu")->onBackButton.AddListener([&] { backs.push_back("Main Menu"); });
  Probe("Game")->onBackButton.AddListener([&] { backs.push_back("Game"); });
  runtime->Key({"Escape"});
  // A key other than back goes through the same handler; the single entry expected in the list
  // shows that it is ignored.
  runtime->Key({"Z", /*ctrl=*/true});
  Frame();
  EXPECT_EQ(backs, (Strings{"Game"}));
}

// OpenPopUp finds the description by its name, copies the shared "PopUp" template and configures
// the copy. The stack then knows the screen as "Quit", while its scene object is called "PopUp
// Quit".
TEST_F(ScreenStackTest, GeneratedPopupsAreNamedAfterTheirDescription) {
  templates->Register("PopUp", [shared = log](engine::SceneObject& root, const TemplateContext& ctx) {
    auto* popup = root.AddComponent<ProbePopUp>();
    popup->log = shared;
    BuildPopupFrame(*popup, ctx, {800, 600});
  });
  PopUpSettings quit;
  quit.Name = "Quit";
  quit.caption = "quit_caption";
  controller->popUpsSetup.push_back(quit);

  controller->OpenMenu("Game", true);
  auto* popup = dynamic_cast<ProbePopUp*>(controller->OpenPopUp("Quit"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Stack(), (Strings{"Game", "Quit"}));
  EXPECT_EQ(popup->object().name(), "PopUp Quit");
  EXPECT_EQ(popup->configured_caption, "quit_caption");
  EXPECT_EQ(FromScreen(), "newsession") << "an untracked popup leaves the tracking alone";
  EXPECT_NE(popup->panel, nullptr);
  // A pointer member copied as it stands would still lead into the template, so cloning has to
  // redirect it to the matching child of the copy.
  EXPECT_TRUE(popup->panel->IsChildOf(&popup->object())) << "the copy's panel, not the template's";
}

// The log line is written before the outcome is known: "Nothing" has no description and opens no
// popup, yet its call is logged like the one that succeeds.
TEST_F(ScreenStackTest, ScreenButtonsLogAndForwardToTheController) {
  MenuScreen* menu = controller->OpenMenu("Main Menu", true);
  lines.clear();
  menu->OpenMenu("Settings");
  EXPECT_EQ(Stack(), (Strings{"Main Menu", "Settings"}));
  menu->OpenPopUp("Nothing");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "_______ OpenMenu name=Settings");
  EXPECT_EQ(lines[1], "_______ OpenPopUp name=Nothing");
  controller->CurrentScreen()->CloseMenu();
  EXPECT_EQ(Stack(), (Strings{"Main Menu"}));
}

// Three calls for two opened screens: the third comes from the menu being activated again when
// Game closes.
TEST_F(ScreenStackTest, EveryActivationAsksForTheDarkSystemBars) {
  controller->OpenMenu("Main Menu", true);
  controller->OpenMenu("Game", true);
  controller->CloseCurrentScreen();
  EXPECT_EQ(dark_theme_calls, (std::vector<bool>{true, true, true}));
}

}  // namespace
}  // namespace nonogram::testing

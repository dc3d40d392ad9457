// The game as scripts and the state dump see it once the screen stack runs:
// the open screens bottom to top, and keys for the top screen.
#pragma once

#include <optional>
#include <string>

#include "app/app_content.h"
#include "app/game_screens.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "session/game_controller.h"
#include "tutorial/game_tutorial.h"
#include "ui/key_focus.h"
#include "ui/keys_help.h"
#include "ui/menu_controller.h"
#include "ui/menu_screen.h"

namespace nonogram::app {

class ScreenStackContent final : public AppContent {
 public:
  explicit ScreenStackContent(GameScreens& screens) : screens_(screens), focus_(screens.controller()) {}

  std::vector<ScreenRef> Screens() const override {
    std::vector<ScreenRef> out;
    for (MenuScreen* s : screens_.controller().screensStack()) out.push_back({s->Name, &s->object()});
    return out;
  }
  // The board of the game or the tutorial screen, the upper one when both are open.
  const CrossGrid* Board() const override {
    const GameController* game = ShownPlay();
    return game ? game->grid() : nullptr;
  }
  const PictureData* Picture() const override {
    const GameController* game = ShownPlay();
    return game ? &game->picture() : nullptr;
  }
  void OnKey(const engine::KeyPress& key) override {
    // `?` (Shift and the slash key on many keyboards) or F1 opens the keys' help on any screen and closes it.
    const bool help = !key.released && !key.ctrl && !key.alt &&
                      (key.key == "F1" || key.key == "?" || (key.key == "/" && key.shift));
    if (help) {
      ToggleKeysHelp();
      return;
    }
    // The board's keys (the keyboard cursor, tools, undo and redo) belong to the game screen while it is on top.
    if (screens_.controller().TopScreen() == MenuController::kGame)
      if (GameController* game = Game(); game && game->OnKey(key)) return;
    if (key.released) return;
    // Elsewhere the arrows move the focus between the buttons and Return clicks the focused one.
    if (screens_.controller().TopScreen() != MenuController::kGame && focus_.HandleKey(key)) return;
    screens_.HandleKey(key);
  }
  void ToggleKeysHelp() {
    MenuController& stack = screens_.controller();
    const std::string top = stack.TopScreen();
    if (top == KeysHelp::kName)
      stack.CloseCurrentScreen();
    else if (!top.empty() && top != MenuController::kSplashScreen)
      stack.OpenMenu(KeysHelp::kName);
  }
  std::string FocusedButton() const override { return focus_.FocusedName(); }
  void OnPointerDown() override {
    focus_.Clear();
    if (GameController* game = Game()) game->HideKeyboardCursor();
  }

  bool MoveLogText(std::string* text, std::string* error) const override {
    const GameController* game = ShownPlay();
    if (!game) {
      *error = "no board is shown";
      return false;
    }
    *text = game->Log().ToText();
    return true;
  }
  bool ReplayMoves(const std::string& text, std::string* error) override {
    const std::optional<MoveLog> log = MoveLog::FromText(text, error);
    if (!log) return false;
    GameController* game = Game();
    if (!game) {
      screens_.controller().OpenMenu(MenuController::kGame);
      game = Game();
    }
    if (!game) {
      *error = "the game screen cannot be opened";
      return false;
    }
    return game->ReplayLog(*log, error);
  }

  // The game screen's controller, when the screen is open.
  GameController* Game() const {
    MenuScreen* s = screens_.controller().GetActiveScreen(MenuController::kGame);
    return s ? s->object().GetComponent<GameController>() : nullptr;
  }
  // The tutorial's controller, when its screen is open.
  GameTutorial* Tutorial() const {
    MenuScreen* s = screens_.controller().GetActiveScreen(MenuController::kTutorial);
    return s ? s->object().GetComponent<GameTutorial>() : nullptr;
  }
  // The upper of the two screens with a board.
  GameController* ShownPlay() const {
    const auto& stack = screens_.controller().screensStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      if ((*it)->Name == MenuController::kTutorial) return Tutorial();
      if ((*it)->Name == MenuController::kGame) return Game();
    }
    return nullptr;
  }

 private:

  GameScreens& screens_;
  KeyFocus focus_;
};

}  // namespace nonogram::app

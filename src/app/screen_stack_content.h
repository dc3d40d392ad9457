// The game as scripts and the state dump see it once the screen stack runs:
// the open screens bottom to top, and keys for the top screen.
#pragma once

#include "app/app_content.h"
#include "app/game_screens.h"
#include "engine/scene/scene_object.h"
#include "session/game_controller.h"
#include "ui/menu_controller.h"
#include "ui/menu_screen.h"

namespace nonogram::app {

class ScreenStackContent final : public AppContent {
 public:
  explicit ScreenStackContent(GameScreens& screens) : screens_(screens) {}

  std::vector<ScreenRef> Screens() const override {
    std::vector<ScreenRef> out;
    for (MenuScreen* s : screens_.controller().screensStack()) out.push_back({s->Name, &s->object()});
    return out;
  }
  // The board of the game screen, when it is open.
  const CrossGrid* Board() const override {
    const GameController* game = Game();
    return game ? game->grid : nullptr;
  }
  const PictureData* Picture() const override {
    const GameController* game = Game();
    return game ? &game->picture : nullptr;
  }
  void OnKey(const engine::KeyPress& key) override { screens_.HandleKey(key); }

 private:
  const GameController* Game() const {
    MenuScreen* s = screens_.controller().GetActiveScreen(MenuController::kGame);
    return s ? s->object().GetComponent<GameController>() : nullptr;
  }

  GameScreens& screens_;
};

}  // namespace nonogram::app

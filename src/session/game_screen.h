// The game screen ("Game"): a header with the back button, the difficulty
// caption and the hearts; the board with its clues; the dot/cross switch
// under it. The GameController on the screen's root plays the puzzles.
#pragma once

#include "ui/screen_templates.h"
#include "ui/widgets.h"

namespace nonogram {

class GameController;
class MenuScreen;

// The rows of a play screen, for the layout that places them.
struct PlayScreenRows {
  engine::SceneObject* content = nullptr;    // the safe area
  HeaderParts header;                        // back button and caption
  engine::SceneObject* status = nullptr;     // hearts or the classic counter
  engine::SceneObject* boardArea = nullptr;  // the board with its clues
  engine::SceneObject* tools = nullptr;      // free hint, the switch, hint
};

// Builds a play screen's page on `screen`'s object for `controller` (the
// game's or the tutorial's, on the same object) and fills the controller's parts.
PlayScreenRows BuildPlayScreen(MenuScreen& screen, const TemplateContext& context, GameController& controller);

// Registers the "Game" template's builder.
void RegisterGameScreen(ScreenTemplates& templates);

}  // namespace nonogram

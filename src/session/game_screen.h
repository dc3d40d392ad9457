// The game screen ("Game"): a header with the back button, the difficulty
// caption and the hearts; the board with its clues; the dot/cross switch
// under it. The GameController on the screen's root plays the puzzles.
#pragma once

namespace nonogram {

class ScreenTemplates;

// Registers the "Game" template's builder.
void RegisterGameScreen(ScreenTemplates& templates);

}  // namespace nonogram

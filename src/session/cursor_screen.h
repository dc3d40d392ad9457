// The cursor control mode's parts of the game screen: the board area's
// pointer trigger, the extra touch area, the cursor indicator with the tool
// at the cursor, and the header's switch between touch and cursor.
#pragma once

#include "engine/base/math.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace nonogram {

class GameController;
struct GameScreenParts;

// Builds them into the screen: `playArea` is the board with its clues, `board`
// the cells' object, `header` the header bar. Fills `parts`.
void BuildCursorParts(engine::SceneObject& playArea, engine::SceneObject& board, engine::SceneObject& header,
                      GameScreenParts& parts);

// Draws the cursor's pointer into `holder` (its tip near the holder's lower-left, at (0.15, 0.15)):
// `fill` on a slightly larger `halo`, so it reads over dark cells.
void DrawCursorPointer(engine::SceneObject& holder, const engine::Color& fill, const engine::Color& halo);

}  // namespace nonogram

// The board's keys on a desktop, as one table: which key press does what on
// the game screen. The controller (game_controller_keys.cpp) carries them out
// on the keyboard cursor through the play session's gesture rules.
#pragma once

namespace engine {
struct KeyPress;
}  // namespace engine

namespace nonogram {

enum class BoardKeyAction {
  None,        // not a board key
  Move,        // move the keyboard cursor by (dx, dy); with `draw` a line is drawn along the way
  Place,       // the current tool (dot, cross or hint) on the cursor's cell
  PlaceDot,    // a dot on the cursor's cell
  PlaceCross,  // a cross on the cursor's cell
  Clear,       // the classic mode: erase the cursor's cell
  SwitchTool,  // dots ⇄ crosses
  Hint,        // a hint on the cursor's cell
  Undo,
  Redo,
  EndLine,     // Shift released: the line being drawn ends
};

struct BoardKey {
  BoardKeyAction action = BoardKeyAction::None;
  int dx = 0, dy = 0;
  bool draw = false;
};

// What `key` does on the board: arrows and WASD move (Shift held draws), Space and Return place the
// tool, X a cross, Z and Period a dot, Backspace and Delete clear, Tab switches the tool, H is a hint,
// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo.
BoardKey BoardKeyOf(const engine::KeyPress& key);

}  // namespace nonogram

// Keyboard play on the board: the keyboard cursor, its keys (board_keys.h)
// and the line drawn while Shift is held. Every mark goes through the
// session's gesture rules as a touch would: a press on a cell, and for a line
// a press on its start and a drag to each cell the cursor enters.
#include <algorithm>
#include <string>

#include "board/cross_grid.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "session/board_keys.h"
#include "session/game_controller.h"

namespace nonogram {

using engine::Vec2;

bool GameController::OnKey(const engine::KeyPress& key) {
  const BoardKey k = BoardKeyOf(key);
  switch (k.action) {
    case BoardKeyAction::None: return false;
    case BoardKeyAction::Move: MoveKeyboardCursor(k.dx, k.dy, k.draw); break;
    case BoardKeyAction::EndLine: EndKeyboardLine(); break;
    case BoardKeyAction::Place:
      // The current tool; in hint mode that is the hint.
      PressAtKeyboardCursor(isMarkMode_ ? Tool::Dot : Tool::Cross);
      break;
    case BoardKeyAction::PlaceDot:
    case BoardKeyAction::PlaceCross:
      if (keyCursor_.shown && session_.IsHintMode()) SetHintMode(false);
      PressAtKeyboardCursor(k.action == BoardKeyAction::PlaceDot ? Tool::Dot : Tool::Cross);
      break;
    case BoardKeyAction::Clear: ClearAtKeyboardCursor(); break;
    case BoardKeyAction::SwitchTool:
      EndKeyboardLine();
      ToggleMode();
      break;
    case BoardKeyAction::Hint: HintAtKeyboardCursor(); break;
    case BoardKeyAction::Undo:
      EndKeyboardLine();
      OnClickUndo();
      break;
    case BoardKeyAction::Redo:
      EndKeyboardLine();
      OnClickRedo();
      break;
  }
  return true;
}

void GameController::MoveKeyboardCursor(int dx, int dy, bool draw) {
  const Board& board = session_.board();
  if (board.Empty() || IsFinished()) return;
  // An arrow without Shift: Shift was let go (a script, or a release the window missed).
  if (!draw) EndKeyboardLine();
  // The first arrow only shows where the cursor is (in the cursor mode: the cell under the cursor).
  if (!keyCursor_.shown) {
    if (IsPenControl()) keyCursor_.cell = PenCell();
    keyCursor_.shown = true;
    ShowKeyboardCursor();
    return;
  }
  const CellCoord from = keyCursor_.cell;
  const CellCoord to{std::clamp(from.x + dx, 0, board.Width() - 1), std::clamp(from.y + dy, 0, board.Height() - 1)};
  if (draw && keyCursor_.drawing && keyCursor_.axis >= 0) {
    // Leaving the line ends it and the cursor moves without drawing; the next step with Shift starts a new line.
    const bool leaves = keyCursor_.axis == 0 ? to.y != keyCursor_.lineStart.y : to.x != keyCursor_.lineStart.x;
    if (leaves) {
      EndKeyboardLine();
      draw = false;
    }
  }
  if (draw && !keyCursor_.drawing) {
    keyCursor_.drawing = true;
    keyCursor_.lineStart = from;
    keyCursor_.axis = -1;
    if (parts_.grid) parts_.grid->SetHlRegionActive(true);
    OnTouchDown(from);
  }
  keyCursor_.cell = to;
  if (keyCursor_.drawing && !(to == from)) {
    if (keyCursor_.axis < 0) {
      keyCursor_.axis = dx != 0 ? 0 : 1;
      // Along a row the column band goes, along a column the row band.
      if (parts_.grid) parts_.grid->SetHlRegionActive(true, keyCursor_.axis == 0 ? 0 : 1);
    }
    OnTouchMove(to);
  }
  ShowKeyboardCursor();
}

void GameController::EndKeyboardLine() {
  if (!keyCursor_.drawing) return;
  keyCursor_.drawing = false;
  keyCursor_.axis = -1;
  if (parts_.grid) parts_.grid->SetHlRegionActive(false);
  ShowKeyboardCursor();
}

void GameController::PressAtKeyboardCursor(Tool tool) {
  EndKeyboardLine();
  // A hidden cursor shows first: the player sees the cell before a key changes it.
  if (!keyCursor_.shown) {
    MoveKeyboardCursor(0, 0, false);
    return;
  }
  gestureTool_ = tool;
  OnTouchDown(keyCursor_.cell);
}

void GameController::ClearAtKeyboardCursor() {
  // Only the classic mode takes marks back; there a press on a cell holding the tool's own mark erases it.
  if (!session_.Classic() || session_.board().Empty()) return;
  EndKeyboardLine();
  if (!keyCursor_.shown) {
    MoveKeyboardCursor(0, 0, false);
    return;
  }
  const CellState state = session_.board().State(keyCursor_.cell);
  if (state == CellState::Unchecked) return;
  if (session_.IsHintMode()) SetHintMode(false);
  PressAtKeyboardCursor(state == CellState::Marked ? Tool::Dot : Tool::Cross);
}

void GameController::HintAtKeyboardCursor() {
  EndKeyboardLine();
  if (IsFinished() || session_.board().Empty()) return;
  if (!keyCursor_.shown) {
    MoveKeyboardCursor(0, 0, false);
    return;
  }
  // With no hint left, the key does what the hint button does: it offers a video.
  if (!session_.HasHints() && !session_.IsHintMode()) {
    ToggleHint();
    return;
  }
  const bool wasOn = session_.IsHintMode();
  if (!wasOn) SetHintMode(true);
  OnTouchDown(keyCursor_.cell);
  // A cell that takes no hint leaves the player where they were.
  if (!wasOn && session_.IsHintMode()) SetHintMode(false);
}

void GameController::HideKeyboardCursor() {
  if (!keyCursor_.shown && !keyCursor_.drawing) return;
  EndKeyboardLine();
  keyCursor_.shown = false;
  ShowKeyboardCursor();
}

void GameController::ResetKeyboardCursor() {
  keyCursor_ = KeyboardCursor{};
  if (parts_.grid) parts_.grid->SetHlRegionActive(false);
  ShowKeyboardCursor();
}

std::vector<CellCoord> GameController::LinePreview() const {
  std::vector<CellCoord> cells;
  if (!keyCursor_.drawing) return cells;
  const CellCoord a = keyCursor_.lineStart, b = keyCursor_.cell;
  for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) cells.push_back({x, y});
  return cells;
}

void GameController::ShowKeyboardCursor() {
  CrossGrid* grid = parts_.grid;
  const KeyboardCursor& k = keyCursor_;
  const bool counter = k.shown && k.drawing;
  if (IsPenControl()) {
    // The keys move the one cursor of the cursor mode, cell by cell.
    if (!k.shown) {
      UpdateHighlightForCell();
      return;
    }
    if (grid) pen_.coord = grid->GetPosByCoord({k.cell.x, k.cell.y});
    if (parts_.cursor.indicator) parts_.cursor.indicator->rect().set_anchored_position(pen_.coord);
    RefreshPenModeIndicator();
  }
  if (parts_.lineCounter) parts_.lineCounter->SetActive(counter);
  if (!grid) return;
  if (!k.shown) {
    grid->SetHighlightedCell({-1, -1});
    return;
  }
  grid->SetHighlightedCell({k.cell.x, k.cell.y});
  const CellCoord start = k.drawing ? k.lineStart : k.cell;
  grid->SetHighlightedRegion({start.x, start.y}, {k.cell.x, k.cell.y});
  if (!counter || !parts_.lineCounter) return;
  if (parts_.lineCounterLabel) parts_.lineCounterLabel->SetText(std::to_string(LinePreview().size()));
  // At the cursor cell's upper right corner (its lower right on the top row, under the clues).
  const Vec2 cellSize = grid->ActualCellSize();
  const Vec2 centre = grid->GetPosByCoord({k.cell.x, k.cell.y});
  const float dy = k.cell.y == 0 ? -cellSize.y / 2 : cellSize.y / 2;
  parts_.lineCounter->rect().set_anchored_position({centre.x + cellSize.x / 2, centre.y + dy});
}

}  // namespace nonogram

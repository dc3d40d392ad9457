/*
 * Turns the current play session into one JSON object by querying the game controller, plus the
 * stored hint count from the game data. Keys keep the order in which they are assigned here. The
 * control mode decides whether the cursor section is filled.
 */
#include "app/game_dump.h"

#include <nlohmann/json.hpp>

#include "board/cross_grid.h"
#include "data/game_data.h"
#include "session/game_controller.h"

namespace nonogram::app {

std::string DescribeGameJson(const GameController* game, const GameData& data) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (!game) return j.dump();
  j["level"] = game->CurrentLevelNum();
  j["level_id"] = game->LevelId();
  j["lives"] = game->Lives();
  j["hints_session"] = game->HintBalance();
  j["hints_stored"] = data.Hints();
  j["free_hints_today"] = game->FreeHintsLeftToday();
  // Hint mode is tested first, so it hides whichever of dot or cross is selected underneath.
  j["mode"] = game->IsHintMode() ? "hint" : game->Mode() ? "dot" : "cross";
  j["classic"] = game->IsHeartlessMode();
  j["undo_steps"] = game->UndoDepth();
  j["redo_steps"] = game->RedoDepth();
  j["moves"] = game->Log().moves.size();
  j["elapsed"] = game->LevelDurationTime();
  j["finished"] = game->IsFinished();
  const KeyboardCursor& cursor = game->keyboardCursor();
  j["keyboard_cursor"] = {{"cell", {cursor.cell.x, cursor.cell.y}}, {"shown", cursor.shown}};
  const bool pen = game->IsPenControl();
  j["control_mode"] = pen ? "cursor" : "touch";
  if (pen) {
    const PenControl& p = game->penControl();
    const CellCoord cell = game->PenCell();
    // How far a finger travels on screen to move the cursor by one cell (scripts playing the touchpad).
    const engine::Vec2 size = game->grid() ? game->grid()->ActualCellSize() : engine::Vec2{0, 0};
    const float k = p.speedCoef * p.speedMul;
    // Cell size divided by the cursor's speed: a 40 pixel cell at speed 2 needs 20 pixels of
    // finger travel. A speed of zero or less gives 0, 0 instead of dividing by it.
    const nlohmann::ordered_json step = k > 0 ? nlohmann::ordered_json{size.x / k, size.y / k}
                                              : nlohmann::ordered_json{0, 0};
    const engine::Rect board = game->BoardScreenRect();
    j["cursor"] = {{"cell", {cell.x, cell.y}}, {"position", {p.coord.x, p.coord.y}}, {"pressed", p.pressed},
                   {"step_pixels", step}, {"board_rect", {board.x, board.y, board.w, board.h}}};
  } else {
    // The key stays present in touch mode, so a reader can test it for null.
    j["cursor"] = nullptr;
  }
  // A line being drawn: with Shift held, or with the cursor after a long press.
  const bool penLine = pen && game->penControl().isDrawMode;
  j["draw_mode"] = cursor.drawing || penLine;
  nlohmann::ordered_json preview = nlohmann::ordered_json::array();
  // The keyboard's line takes precedence over the pen's; with no cells the preview is an empty
  // array.
  for (const CellCoord c : cursor.drawing ? game->LinePreview() : game->PenPreview()) preview.push_back({c.x, c.y});
  j["preview"] = preview;
  return j.dump();
}

}  // namespace nonogram::app

#include "app/game_dump.h"

#include <nlohmann/json.hpp>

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
    j["cursor"] = {{"cell", {cell.x, cell.y}}, {"position", {p.coord.x, p.coord.y}}, {"pressed", p.pressed}};
  } else {
    j["cursor"] = nullptr;
  }
  // A line being drawn: with Shift held, or with the cursor after a long press.
  const bool penLine = pen && game->penControl().isDrawMode;
  j["draw_mode"] = cursor.drawing || penLine;
  nlohmann::ordered_json preview = nlohmann::ordered_json::array();
  for (const CellCoord c : cursor.drawing ? game->LinePreview() : game->PenPreview()) preview.push_back({c.x, c.y});
  j["preview"] = preview;
  return j.dump();
}

}  // namespace nonogram::app

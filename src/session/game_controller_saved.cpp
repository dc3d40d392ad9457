// The saved game: one record per difficulty, written when a level starts,
// after a life is added, on pause, on quit and when the board is left;
// cleared when the puzzle ends; restored when the game screen opens with no
// puzzle in progress.
//
// The record: "level,lives,seconds,session hints,states map,classic" — the
// map holds one of "?Ox" per cell, rows from the top, so it has no comma.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "data/game_data.h"
#include "engine/base/log.h"
#include "localization/localized_text.h"
#include "session/game_controller.h"
#include "session/session_access.h"

namespace nonogram {

namespace {

std::vector<std::string> SplitFields(const std::string& record) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t comma = record.find(',', start);
    fields.push_back(record.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// A whole decimal number, or `fallback` for anything else.
int IntField(const std::string& text, int fallback) {
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    return used == text.size() ? value : fallback;
  } catch (...) {
    return fallback;
  }
}

}  // namespace

int GameController::PuzzleDifficulty(const GameData& data) const {
  // The record goes to the size the puzzle was started in, even if the current difficulty moved on meanwhile.
  return puzzleDifficulty_ >= 0 ? puzzleDifficulty_ : data.Difficulty();
}

void GameController::SaveCurrentGame() {
  if (IsTutorial()) return;
  GameData* data = GameData::Instance();
  if (!data) return;
  if (isResult || lives <= 0 || !grid || picture.size().x == 0) {
    data->SetStartedGame(kNoSavedGame, PuzzleDifficulty(*data));
    return;
  }
  std::string map;
  for (int y = 0; y < grid->size.y; ++y)
    if (const CrossColumn* row = grid->GetRow(y)) map += row->GetRowData();
  // A mistake still being shown has cost its life already: its answer is saved with it.
  if (pendingAnswer_) {
    const size_t at = static_cast<size_t>(pendingAnswer_->coord.x + pendingAnswer_->coord.y * grid->size.x);
    if (at < map.size()) map[at] = pendingAnswer_->state == CellState::Marked ? 'O' : 'x';
  }
  const long seconds = std::lround(LevelDurationTime());
  data->SetStartedGame(std::to_string(CurrentLevelNum) + "," + std::to_string(lives) + "," + std::to_string(seconds) +
                           "," + std::to_string(hintBalance_) + "," + map + "," + (heartless_ ? "1" : "0"),
                       PuzzleDifficulty(*data));
}

bool GameController::LoadSavedGame() {
  GameData* data = GameData::Instance();
  if (!data || !grid) return false;
  const std::optional<std::string> record = data->StartedGameData();
  const std::vector<std::string> fields = record ? SplitFields(*record) : std::vector<std::string>{};
  std::optional<PictureData> saved;
  if (record && !record->empty() && fields.size() >= 5) saved = data->GetPictureByNum(IntField(fields[0], 0));
  if (!saved) {
    engine::LogError("Fail on restoring saved game");
    LoadNewPicture();
    return false;
  }
  if (caption) caption->SetLocalizationKey(GameData::DifficultyName(data->Difficulty()));
  puzzleDifficulty_ = data->Difficulty();
  CurrentLevelNum = IntField(fields[0], 0);
  SetLevelDurationTime(IntField(fields[2], 0));
  // A record from before the classic mode had a flag plays with lives; a lives record follows the setting.
  heartless_ = fields.size() < 6 ? false : fields[5] == "1" ? true : data->IsHeartlessMode();
  picture = *saved;
  StartBoard();
  lives = 0;
  AddMoreLives(IntField(fields[1], kMaxLives));
  SetHintBalance(IntField(fields[3], 3));
  grid->SetupStatesMap(fields[4]);
  AddStartCrosses(0);
  if (MenuController* stack = session::StackOf(screen); stack && stack->hooks().cacheRewarded)
    stack->hooks().cacheRewarded();
  FireEvent("g_startscreen_continue");
  // A record saved during the mistake that completed the board restores a finished board: finish it.
  CheckFinish();
  return true;
}

}  // namespace nonogram

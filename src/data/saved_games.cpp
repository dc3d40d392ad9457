// Which saved games exist and which one the main menu offers to continue.
// The record itself is written and read by the play session.
#include "data/game_data.h"

namespace nonogram {

namespace {
std::string RecordKey(int difficulty) { return GameData::evStartedGame + DifficultySize(difficulty); }
}  // namespace

void GameData::SetStartedGame(const std::string& record, int difficulty) {
  const int d = ResolveDifficulty(difficulty);
  const std::string key = RecordKey(d);
  custom_params_.SetInt(key + "_v", evStartedGameVersion);
  custom_params_.SetText(key, record);
  // A cleared game leaves no moves behind.
  if (record.empty()) custom_params_.SetText(key + evStartedGameMoves, "");
  // The 5x5 basics resume on their own; the menu never offers them.
  if (d != kDifficultyBasic) custom_params_.SetInt(evStartedGameToContinue, d);
}

std::optional<std::string> GameData::StartedGameData(int difficulty) const {
  const std::string key = RecordKey(ResolveDifficulty(difficulty));
  // A record of an older format is ignored.
  if (custom_params_.GetInt(key + "_v") != evStartedGameVersion) return std::nullopt;
  return custom_params_.GetText(key);
}

void GameData::SetStartedGameMoves(const std::string& log, int difficulty) {
  custom_params_.SetText(RecordKey(ResolveDifficulty(difficulty)) + evStartedGameMoves, log);
}

std::string GameData::StartedGameMoves(int difficulty) const {
  return custom_params_.GetText(RecordKey(ResolveDifficulty(difficulty)) + evStartedGameMoves);
}

bool GameData::HasStartedGame(int difficulty) const {
  const auto record = StartedGameData(difficulty);
  return record && !record->empty();
}

int GameData::GameToContinue() const { return custom_params_.GetInt(evStartedGameToContinue); }

bool GameData::CanContinueGame() const {
  const int d = GameToContinue();
  return difficulty_ == d && HasStartedGame(d);
}

bool GameData::ShouldResumeBasic() const {
  return difficulty_ == kDifficultyBasic && HasStartedGame(kDifficultyBasic);
}

void GameData::PrepareForRestart() {
  if (difficulty_ == kDifficultyBasic) return;
  custom_params_.SetInt(evIsRestartTrigger, 1);
  SetStartedGame("");
}

}  // namespace nonogram

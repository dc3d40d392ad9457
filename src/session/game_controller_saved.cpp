// The saved game: one record per size (core/saved_game.h) and, beside it,
// the move log that led to it, so a continued game can still be undone.
// Written when a level starts, after a life is added, on pause, on quit and
// when the board is left; cleared when the puzzle ends; restored when the
// game screen opens with no puzzle in progress. Replays of move logs.
//
// Sections: saving · restoring · replaying a log.
#include <cmath>
#include <optional>
#include <string>

#include "data/game_data.h"
#include "engine/base/log.h"
#include "core/saved_game.h"
#include "session/game_controller.h"
#include "session/session_access.h"
#include "ui/menu_controller.h"

namespace nonogram {

// ---- Saving --------------------------------------------------------------------------

int GameController::PuzzleDifficulty(const GameData& data) const {
  // The record goes to the size the puzzle was started in, even if the current difficulty moved on meanwhile.
  return puzzleDifficulty_ >= 0 ? puzzleDifficulty_ : data.Difficulty();
}

void GameController::SaveCurrentGame() {
  if (IsTutorial()) return;
  GameData* data = Data();
  if (!data) return;
  // No puzzle could be loaded: there is nothing to write, and clearing would
  // throw away a saved game that could not be opened.
  if (session_.board().Empty()) return;
  const int difficulty = PuzzleDifficulty(*data);
  if (IsFinished() || Lives() <= 0) {
    data->SetStartedGame("", difficulty);
    return;
  }
  SavedGame game;
  game.level = currentLevelNum_;
  game.lives = Lives();
  game.seconds = static_cast<int>(std::lround(std::max(0.0, LevelDurationTime())));
  game.hints = HintBalance();
  // A mistake still being shown has cost its life already: its answer is saved with it.
  game.statesMap = session_.StatesMapForSave();
  game.classic = session_.Classic() ? SavedGame::ClassicFlag::On : SavedGame::ClassicFlag::Other;
  data->SetStartedGame(game.ToRecord(), difficulty);
  data->SetStartedGameMoves(session_.log().ToText(), difficulty);
}

// ---- Restoring ------------------------------------------------------------------------

bool GameController::LoadSavedGame() {
  GameData* data = Data();
  if (!data || !parts_.grid) return false;
  const std::optional<std::string> record = data->StartedGameData();
  bool clamped = false;
  const std::optional<SavedGame> saved = record ? SavedGame::FromRecord(*record, &clamped) : std::nullopt;
  std::optional<PictureData> picture;
  if (saved) picture = data->GetPictureByNum(saved->level);
  if (!saved || !picture) {
    engine::LogError("Fail on restoring saved game");
    if (saved && saved->level >= 0 && saved->level < data->CurrentSet().Count()) {
      // The picture is in the set but its images cannot be read: the saved
      // game is kept as it is, for when the content is repaired.
      engine::LogError("Picture " + std::to_string(saved->level) + " of the saved game's level set cannot be loaded;"
                       " the saved game is kept");
      LeaveUnplayable("toast_saved_game_unavailable");
      return false;
    }
    engine::LogError(!saved ? "The saved game of this size is missing or damaged"
                            : "The saved game's picture " + std::to_string(saved->level) + " is past the level set");
    LoadNewPicture();
    return false;
  }
  if (clamped) engine::LogWarning("The saved game held values out of range; they were brought into range");
  const bool classic = saved->PlaysClassic(data->IsHeartlessMode());
  StartPicture(std::move(*picture), saved->level, data->Difficulty(), classic);
  SetLevelDurationTime(saved->seconds);

  // The moves that led to the record, when they still lead to it, bring its undo steps back.
  PlaySession replayed = session_;
  replayed.SetListener(nullptr);
  std::optional<MoveLog> log = MoveLog::FromText(data->StartedGameMoves());
  bool fromLog = false;
  if (log && log->start.levelNum == saved->level && log->start.levelId == LevelId() && log->start.classic == classic) {
    // The stored balance first: the log restarted by the restore keeps it as its start.
    replayed.SetStoredHints(log->start.storedHints);
    replayed.Restore(log->start.statesMap, log->start.lives, log->start.sessionHints);
    if (replayed.Replay(log->moves)) {
      replayed.ShowAnswer();
      fromLog = replayed.board().StatesMap() == saved->statesMap && replayed.Lives() == saved->lives &&
                replayed.SessionHints() == saved->hints;
    }
  }
  if (fromLog) {
    session_ = std::move(replayed);
    session_.SetListener([this](const SessionEvent& e) { OnSessionEvent(e); });
    SyncStoredHints();
    RedrawBoard();
    ShowHearts();
    CheckEnvironmentStateForHint();
  } else {
    RestorePosition(saved->statesMap, saved->lives, saved->hints);
  }
  if (MenuController* stack = Stack(); stack && stack->hooks().cacheRewarded)
    stack->hooks().cacheRewarded();
  FireEvent("g_startscreen_continue");
  // A record saved during the mistake that completed the board restores a finished board: finish it.
  CheckFinish();
  return true;
}

void GameController::RestorePosition(std::string_view statesMap, int lives, int sessionHints) {
  SyncStoredHints();
  session_.Restore(statesMap, lives, sessionHints);
}

// ---- Replaying a log --------------------------------------------------------------------

bool GameController::ReplayLog(const MoveLog& log, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  GameData* data = Data();
  if (!data || !parts_.grid) return fail("the game screen is not ready");
  if (log.start.difficulty < 0 || log.start.difficulty > kDifficultyBasic)
    return fail("difficulty " + std::to_string(log.start.difficulty) + " does not exist");
  data->SetDifficulty(log.start.difficulty);
  std::optional<PictureData> picture = data->GetPictureByNum(log.start.levelNum);
  if (!picture) return fail("level " + std::to_string(log.start.levelNum) + " of difficulty " +
                            std::to_string(log.start.difficulty) + " does not exist");
  if (picture->Id() != log.start.levelId)
    return fail("level " + std::to_string(log.start.levelNum) + " is \"" + picture->Id() + "\", the log's is \"" +
                log.start.levelId + "\"");
  StartPicture(std::move(*picture), log.start.levelNum, log.start.difficulty, log.start.classic);
  // The stored balance is the player's: a replay plays with the one the log started with.
  data->SetHints(log.start.storedHints);
  SyncStoredHints();
  session_.Restore(log.start.statesMap, log.start.lives, log.start.sessionHints);
  // The session plays the moves; their events draw the board as the player's did. A
  // mistake waits for the log's own "answer" move instead of its animation.
  replaying_ = true;
  const bool applied = session_.Replay(
      log.moves, [this](CellCoord c) { return TryToChangeCell(c); },
      [this](const Move& m) {
        if (m.kind == Move::Kind::Press) gestureTool_ = m.tool;
      });
  // A log saved while a mistake was shown ends with its answer on the board.
  session_.ShowAnswer();
  replaying_ = false;
  return applied || fail("a move of the log does not apply to its level");
}

}  // namespace nonogram

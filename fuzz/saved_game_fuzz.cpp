// The saved game's record and its move log over any bytes: what reads back
// writes out the same, and any log replays on a session without breaking
// its rules (lives within 0..3, hints never negative, marks only "?Ox").
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/move_log.h"
#include "core/play_session.h"
#include "core/saved_game.h"

namespace {

void Broken() { std::abort(); }

// A corner of six filled cells on a 5 x 5 board.
nonogram::Board SmallBoard() {
  std::vector<bool> solution(25, false);
  for (int i : {0, 1, 2, 5, 10, 12}) solution[static_cast<size_t>(i)] = true;
  return nonogram::Board(5, 5, solution);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const auto game = nonogram::SavedGame::FromRecord(text)) {
    const auto again = nonogram::SavedGame::FromRecord(game->ToRecord());
    // The classic flag reads back as written (1 on, anything else the setting).
    if (!again || again->level != game->level || again->lives != game->lives || again->seconds != game->seconds ||
        again->hints != game->hints || again->statesMap != game->statesMap)
      Broken();
    if (game->lives < 1 || game->lives > 3 || game->hints < 0 || game->seconds < 0) Broken();
  }

  if (const auto log = nonogram::MoveLog::FromText(text)) {
    if (nonogram::MoveLog::FromText(log->ToText()) != log) Broken();
    for (const bool classic : {false, true}) {
      nonogram::PlaySession session;
      session.Start(SmallBoard(), classic, log->start);
      session.SetStoredHints(log->start.storedHints < 0 ? 0 : log->start.storedHints);
      session.Restore(log->start.statesMap, log->start.lives, log->start.sessionHints);
      session.Replay(log->moves);
      session.ShowAnswer();
      if (session.Lives() < 0 || session.Lives() > nonogram::PlaySession::kMaxLives) Broken();
      if (session.SessionHints() < 0 || session.StoredHints() < 0) Broken();
      for (char c : session.board().StatesMap())
        if (c != '?' && c != 'O' && c != 'x') Broken();
      // The log it wrote replays to the same board.
      nonogram::PlaySession again;
      again.Start(SmallBoard(), classic, session.log().start);
      again.SetStoredHints(session.log().start.storedHints);
      again.Restore(session.log().start.statesMap, session.log().start.lives, session.log().start.sessionHints);
      again.Replay(session.log().moves);
      again.ShowAnswer();
      if (again.board().StatesMap() != session.board().StatesMap() || again.Lives() != session.Lives()) Broken();
    }
  }
  return 0;
}

/*
 * Answers the analytics questions by passing them on to the game data.
 */
#include "app/game_data_facts.h"

#include "data/game_data.h"

namespace nonogram {

int GameDataFacts::Difficulty() const { return data_.Difficulty(); }

// Reading and adding share one call: 0 as the second argument leaves the count as it is, 1 adds an
// attempt.
int GameDataFacts::Attempts(const std::string& level_id) const { return data_.AttemptForLevel(level_id, 0); }

void GameDataFacts::AddAttempt(const std::string& level_id) { data_.AttemptForLevel(level_id, 1); }

bool GameDataFacts::IsCursorControl() const { return data_.IsCursorOn(); }

bool GameDataFacts::IsHeartlessMode() const { return data_.IsHeartlessMode(); }

int GameDataFacts::Progress() const { return data_.Progress(); }

bool GameDataFacts::IsSoundOn() const { return data_.IsSoundEnabled(); }

}  // namespace nonogram

// The analytics front's view of the game data: the settings, difficulty,
// progress and attempt counts its events read.
#pragma once

#include "marketing/event_subject.h"

namespace nonogram {

class GameData;

// GameFacts answered by the game data of the run.
class GameDataFacts : public GameFacts {
 public:
  // Reads `data`, which outlives this view.
  explicit GameDataFacts(GameData& data) : data_(data) {}

  // GameFacts: the cursor flag is IsCursorOn, the sound flag IsSoundEnabled,
  // attempts are the game data's attempt store.
  int Difficulty() const override;
  int Attempts(const std::string& level_id) const override;
  void AddAttempt(const std::string& level_id) override;
  bool IsCursorControl() const override;
  bool IsHeartlessMode() const override;
  int Progress() const override;
  bool IsSoundOn() const override;

 private:
  GameData& data_;
};

}  // namespace nonogram

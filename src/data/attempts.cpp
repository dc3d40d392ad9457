// Per-level attempt counts in their own file-backed store, saved half a
// second of real time after the first change, and the once-only transfer of
// the counts an older version kept in the preference store.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/game_data.h"
#include "engine/base/log.h"
#include "engine/storage/preference_store.h"
#include "engine/time/scheduler.h"

namespace nonogram {

namespace {
constexpr const char* kSaveCall = "SaveAttempts";
constexpr double kSaveDelay = 0.5;  // seconds of real time
}  // namespace

int GameData::AttemptForLevel(const std::string& id, int increment) {
  if (id.empty()) return 0;
  int value = attempts_.GetInt(id, 0);
  if (increment > 0) {
    const int64_t sum = static_cast<int64_t>(value) + increment;
    value = static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    attempts_.SetInt(id, value);
    SetAttemptsDirty();
  }
  return value;
}

void GameData::SetAttemptsDirty() {
  if (pending_attempts_) return;
  pending_attempts_ = true;
  attempts_scheduled_here_ = true;
  scheduler_.Invoke(this, kSaveCall, kSaveDelay, [this] { SaveAttemptsNow(); }, engine::TimeBase::Real);
}

void GameData::FlushAttempts() {
  if (!attempts_scheduled_here_) return;
  scheduler_.Cancel(this, kSaveCall);
  SaveAttemptsNow();
}

void GameData::SaveAttemptsNow() {
  attempts_scheduled_here_ = false;
  pending_attempts_ = false;
  attempts_.Save();
}

void GameData::CleanPlistIfNeeded() {
  const std::string marker = std::string(kDataPrefix) + evLevelsAttempts;
  if (prefs_.HasKey(marker)) return;
  if (!prefs_.HasKey(std::string(kDataPrefix) + ppKeyTutorial)) {
    // Nothing was ever stored, so there is nothing to move, now or later.
    // Marking that at once keeps the next start from clearing the attempts
    // this first session counts.
    prefs_.SetInt(marker, 1);
    prefs_.Save();
    return;
  }
  engine::LogInfo("[UPD] Transfer Attempts");
  attempts_.DeleteAll();
  for (const LevelSet* set : {&set10_, &set5_, &set15_}) {
    for (int i = 0; i < set->Count(); ++i) {
      const std::string id = set->Id(i);
      const std::string old_key = kOldAttemptPrefix + id;
      if (!prefs_.HasKey(old_key)) continue;
      AttemptForLevel(id, prefs_.GetInt(old_key, 0));
      prefs_.DeleteKey(old_key);
    }
  }
  SetAttemptsDirty();
  prefs_.SetInt(marker, 1);
  prefs_.Save();
}

}  // namespace nonogram

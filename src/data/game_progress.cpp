// Progress through the level sets: wrapping, finished sets, content that a
// later version appended, and handing out pictures.
#include <algorithm>

#include "data/game_data.h"
#include "engine/base/log.h"

namespace nonogram {

int GameData::Progress() const { return custom_params_.GetInt(CurrentKey()); }

void GameData::SetProgress(int v) {
  const int n = CurrentSet().Count();
  const int clamped = std::max(0, v);
  custom_params_.SetInt(CurrentKey(), n == 0 ? clamped : clamped % n);
  // Finishing the last picture stores 0 (the set starts over) and remembers
  // the set's length, so pictures added later are offered next.
  if (v == n) OnContentFinished();
}

int GameData::GetProgressForLevel(int d) const { return custom_params_.GetInt(DifficultyProgressKey(d)); }

void GameData::SetProgressToLast() { SetProgress(CurrentSet().Count() - 1); }

void GameData::OnContentFinished() {
  if (difficulty_ == kDifficultyBasic) SetHasBasics(false);
  const int n = CurrentSet().Count();
  custom_params_.SetInt(evContentFinishedMarker + DifficultySize(difficulty_), n);
  Fire("g_reached_end_content", n);
}

void GameData::CheckContentUpdates() {
  const std::string marker = evContentFinishedMarker + DifficultySize(difficulty_);
  const int m = custom_params_.GetInt(marker);
  if (m <= 0) return;
  // The set has not grown; the basics never resume.
  if (m >= CurrentSet().Count() || difficulty_ == kDifficultyBasic) return;
  SetProgress(m);
  custom_params_.SetInt(marker, 0);
  Fire("g_content_updated");
}

PictureData GameData::GetNextPicture() {
  // A restart replays where the player was; it never jumps to new content.
  if (custom_params_.GetInt(evIsRestartTrigger) == 0) CheckContentUpdates();
  custom_params_.SetInt(evIsRestartTrigger, 0);

  const LevelSet& set = CurrentSet();
  const int n = set.Count();
  if (n == 0) {
    engine::LogError("the " + DifficultySize(difficulty_) + " level set is empty; no picture to play");
    picture_last_ = -1;
    return PictureData();
  }
  if (Progress() >= n) SetProgress(n);

  // A level whose images cannot be decoded is passed over as if played; the
  // index is tracked here too, so the walk ends even when writes are disabled.
  int index = Progress();
  for (int tries = 0; tries < n; ++tries) {
    if (const PictureSource* source = set.Source(index)) {
      picture_last_ = index;
      return PictureData(source);
    }
    SetProgress(index + 1);
    index = (index + 1) % n;
  }
  engine::LogError("no level of the " + DifficultySize(difficulty_) + " set can be played");
  picture_last_ = -1;
  return PictureData();
}

std::optional<PictureData> GameData::GetPictureByNum(int num) {
  const LevelSet& set = CurrentSet();
  if (num < 0 || num >= set.Count()) return std::nullopt;
  const PictureSource* source = set.Source(num);
  if (!source) return std::nullopt;
  picture_last_ = num;
  return PictureData(source);
}

}  // namespace nonogram

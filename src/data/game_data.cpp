// Sections: content · construction and instance · settings · tutorial and basics.
#include "data/game_data.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/ab_cursor.h"
#include "engine/base/log.h"
#include "engine/storage/preference_store.h"
#include "engine/time/scheduler.h"

namespace nonogram {

namespace {

bool IsTrue(int stored) { return stored != 0; }

// Thousandths as the settings store them. The product is taken in float so
// that 0.45 becomes 450 rather than 449 through a double's 449.99998.
int32_t ToThousandths(float value) { return static_cast<int32_t>(value * 1000.0f); }

}  // namespace

// ---- content ---------------------------------------------------------------------

GameContent GameContent::LoadLevelSets(const std::string& assets_dir) {
  const std::filesystem::path levels = std::filesystem::path(assets_dir) / "levels";
  GameContent content;
  content.set10 = LevelSet::LoadFile((levels / "10x10.json").string());
  content.set15 = LevelSet::LoadFile((levels / "15x15.json").string());
  content.set5 = LevelSet::LoadFile((levels / "5x5.json").string());
  return content;
}

// ---- construction and instance -----------------------------------------------------

GameData::GameData(engine::PreferenceStore& prefs, engine::PreferenceStore& attempts,
                   engine::Scheduler& scheduler, GameContent content, GameDataHooks hooks)
    : prefs_(prefs),
      attempts_(attempts),
      scheduler_(scheduler),
      custom_params_(prefs, scheduler, kDataPrefix),
      set10_(std::move(content.set10)),
      set15_(std::move(content.set15)),
      set5_(std::move(content.set5)),
      hooks_(std::move(hooks)) {}

// The scheduled save captures this object, so a save it scheduled is cancelled and done now, while
// the members still exist. The instance pointer is cleared only when it points here, so destroying
// another object leaves the registered one in place.
GameData::~GameData() {
  FlushAttempts();
  if (instance_ == this) instance_ = nullptr;
}

const LevelSet& GameData::Set(LevelSetKind kind) const {
  switch (kind) {
    case LevelSetKind::Set15: return set15_;
    case LevelSetKind::Set5: return set5_;
    case LevelSetKind::Set10: break;
  }
  return set10_;
}

void GameData::Fire(const std::string& name, std::optional<int64_t> number) const {
  if (hooks_.fire_event) hooks_.fire_event(name, number);
}

// ---- settings ----------------------------------------------------------------------

int GameData::Hints() const {
  // The first read hands out 3 hints and sets the flag, so a balance later spent down to 0 is not
  // refilled. A balance stored before that first read is replaced by the 3.
  if (custom_params_.GetInt(kIsFirstStart) == 0) {
    custom_params_.SetInt(kIsFirstStart, 1);
    custom_params_.SetInt(kHintsBalance, 3);
  }
  const int stored = custom_params_.GetInt(kHintsBalance);
  // An edited or damaged value would go negative or wrap when hints are added.
  const int hints = std::clamp(stored, 0, kMaxHints);
  if (hints != stored) {
    engine::LogWarning("stored hint balance " + std::to_string(stored) + " is out of range; using " +
                       std::to_string(hints));
    // Writing the clamped value back keeps the next read from logging the same warning again.
    custom_params_.SetInt(kHintsBalance, hints);
  }
  return hints;
}
void GameData::SetHints(int value) { custom_params_.SetInt(kHintsBalance, std::clamp(value, 0, kMaxHints)); }

int GameData::DailyFreeHint() const { return custom_params_.GetInt(kDailyFreeHint); }
void GameData::SetDailyFreeHint(int value) { custom_params_.SetInt(kDailyFreeHint, value); }

std::string GameData::PreGetFreeHintTime() const { return custom_params_.GetText(kPreGetFreeHint); }
void GameData::SetPreGetFreeHintTime(const std::string& date) { custom_params_.SetText(kPreGetFreeHint, date); }

// Stored as "disabled", so a key that reads 0 means the sound is on.
bool GameData::IsSoundEnabled() const { return custom_params_.GetInt(evDisableSoundKey) == 0; }
void GameData::SetSoundEnabled(bool on) { custom_params_.SetInt(evDisableSoundKey, on ? 0 : 1); }

bool GameData::IsVibrationEnabled() const { return custom_params_.GetInt(evDisableVibroKey) == 0; }
void GameData::SetVibrationEnabled(bool on) { custom_params_.SetInt(evDisableVibroKey, on ? 0 : 1); }

bool GameData::IsHeartlessMode() const { return IsTrue(custom_params_.GetInt(evHeartlessModeKey)); }
void GameData::SetHeartlessMode(bool on) { custom_params_.SetInt(evHeartlessModeKey, on ? 1 : 0); }

bool GameData::IsCursorPossible() const {
  // A hook that is set decides alone; the stored A/B group is asked only without one.
  if (hooks_.is_cursor_group_on) return hooks_.is_cursor_group_on();
  return ABCursor::Group() == ABCursor::EGroup::ab_cursor_on;
}

bool GameData::IsCursorOn() const { return custom_params_.GetInt(evControlCursorOn) == 0 && IsCursorPossible(); }
void GameData::SetCursorOn(bool on) { custom_params_.SetInt(evControlCursorOn, on ? 0 : 1); }

int GameData::ControlMode() const {
  // Any non-zero stored mode reads as 3 while the cursor is on, so a stored 1 also gives 3.
  // Turning the cursor off leaves the stored mode alone, and turning it on again brings the choice
  // back.
  return custom_params_.GetInt(evControlModeKey) != 0 && IsCursorOn() ? 3 : 0;
}
// The remainder wraps modes above 3: 3 stays 3, while 4 becomes 0, which reads as touch.
void GameData::SetControlMode(int mode) { custom_params_.SetInt(evControlModeKey, mode % 4); }

float GameData::ControlModeCursorLongTap() const {
  const int32_t stored = custom_params_.GetInt(evCursorLongTap);
  // 0 stands for "unset", so it cannot also be a delay: storing 0 seconds reads back as 0.3, while
  // 450 reads as 0.45.
  return stored == 0 ? 0.3f : static_cast<float>(stored) / 1000.0f;
}
void GameData::SetControlModeCursorLongTap(float seconds) {
  custom_params_.SetInt(evCursorLongTap, ToThousandths(seconds));
}

float GameData::ControlModeCursorSpeed() const {
  const int32_t stored = custom_params_.GetInt(evCursorSpeed);
  // As with the delay, a stored 0 means unset, so a factor of 0 reads back as 1; 1500 reads as
  // 1.5.
  return stored == 0 ? 1.0f : static_cast<float>(stored) / 1000.0f;
}
void GameData::SetControlModeCursorSpeed(float factor) {
  custom_params_.SetInt(evCursorSpeed, ToThousandths(factor));
}

int GameData::CursorTutorShown() const { return custom_params_.GetInt(evCursorTutorShown); }
void GameData::SetCursorTutorShown(int value) { custom_params_.SetInt(evCursorTutorShown, value); }

bool GameData::IsVibrationPossible() const {
  // Without the haptics hook the answer is false whatever the size. Without the diagonal hook the
  // size is 0, which passes the limit below, so haptics alone decide.
  const bool haptics = hooks_.haptics_supported && hooks_.haptics_supported();
  const float diagonal = hooks_.device_diagonal_inches ? hooks_.device_diagonal_inches() : 0.f;
  return haptics && diagonal < 7.f;
}

// ---- tutorial and basics -------------------------------------------------------------

engine::Vec2i GameData::TutorialProgress() const {
  const std::string stored = custom_params_.GetText(ppKeyTutorial);
  // Split at every "x"; only the first two pieces count.
  const size_t cut = stored.find('x');
  // Text without an "x", the empty text included, reads as (0, 0), which HasTutorial takes as
  // pending.
  if (cut == std::string::npos) return {0, 0};
  const size_t next = stored.find('x', cut + 1);
  const std::string_view text(stored);
  const std::string_view first = text.substr(0, cut);
  // For "2x15x7" the cuts are at 1 and 4, so the length is 4 - 1 - 1 = 2 and the second piece is
  // "15". Without a second "x" the piece runs to the end.
  const size_t second_length = next == std::string::npos ? std::string_view::npos : next - cut - 1;
  const std::string_view second = text.substr(cut + 1, second_length);
  // Each piece falls back to 0 on its own, so "1xa" still gives (1, 0). The views point into
  // `stored`, so both are parsed before it goes away.
  return {nonogram::ParseInt(first, 0), nonogram::ParseInt(second, 0)};
}

void GameData::SetTutorialProgress(engine::Vec2i progress) {
  custom_params_.SetText(ppKeyTutorial, std::to_string(progress.x) + "x" + std::to_string(progress.y));
}

bool GameData::HasTutorial() const { return TutorialProgress().x <= 0; }

void GameData::SetHasTutorial(bool pending) {
  // Both cases start y again from 0; ending the tutorial here also takes a player already at x = 2
  // back to 1.
  SetTutorialProgress(pending ? engine::Vec2i{0, 0} : engine::Vec2i{1, 0});
  SetStartedGame("", kDifficultyBasic);
}

// The stored index is compared with the set's present length, so an empty set counts as finished,
// and a stored index equal to the old length is pending again once the set grows.
bool GameData::HasBasics() const { return custom_params_.GetInt(evCurrentLvlBasic) < set5_.Count(); }

void GameData::SetHasBasics(bool pending) {
  if (pending) {
    custom_params_.SetInt(evCurrentLvlBasic, 0);
  } else {
    // The length is stored directly, one past the last index, because HasBasics needs a value that
    // is not below the count. SetProgress would not do: it works on the current difficulty and
    // wraps the length to the first picture.
    custom_params_.SetInt(evCurrentLvlBasic, set5_.Count());
    // An x of 2 also ends the tutorial for HasTutorial. Making the basics pending again leaves the
    // tutorial progress as it was.
    SetTutorialProgress({2, 0});
  }
}

}  // namespace nonogram

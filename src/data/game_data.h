// The game's store of settings and progress and the owner of the three level
// sets. Every setting and progress value lives in a TrackingData view of the
// preference store under "__gamedata_"; per-level attempt counts live in a
// separate file-backed store. The difficulty being played is an in-memory
// value chosen by the menus, never stored.
//
// Progress is one integer per level set that wraps to the first picture when
// the set is finished; a finished set remembers its length, so that pictures
// a later version appends are offered next.
//
// Sections: content and hooks · construction and instance · stored keys ·
// settings · tutorial and basics · difficulty and progress · saved games ·
// attempts · state description.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/picture_data.h"
#include "data/difficulties.h"
#include "data/level_set.h"
#include "data/text_parsing.h"
#include "data/tracking_data.h"
#include "engine/base/math.h"

namespace engine {
class PreferenceStore;
class Scheduler;
}  // namespace engine

namespace nonogram {

// ---- Content and hooks --------------------------------------------------------

// The authored content the game data owns.
struct GameContent {
  LevelSet set10;                // the 10x10 set (difficulties 0-2)
  LevelSet set15;                // the 15x15 set (difficulty 3)
  LevelSet set5;                 // the 5x5 basics (difficulty 4)

  // Reads levels/10x10.json, levels/15x15.json and levels/5x5.json under
  // `assets_dir`; a damaged or missing file is logged and gives an empty set.
  static GameContent LoadLevelSets(const std::string& assets_dir);
};

// What the game data asks the rest of the app. Hooks left empty answer as the
// shipped game on a phone without haptics would.
struct GameDataHooks {
  // Sends an analytics event about nothing or about a number, such as the
  // pictures in a finished set (the analytics front's FireAutoEvent); empty drops events.
  std::function<void(const std::string& name, std::optional<int64_t> number)> fire_event;
  // Whether the cursor A/B group is "ab_cursor_on"; empty: ABCursor::Group() decides.
  std::function<bool()> is_cursor_group_on;
  // Whether the device supports haptics; empty reads false.
  std::function<bool()> haptics_supported;
  // The device's screen diagonal in inches; empty reads 0.
  std::function<float()> device_diagonal_inches;
};

// A snapshot of the stored state for the app's state dump (reading it writes nothing).
struct GameDataState {
  // Progress of one level set.
  struct SetProgress {
    std::string size;     // "10x10", "15x15" or "5x5"
    int progress = 0;     // index of the next picture
    int count = 0;        // pictures in the set
    int finished_at = 0;  // the set's length when it was last finished (0: not finished or resumed)
  };
  // The saved game of one size.
  struct SavedGame {
    std::string size;
    int version = 0;     // valid only when 7
    std::string record;  // empty: none
  };
  int difficulty = 0;             // the difficulty being played
  std::vector<SetProgress> sets;  // 10x10, 15x15, 5x5
  int hints = 0;                  // the stored hint balance (3 before the first read)
  int daily_free_hint = 0;        // free hints taken today
  std::string pre_get_free_hint;  // date of the last free hint
  bool sound = true, vibration = true, heartless = false, cursor_on = false;  // settings flags
  int control_mode = 0;                         // 3 = cursor mode
  float cursor_long_tap = 0, cursor_speed = 0;  // cursor options as read
  int cursor_tutor_shown = 0;                   // cursor introduction count
  engine::Vec2i tutorial_progress{0, 0};        // (x, y) of the tutorial progress
  bool has_basics = true;                       // the 5x5 basics are not finished
  std::vector<SavedGame> saved_games;           // 10x10, 15x15, 5x5
  int game_to_continue = 0;                     // difficulty the main menu continues
  bool is_restart = false;                      // the next picture request follows a restart
};

class GameData {
 public:
  // ---- Construction and instance ----------------------------------------------
  // Game data over `prefs` (the preference store) and `attempts` (the attempt
  // store); deferred saves run on `scheduler`. All three must outlive it.
  GameData(engine::PreferenceStore& prefs, engine::PreferenceStore& attempts, engine::Scheduler& scheduler,
           GameContent content, GameDataHooks hooks = {});
  // Saves a pending attempt store at once; stops being the instance.
  ~GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // The game data of the run, or null before the service graph made one.
  static GameData* Instance() { return instance_; }
  // Registers the game data of the run (the service graph does; null clears it).
  static void SetInstance(GameData* data) { instance_ = data; }

  // ---- Stored keys (under "__gamedata_") ---------------------------------------
  static constexpr const char* kDataPrefix = "__gamedata_";           // the prefix of every key below
  static constexpr const char* kIsFirstStart = "is_first_start";       // 1 once the hint balance was set up
  static constexpr const char* kHintsBalance = "hints_balance";        // the stored hint balance
  static constexpr const char* kDailyFreeHint = "daily_free_hint";     // free hints taken today
  static constexpr const char* kPreGetFreeHint = "pre_get_free_hint";  // date of the last free hint (text)
  static constexpr const char* evDisableSoundKey = "disablesound";     // 1 = sound off
  static constexpr const char* evDisableVibroKey = "disablehaptic";    // 1 = vibration off
  static constexpr const char* evHeartlessModeKey = "classicmode";     // non-zero = the classic mode
  static constexpr const char* evControlCursorOn = "is_cursor_on";     // 1 = the player turned the cursor off
  static constexpr const char* evControlModeKey = "control_mode";      // the chosen control mode, 0..3
  static constexpr const char* evCursorLongTap = "cm_cursor_longtap";  // long-press delay, milliseconds
  static constexpr const char* evCursorSpeed = "cm_cursor_spd";        // cursor speed, thousandths
  static constexpr const char* evCursorTutorShown = "cm_cursor_tutor"; // cursor introduction count
  static constexpr const char* ppKeyTutorial = "TutorialProgress";     // tutorial progress, text "XxY"
  static constexpr const char* evCurrentLvl = "currentlvl";            // next picture of the 10x10 set
  static constexpr const char* evCurrentLvlHard = "currentlvlextr";    // next picture of the 15x15 set
  static constexpr const char* evCurrentLvlBasic = "currentlvlbasic";  // next picture of the 5x5 set
  // + size name: the saved-game record of that size; + "_v" after that: its version.
  static constexpr const char* evStartedGame = "startedgame_";
  static constexpr int evStartedGameVersion = 7;                 // the only valid record version
  static constexpr const char* evStartedGameToContinue = "startedgamelast";  // difficulty the menu continues
  static constexpr const char* evStartedGameMoves = "_moves";  // after a record's key: the moves that led to it
  // + size name: the set's length when it was last finished.
  static constexpr const char* evContentFinishedMarker = "contentfinished_forlvl_";
  static constexpr const char* evIsRestartTrigger = "isrestart";  // 1 = the next picture request follows a restart
  // Written straight into the preference store: "__gamedata_attempts_upd" = 1 once the transfer ran.
  static constexpr const char* evLevelsAttempts = "attempts_upd";
  // The older layout's attempt keys in the preference store, followed by a level id.
  static constexpr const char* kOldAttemptPrefix = "__td_param_attempforlvl|";

  // The store of every value above (the cursor mode's A/B keys live here too).
  TrackingData& customParams() const { return custom_params_; }

  // ---- Settings ------------------------------------------------------------------
  // The most hints a player can hold; a stored balance outside 0..kMaxHints is clamped (and logged).
  static constexpr int kMaxHints = 1'000'000;
  // The stored hint balance; 3 on the very first read.
  int Hints() const;
  void SetHints(int value);
  // Free hints taken on the current day.
  int DailyFreeHint() const;
  void SetDailyFreeHint(int value);
  // The date of the last free hint ("yyyy:MM:dd", "" when none).
  std::string PreGetFreeHintTime() const;
  void SetPreGetFreeHintTime(const std::string& date);
  // Sound effects on (stored negated).
  bool IsSoundEnabled() const;
  void SetSoundEnabled(bool on);
  // Vibration on (stored negated).
  bool IsVibrationEnabled() const;
  void SetVibrationEnabled(bool on);
  // The classic mode without lives.
  bool IsHeartlessMode() const;
  void SetHeartlessMode(bool on);
  // Whether this installation's cursor A/B group offers the cursor mode.
  bool IsCursorPossible() const;
  // The cursor mode is offered: the player has not turned it off and the group allows it.
  bool IsCursorOn() const;
  void SetCursorOn(bool on);
  // 3 for the cursor mode (only while offered), 0 for touch.
  int ControlMode() const;
  void SetControlMode(int mode);
  // The cursor's long-press delay in seconds (0.3 when unset).
  float ControlModeCursorLongTap() const;
  void SetControlModeCursorLongTap(float seconds);
  // The cursor speed factor (1 when unset).
  float ControlModeCursorSpeed() const;
  void SetControlModeCursorSpeed(float factor);
  // How often the cursor introduction was shown (it is due while even).
  int CursorTutorShown() const;
  void SetCursorTutorShown(int value);
  // Haptics are supported and the device is smaller than a 7-inch tablet.
  bool IsVibrationPossible() const;

  // ---- Tutorial and basics ---------------------------------------------------------
  // The tutorial progress (x, y): x is 0 while the tutorial is pending, 1 after it, 2 after the basics.
  engine::Vec2i TutorialProgress() const;
  void SetTutorialProgress(engine::Vec2i progress);
  // The tutorial is still pending. Setting it also clears the 5x5 saved game.
  bool HasTutorial() const;
  void SetHasTutorial(bool pending);
  // The 5x5 basics are not finished yet.
  bool HasBasics() const;
  void SetHasBasics(bool pending);

  // ---- Difficulty and progress -------------------------------------------------------
  // The difficulty being played (0 at every launch; see difficulties.h).
  int Difficulty() const { return difficulty_; }
  void SetDifficulty(int d) { difficulty_ = d; }
  // Playing the 15x15 set.
  bool IsExtra() const { return difficulty_ == kDifficultyExtra; }
  // Playing the 5x5 basics.
  bool IsBasic() const { return difficulty_ == kDifficultyBasic; }
  // The level set of the current difficulty.
  const LevelSet& CurrentSet() const { return Set(DifficultySet(difficulty_)); }
  // One of the three level sets.
  const LevelSet& Set(LevelSetKind kind) const;

  // The index of the next picture of the current difficulty.
  int Progress() const;
  // Stores max(0, v) wrapped to the set's length; v equal to the length counts as finishing the set.
  void SetProgress(int v);
  // The stored progress of difficulty `d`.
  int GetProgressForLevel(int d) const;
  // Moves the current difficulty to its last picture.
  void SetProgressToLast();
  // The picture to play next; an empty picture when the set has none that can be played.
  PictureData GetNextPicture();
  // Picture `num` of the current set, or none outside the set (or when it cannot be played).
  std::optional<PictureData> GetPictureByNum(int num);
  // The index of the picture last handed out (-1 before the first).
  int pictureLast() const { return picture_last_; }
  // Called when the last picture of the current set is finished.
  void OnContentFinished();
  // Resumes a finished set at its first new picture when a later version added some.
  void CheckContentUpdates();

  // The names of a difficulty (localisation keys, "" outside 0..4), its size name and fraction.
  static std::string DifficultyName(int d) { return nonogram::DifficultyName(d); }
  static std::string DifficultyNameAndSize(int d) { return nonogram::DifficultyNameAndSize(d); }
  static std::string DifficultySize(int d) { return nonogram::DifficultySize(d); }
  // The fraction of the current difficulty (0 outside 0..4).
  float DifficultyValue() const { return DifficultyPerc(difficulty_); }
  // The fraction of empty cells crossed when a level starts.
  float CrossesPerc() const { return DifficultyValue(); }

  // ---- Saved games -------------------------------------------------------------------
  // Stores the saved-game record of `difficulty` (negative: the current one);
  // "" clears it. Except for the 5x5 set it becomes the game to continue.
  void SetStartedGame(const std::string& record, int difficulty = -1);
  // The record of `difficulty` (negative: the current one) when its version is valid.
  std::optional<std::string> StartedGameData(int difficulty = -1) const;
  // The move log kept beside a saved game (text form), so a continued game can still be undone; "" when none.
  void SetStartedGameMoves(const std::string& log, int difficulty = -1);
  std::string StartedGameMoves(int difficulty = -1) const;
  // A non-empty valid record exists.
  bool HasStartedGame(int difficulty = -1) const;
  // The difficulty whose saved game the main menu offers.
  int GameToContinue() const;
  // The current difficulty is the one to continue and it has a saved game.
  bool CanContinueGame() const;
  // On the 5x5 difficulty with a saved game.
  bool ShouldResumeBasic() const;
  // Marks the next picture request as a restart and clears the current saved game (not on 5x5).
  void PrepareForRestart();

  // ---- Attempts ------------------------------------------------------------------------
  // The attempt count of level `id`, after adding `increment` when it is positive.
  int AttemptForLevel(const std::string& id, int increment = 0);
  // Schedules the attempt store's save 0.5 s of real time from now, unless one is pending.
  void SetAttemptsDirty();
  // Whether an attempt-store save is pending (shared by every instance).
  static bool IsPendingAttempts() { return pending_attempts_; }
  // The once-only transfer of attempt counts out of the older key layout (at start-up).
  void CleanPlistIfNeeded();

  // ---- Text helpers (see text_parsing.h) ----------------------------------------------------
  // The number in `s`, or `fallback` when it is not one.
  static int ParseInt(std::string_view s, int fallback) { return nonogram::ParseInt(s, fallback); }
  static float ParseFloat(std::string_view s, float fallback) { return nonogram::ParseFloat(s, fallback); }
  // `s` with its first character capitalised.
  static std::string UppercaseFirst(std::string_view s) { return nonogram::UppercaseFirst(s); }

  // ---- State description ------------------------------------------------------------------
  // The stored state, for the app's state dump.
  GameDataState DescribeState() const;
  // The same as a JSON object text.
  std::string DescribeStateJson() const;

 private:
  std::string CurrentKey() const { return DifficultyProgressKey(difficulty_); }
  int ResolveDifficulty(int difficulty) const { return difficulty < 0 ? difficulty_ : difficulty; }
  void Fire(const std::string& name, std::optional<int64_t> number = std::nullopt) const;
  void SaveAttemptsNow();
  // Saves now instead of later when this object scheduled the pending save.
  void FlushAttempts();

  engine::PreferenceStore& prefs_;
  engine::PreferenceStore& attempts_;
  engine::Scheduler& scheduler_;
  // Reads fill the view's cache, which does not change what the game data holds.
  mutable TrackingData custom_params_;
  LevelSet set10_, set15_, set5_;
  GameDataHooks hooks_;

  int difficulty_ = 0;
  int picture_last_ = -1;
  bool attempts_scheduled_here_ = false;

  static inline GameData* instance_ = nullptr;
  // One flag for all instances, like the tracking store's.
  static inline bool pending_attempts_ = false;
};

}  // namespace nonogram

// The game data's state for the app's state dump, read without side effects
// (the first read of the hint balance, which stores it, is predicted instead).
#include <nlohmann/json.hpp>

#include "data/game_data.h"

namespace nonogram {

// Fills one plain struct that DescribeStateJson then turns into text, so a new field has to be
// added in both.
GameDataState GameData::DescribeState() const {
  GameDataState s;
  s.difficulty = difficulty_;
  // One difficulty per level set. DescribeStateJson keys its objects by size, so a second entry of
  // the same size would overwrite the first.
  static constexpr int kOnePerSet[] = {0, kDifficultyExtra, kDifficultyBasic};
  for (int d : kOnePerSet) {
    const std::string size = DifficultySize(d);
    // The last value is the set's length when it was finished. Finishing 20 of 20 levels stores
    // progress 0 and marker 20; CheckContentUpdates clears the marker once it resumes at 20 in a
    // longer set.
    s.sets.push_back({size, GetProgressForLevel(d), Set(DifficultySet(d)).Count(),
                      custom_params_.GetInt(evContentFinishedMarker + size)});
    const std::string key = evStartedGame + size;
    // Read raw, without StartedGameData's version check, so a record that the game ignores as
    // outdated still shows up.
    s.saved_games.push_back({size, custom_params_.GetInt(key + "_v"), custom_params_.GetText(key)});
  }
  s.hints = custom_params_.GetInt(kIsFirstStart) == 0 ? 3 : custom_params_.GetInt(kHintsBalance);
  s.daily_free_hint = DailyFreeHint();
  s.pre_get_free_hint = PreGetFreeHintTime();
  s.sound = IsSoundEnabled();
  s.vibration = IsVibrationEnabled();
  s.heartless = IsHeartlessMode();
  s.cursor_on = IsCursorOn();
  s.control_mode = ControlMode();
  s.cursor_long_tap = ControlModeCursorLongTap();
  s.cursor_speed = ControlModeCursorSpeed();
  s.cursor_tutor_shown = CursorTutorShown();
  s.tutorial_progress = TutorialProgress();
  s.has_basics = HasBasics();
  // SetStartedGame sets this even when it clears a record, so a value here does not prove that a
  // game can be continued.
  s.game_to_continue = GameToContinue();
  // Only looked at here; GetNextPicture is what resets the trigger.
  s.is_restart = custom_params_.GetInt(evIsRestartTrigger) != 0;
  return s;
}

std::string GameData::DescribeStateJson() const {
  using nlohmann::json;
  const GameDataState s = DescribeState();
  // Explicit objects, because a default json value would print as null if nothing were added.
  json sets = json::object(), saved = json::object();
  for (const auto& p : s.sets)
    sets[p.size] = {{"progress", p.progress}, {"count", p.count}, {"finished_at", p.finished_at}};
  for (const auto& g : s.saved_games) saved[g.size] = {{"version", g.version}, {"record", g.record}};
  json doc = {
      {"difficulty", s.difficulty},
      {"sets", sets},
      {"hints", s.hints},
      {"daily_free_hint", s.daily_free_hint},
      {"pre_get_free_hint", s.pre_get_free_hint},
      {"settings",
       {{"sound", s.sound},
        {"vibration", s.vibration},
        {"classic_mode", s.heartless},
        {"cursor_on", s.cursor_on},
        {"control_mode", s.control_mode},
        {"cursor_long_tap", s.cursor_long_tap},
        {"cursor_speed", s.cursor_speed},
        {"cursor_tutor_shown", s.cursor_tutor_shown}}},
      {"tutorial_progress", {s.tutorial_progress.x, s.tutorial_progress.y}},
      {"has_basics", s.has_basics},
      {"saved_games", saved},
      {"game_to_continue", s.game_to_continue},
      {"is_restart", s.is_restart},
  };
  // Compact output. Invalid UTF-8 in a stored record is replaced, where the default handler would
  // throw.
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace nonogram

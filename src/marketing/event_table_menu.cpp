// Menu and settings events: the main menu, the new-game action sheet, the
// settings screens, the end and growth of a level set, and leaving the app.
#include <string>

#include "marketing/event_format.h"
#include "marketing/event_table.h"
#include "marketing/marketing.h"

namespace nonogram {

namespace {

constexpr int kAdjustAndFirebase = LumoraAnalyticsSystems::EventOptionFirebase;

void LevelCount(Marketing& m, EventParams& p, const EventSubject&) {
  p.Set("level_count", std::to_string(m.LevelsFinished()));
}

bool InStack(Marketing& m, const char* screen) { return m.screens() && m.screens()->IsInStack(screen); }

// The new-game action sheet: started a game, restarted, or cancelled.
void NewGameMenuTab(Marketing& m, EventParams& p, const EventSubject&) {
  p.Set("action_count", std::to_string(m.AddToCounter("actionsheetstotal")));
  p.Set("level_count", std::to_string(m.LevelsFinished()));
  std::string from = "startscreen";
  if (InStack(m, "Win Screen"))
    from = "winscreen";
  else if (InStack(m, "No Lives"))
    from = "outoflives";
  p.Set("from", from);
  p.Set("cursor_mode", BoolText(m.game().IsCursorControl()));
  // The sheet leaves "restart" or "cancel" for this one event; a game start leaves nothing.
  const std::string extra = m.EventExtraParam();
  if (!extra.empty()) {
    p.Set("button_tap", extra);
    m.SetEventExtraParam("");
  } else {
    p.Set("button_tap", AnalyticsDifficultyName(m.game().Difficulty()));
  }
  if (m.game().IsHeartlessMode()) p.Set(kEventNameReplacementKey, "g_classic_gamenewmenu_tab");
}

// The main menu came up; a return to it from itself is not news.
void StartScreen(Marketing& m, EventParams& p, const EventSubject&) {
  p.Set("level_count", std::to_string(m.LevelsFinished()));
  const std::string from = m.GetScreenFrom();
  p.Set("from", from);
  if (from == "startscreen") p.Set(kEventNameReplacementKey, "");
  m.data().SetText("fromscreen", "startscreen");
}

void QuitGame(Marketing& m, EventParams& p, const EventSubject&) {
  p.Set("level_count", std::to_string(m.LevelsFinished()));
  const std::string top = m.screens() ? m.screens()->TopScreen() : std::string();
  p.Set("from", top.empty() ? std::string("loading") : m.GetScreenFrom(top));
  if (m.game().IsHeartlessMode()) p.Set(kEventNameReplacementKey, "g_classic_quit_game");
}

void SettingsScreen(Marketing& m, EventParams& p, const EventSubject&) { p.Set("from", m.GetScreenFrom()); }

void SettingChanged(Marketing& m, EventParams& p, const EventSubject&) {
  p.Set("setting", "sound_effects");
  p.Set("value", m.game().IsSoundOn() ? "on" : "off");
}

// The subject is the number of pictures in the finished set.
void ReachedEndContent(Marketing& m, EventParams& p, const EventSubject& subject) {
  p.Set("difficulty", AnalyticsDifficultyName(m.game().Difficulty()));
  p.Set("level_count", std::to_string(subject.number().value_or(0)));
}

void ContentUpdated(Marketing& m, EventParams& p, const EventSubject&) {
  p.Set("difficulty", AnalyticsDifficultyName(m.game().Difficulty()));
  p.Set("level_count", std::to_string(m.game().Progress()));
}

}  // namespace

void AddMenuEvents(EventTable& table) {
  auto add = [&table](const char* name, EventFunction prepare = {}) {
    table.emplace(name, EventConfig(kAdjustAndFirebase, std::move(prepare)));
  };
  add("g_gamenewmenu_tab", NewGameMenuTab);
  add("g_startscreen", StartScreen);
  add("g_quit_game", QuitGame);
  add("settings_screen", SettingsScreen);
  add("opt_howtoplay", LevelCount);
  // Sent by no code of the game; a screen control may be bound to it.
  add("opt_help", LevelCount);
  add("opt_terms");
  add("opt_privacy");
  add("opt_setting_changed", SettingChanged);
  add("g_reached_end_content", ReachedEndContent);
  add("g_content_updated", ContentUpdated);
  add("opt_gamemode");
  add("opt_gamemode_standard");
  add("opt_gamemode_classic");
  add("opt_cursor_on", LevelCount);
  add("opt_cursor_off", LevelCount);
}

}  // namespace nonogram

// Play screen events: loading and resuming a level, the first marks and the
// first complete line, mistakes, hints, running out of lives, the
// no-solution popup and finishing. Each is about the play session, which
// the firing site passes as the subject. The per-level bits and counters
// these events keep are written here, while the event is prepared.
#include <string>

#include "data/difficulties.h"
#include "marketing/ad_placement.h"
#include "marketing/event_format.h"
#include "marketing/event_table.h"
#include "marketing/level_params.h"
#include "marketing/marketing.h"

namespace nonogram {

namespace {

constexpr int kAdjustAndFirebase = LumoraAnalyticsSystems::EventOptionFirebase;
constexpr LevelParamOptions kWithoutCursorMode{.attempt = true, .cursor_mode = false};
constexpr LevelParamOptions kWithoutAttemptOrCursorMode{.attempt = false, .cursor_mode = false};

void SendAs(EventParams& p, const char* name) { p.Set(kEventNameReplacementKey, name); }

// The mode without lives has its own report names.
void SendAsInClassicMode(EventParams& p, const SessionFacts& s, const char* classic_name) {
  if (s.IsHeartlessMode()) SendAs(p, classic_name);
}

std::string MistakeTool(const SessionFacts& s) { return s.IsDotMode() ? "dot" : "cross"; }

std::string LevelTime(const SessionFacts& s) { return FormatWholeSeconds(s.LevelDuration()); }

void GameScreen(Marketing& m, EventParams& p, const SessionFacts& s) {
  SetupLevelData(m, p, s);
  // A mistake before this load is no reason to call a tool switch a misclick.
  m.PasteTimestampForEvent(Marketing::kLastMistakeKey, /*to_remove=*/true);
  SendAsInClassicMode(p, s, "g_classic_gamescreen");
}

void FirstDot(Marketing& m, EventParams& p, const SessionFacts& s) {
  SetupLevelData(m, p, s);
  m.SetFirstDotUsed(true);
}

void FirstCross(Marketing& m, EventParams& p, const SessionFacts& s) {
  SetupLevelData(m, p, s);
  m.SetFirstCrossUsed(true);
}

// The line's text is "Row:3 1" or "Column:2"; without the colon there is nothing to split.
void FirstRowOrColumn(Marketing& m, EventParams& p, const SessionFacts& s) {
  SetupLevelData(m, p, s);
  m.SetFirstColSolved(true);
  const std::string line = s.SomeSolvedLineDescription();
  if (const auto colon = line.find(':'); colon != std::string::npos) {
    p.Set("clue_type", LowerCase(line.substr(0, colon)));
    p.Set("clue_number", line.substr(colon + 1));
  }
}

void Misclick(Marketing& m, EventParams& p, const SessionFacts& s) { SetupLevelData(m, p, s); }

void Mistake(Marketing& m, EventParams& p, const SessionFacts& s) {
  SetupLevelData(m, p, s);
  m.PasteTimestampForEvent(Marketing::kLastMistakeKey);
  AddSolvedFractions(m, p, s);
  p.Set("what_was_mistake", MistakeTool(s));
}

// The play session counts the hint in "hintusedtotal" before it reports it.
void HintUse(Marketing& m, EventParams& p, const SessionFacts& s) {
  SetupLevelData(m, p, s, kWithoutCursorMode);
  AddSolvedFractions(m, p, s);
  p.Set("hint_count", std::to_string(m.data().GetInt("hintusedtotal")));
  SendAsInClassicMode(p, s, "g_classic_gamescreen_hint_use");
}

void HintAd(Marketing& m, EventParams& p, const SessionFacts& s) {
  SetupLevelData(m, p, s, kWithoutCursorMode);
  AddSolvedFractions(m, p, s);
  p.Set("hint_ad_count", std::to_string(m.AddToCounter("hintbyadtotal")));
  SendAsInClassicMode(p, s, "g_classic_gamescreen_hint_ad");
}

// The basic 5 × 5 set is reported as practice, in either mode.
void SendStartScreenAs(Marketing& m, EventParams& p, const SessionFacts& s, const char* classic_name) {
  if (m.game().Difficulty() == kDifficultyBasic)
    SendAs(p, s.IsHeartlessMode() ? "g_classic_startscreen_practice" : "g_startscreen_practice");
  else
    SendAsInClassicMode(p, s, classic_name);
}

// A new level starts here: its counters are reset and its attempt counted before they are read.
void NewGame(Marketing& m, EventParams& p, const SessionFacts& s) {
  m.SetupDataOnLevelStart(s);
  SetupLevelData(m, p, s, kWithoutCursorMode);
  SendStartScreenAs(m, p, s, "g_classic_startscreen_newgame");
}

void Continue(Marketing& m, EventParams& p, const SessionFacts& s) {
  SetupLevelData(m, p, s, kWithoutCursorMode);
  SendStartScreenAs(m, p, s, "g_classic_startscreen_continue");
}

void Completed(Marketing& m, EventParams& p, const SessionFacts& s) {
  const int finished = m.AddToCounter("levelfinished");
  SetupLevelData(m, p, s);
  p.Set("progress_cross", m.FractionText(s.SolvedFraction(false)));
  p.Set("lives_rest", std::to_string(s.LivesLeft()));
  p.Set("lives_count", std::to_string(m.data().GetInt(m.EvForOutOfLives())));
  p.Set("hints_count", std::to_string(m.data().GetInt(m.EvForHintUsed())));
  p.Set("time_1s", LevelTime(s));
  switch (finished) {
    case 5: m.AddExtraEvent("5Solved"); break;
    case 10: m.AddExtraEvent("10Solved"); break;
    case 30: m.AddExtraEvent("30Solved"); break;
    default: break;
  }
  SendAsInClassicMode(p, s, "g_classic_completed");
}

void OutOfLives(Marketing& m, EventParams& p, const SessionFacts& s) {
  SetupLevelData(m, p, s);
  m.CountOutOfLivesForRate();
  p.Set("popup_count", std::to_string(m.AddToCounter(m.EvForOutOfLives())));
  AddSolvedFractions(m, p, s);
  p.Set("getmorelives_enabled", m.IsRewardedReady(placements::kGameLife) ? "enabled" : "disabled");
  p.Set("what_was_mistake", MistakeTool(s));
  p.Set("time_1s", LevelTime(s));
}

void SolutionNotFound(Marketing& m, EventParams& p, const SessionFacts& s) {
  m.SetNoSolutionShown(true);
  SetupLevelData(m, p, s);
  p.Set("popup_count", std::to_string(m.AddToCounter("solutions_not_found")));
  AddSolvedFractions(m, p, s);
  p.Set("mistake_count", std::to_string(s.WrongCount()));
  p.Set("time_1s", LevelTime(s));
}

void CursorPopup(Marketing& m, EventParams& p, const SessionFacts& s) {
  SetupLevelData(m, p, s, kWithoutAttemptOrCursorMode);
}

}  // namespace

void AddPlayEvents(EventTable& table) {
  auto add = [&table](const char* name, SessionEventFunction prepare) {
    table.emplace(name, EventConfig(kAdjustAndFirebase, ForSession(name, std::move(prepare))));
  };
  add("g_gamescreen", GameScreen);
  add("g_gamescreen_firstdot", FirstDot);
  add("g_gamescreen_firstcross", FirstCross);
  add("g_gamescreen_firstroworcolumn", FirstRowOrColumn);
  add("g_gamescreen_misklick_2sec", Misclick);
  add("g_gamescreen_mistake", Mistake);
  add("g_gamescreen_hint_use", HintUse);
  add("g_gamescreen_hint_ad", HintAd);
  add("g_startscreen_newgame", NewGame);
  add("g_startscreen_continue", Continue);
  add("g_completed", Completed);
  add("g_outoflives", OutOfLives);
  add("g_solutionnotfound", SolutionNotFound);
  // Leaving the mode without lives from the no-solution popup: no subject, no parameters.
  table.emplace("g_gamemode_standard", EventConfig(kAdjustAndFirebase));
  add("g_cursor_popup", CursorPopup);
}

}  // namespace nonogram

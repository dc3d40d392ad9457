// Tutorial events: each step as it loads, a skip, and the end of the
// tutorial's picture and of the tutorial. A tutorial replayed from the
// settings ("tutuvariant" above 0) is reported under "how to play" names.
#include <string>

#include "marketing/event_format.h"
#include "marketing/event_table.h"
#include "marketing/level_params.h"
#include "marketing/marketing.h"

namespace nonogram {

namespace {

constexpr int kAdjustAndFirebase = LumoraAnalyticsSystems::EventOptionFirebase;
constexpr char kStepTimestamp[] = "tutustep_tstmp";
constexpr char kStartTimestamp[] = "tutustart_tstmp";

bool IsReplay(Marketing& m) { return m.data().GetInt("tutuvariant") > 0; }

void SendAsInReplay(Marketing& m, EventParams& p, const char* replay_name) {
  if (IsReplay(m)) p.Set(kEventNameReplacementKey, replay_name);
}

// "Tap A Cell" is reported as "tap_a_cell".
std::string StepText(const std::string& step_name) {
  std::string out = LowerCase(step_name);
  for (char& c : out)
    if (c == ' ') c = '_';
  return out;
}

// Time on the step that just ended; the next step is timed from now.
void StepTimeAndName(Marketing& m, EventParams& p, const std::string& step) {
  p.Set("time_1s", m.ElapsedText(kStepTimestamp));
  p.Set("step", step);
  m.PasteTimestampForEvent(kStepTimestamp);
}

void Step(Marketing& m, EventParams& p, const SessionFacts& tutorial) {
  StepTimeAndName(m, p, StepText(tutorial.TutorialStepName()));
  SendAsInReplay(m, p, "g_howtoplay");
}

void Completed(Marketing& m, EventParams& p, const EventSubject&) { SendAsInReplay(m, p, "g_howtoplay_completed"); }

// Time since the tutorial began; a skip ends it, so its start is forgotten.
void Skip(Marketing& m, EventParams& p, const SessionFacts& tutorial) {
  p.Set("time_1s", m.ElapsedText(kStartTimestamp));
  p.Set("step", StepText(tutorial.TutorialStepName()));
  m.PasteTimestampForEvent(kStartTimestamp, /*to_remove=*/true);
  SendAsInReplay(m, p, "g_howtoplay_skip");
}

// The two closing steps have fixed names and always go out as an ordinary step report.
void ClosingStep(Marketing& m, EventParams& p, const char* step) {
  StepTimeAndName(m, p, step);
  p.Set(kEventNameReplacementKey, IsReplay(m) ? "g_howtoplay" : "g_tutorial");
}

void PictureDone(Marketing& m, EventParams& p, const EventSubject&) { ClosingStep(m, p, "1-10_picturedone"); }

void TutorialDone(Marketing& m, EventParams& p, const EventSubject&) { ClosingStep(m, p, "1-11_tutorialdone"); }

}  // namespace

void AddTutorialEvents(EventTable& table) {
  table.emplace("g_tutorial", EventConfig(kAdjustAndFirebase, ForSession("g_tutorial", Step)));
  table.emplace("g_tutorial_completed", EventConfig(kAdjustAndFirebase, Completed));
  table.emplace("g_tutorial_skip", EventConfig(kAdjustAndFirebase, ForSession("g_tutorial_skip", Skip)));
  table.emplace("g_tutorial_1_10", EventConfig(kAdjustAndFirebase, PictureDone));
  table.emplace("g_tutorial_1_11", EventConfig(kAdjustAndFirebase, TutorialDone));
}

}  // namespace nonogram

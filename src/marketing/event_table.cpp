#include "marketing/event_table.h"

namespace nonogram {

namespace {

constexpr int kAdjustAndFirebase = LumoraAnalyticsSystems::EventOptionFirebase;
constexpr int kAdjustOnly = LumoraAnalyticsSystems::EventOptionAdjust;

}  // namespace

EventTable DefaultEventTable() {
  EventTable table;
  AddTutorialEvents(table);
  AddPlayEvents(table);
  AddMenuEvents(table);
  AddSystemEvents(table);
  return table;
}

void AddSystemEvents(EventTable& table) {
  // The host's answers to the notification-permission request.
  table.emplace("push_system_show", EventConfig(kAdjustAndFirebase));
  table.emplace("push_system_allow", EventConfig(kAdjustAndFirebase));
  table.emplace("push_system_cancel", EventConfig(kAdjustAndFirebase));
  // The out-of-lives countdown ended and no rewarded video could be shown.
  table.emplace("ad_rewarded_needed_failed", EventConfig(kAdjustAndFirebase));

  // Milestones go to the attribution back end only.
  table.emplace("day1session", EventConfig(kAdjustOnly));
  table.emplace("day2session", EventConfig(kAdjustOnly));
  table.emplace("5days1sessionEach", EventConfig(kAdjustOnly));
  table.emplace("5Solved", EventConfig(kAdjustOnly));
  table.emplace("10Solved", EventConfig(kAdjustOnly));
  table.emplace("30Solved", EventConfig(kAdjustOnly));
  table.emplace("TutorialDone", EventConfig(kAdjustOnly));
}

}  // namespace nonogram

// The reminder schedule as authored data (assets/marketing/notifications.json)
// and the pure rules that lay it out from an activation: delays in hours,
// night hours skipped or moved to the evening, identifiers, and the variants
// rotating so that consecutive reminders differ. Marketing turns the plan
// into scheduled notifications (marketing_notifications.cpp).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace nonogram {

// What happens to a reminder that would fall at night.
enum class OnNightTime {
  Skip = 0,          // dropped; night is 21:00–11:59
  SetToEvening = 1,  // moved to 19 o'clock of its day; night is 20:00–11:59
};

// One wording of a reminder: both are localisation keys.
struct NotificationOption {
  std::string Title;
  std::string Body;
};

// One entry of the schedule.
struct NotificationSettings {
  std::string Name;                    // names the entry's variant index in the stored counters
  std::vector<float> scheduledTime;    // hours after the activation, ascending
  OnNightTime onNight = OnNightTime::SetToEvening;
  std::vector<NotificationOption> variants;
};

struct NotificationSchedule {
  std::vector<NotificationSettings> entries;  // `_notificationsSetup`
  float testTimeCoef = 1;                     // `_testTimeCoef`: every delay is multiplied by it
};

// Reads the authored schedule; false with `why` when the text is not one
// (an unknown night rule, a delay that is negative or not a number, …).
bool ParseNotificationSchedule(const std::string& json_text, NotificationSchedule* out, std::string* why);

// Whether a local hour (0–23) is night under `rule`.
bool IsNightHour(int hour, OnNightTime rule);

// The local hour (0–23) of a calendar time (UTC seconds).
using LocalHourOf = std::function<int(double utc)>;

// One reminder of a plan.
struct PlannedNotification {
  int id = 0;           // 100 × (reminders planned before it) + 100 + its index in the entry
  size_t entry = 0;     // index into the schedule's entries
  int variant = 0;      // index into that entry's variants
  double due_utc = 0;
};

// Lays the schedule out from `now`: per entry (skipping those without
// variants) and delay, the time after the night rule (a time moved before
// `now` goes a day later), dropping skipped times and times already taken;
// the variants rotate from `variant_index(entry)`.
std::vector<PlannedNotification> PlanNotifications(const NotificationSchedule& schedule, double now_utc,
                                                   const LocalHourOf& local_hour,
                                                   const std::function<int(const NotificationSettings&)>& variant_index);

// The entry's variant index after the reminders due between `last_utc` and
// `now_utc` were delivered: one step per delay already past (no night rule).
// Entries with no delay or a single variant keep their index.
int RotateVariantIndex(const NotificationSettings& entry, int index, double last_utc, double now_utc, float coef);

}  // namespace nonogram

/*
 * Reads the authored reminder schedule from JSON and turns it into concrete reminders with a due
 * time, an identifier and a text variant. The parser fills a schedule that the planner walks entry
 * by entry, moving or dropping night-time reminders and cycling through the variants. No state is
 * kept here: the caller supplies the current time, the local hour and each entry's starting
 * variant. RotateVariantIndex works out the next starting variant from the time that has passed,
 * and storing it is left to the caller.
 */
#include "marketing/notification_schedule.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace nonogram {

namespace {

constexpr double kSecondsPerHour = 3600;
constexpr double kSecondsPerDay = 86400;
// The evening hour a night-time reminder moves to.
constexpr int kEveningHour = 19;
// Night ends with the morning's last hour, for both rules.
constexpr int kLastMorningNightHour = 11;
// The two rules start the night at different hours: a reminder at 20:30 is kept under Skip but
// moved to 19:30 under SetToEvening.
constexpr int kSkipNightFrom = 21;
constexpr int kEveningNightFrom = 20;
// Identifiers: 100 per planned reminder, starting at 100.
constexpr int kIdStep = 100;

}  // namespace

// On failure `*why` holds the reason and `*out` is untouched, because the result is built in a
// local and moved out at the end. Both pointers must be valid.
bool ParseNotificationSchedule(const std::string& json_text, NotificationSchedule* out, std::string* why) {
  using nlohmann::json;
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line tests.
  const json j = json::parse(json_text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return *why = "not a JSON object", false;
  NotificationSchedule schedule;
  if (auto coef = j.find("test_time_coef"); coef != j.end()) {
    if (!coef->is_number() || !(coef->get<double>() > 0) || !std::isfinite(coef->get<double>()))
      return *why = "'test_time_coef' is not a positive number", false;
    schedule.testTimeCoef = coef->get<float>();
  }
  auto entries = j.find("entries");
  if (entries == j.end() || !entries->is_array()) return *why = "'entries' is not a list", false;
  for (const json& e : *entries) {
    NotificationSettings entry;
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) return *why = "an entry has no name", false;
    entry.Name = e["name"].get<std::string>();
    const std::string at = "entry '" + entry.Name + "': ";
    // A missing list reads as empty: such an entry is accepted but plans nothing.
    const json times = e.value("scheduled_time", json::array());
    if (!times.is_array()) return *why = at + "'scheduled_time' is not a list", false;
    for (const json& t : times) {
      if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0)
        return *why = at + "a delay is not a number of hours", false;
      entry.scheduledTime.push_back(t.get<float>());
    }
    const std::string night = e.value("on_night", "SetToEvening");
    if (night == "Skip")
      entry.onNight = OnNightTime::Skip;
    else if (night == "SetToEvening")
      entry.onNight = OnNightTime::SetToEvening;
    else
      return *why = at + "unknown night rule '" + night + "'", false;
    const json variants = e.value("variants", json::array());
    if (!variants.is_array()) return *why = at + "'variants' is not a list", false;
    for (const json& v : variants) {
      if (!v.is_object() || !v.contains("title") || !v["title"].is_string() || !v.contains("body") ||
          !v["body"].is_string())
        return *why = at + "a variant needs a title and a body key", false;
      entry.variants.push_back({v["title"].get<std::string>(), v["body"].get<std::string>()});
    }
    schedule.entries.push_back(std::move(entry));
  }
  *out = std::move(schedule);
  return true;
}

bool IsNightHour(int hour, OnNightTime rule) {
  const int from = rule == OnNightTime::Skip ? kSkipNightFrom : kEveningNightFrom;
  // The night wraps past midnight, hence the "or": the hours left are 12 to 20 for Skip and 12 to
  // 19 for SetToEvening.
  return hour >= from || hour <= kLastMorningNightHour;
}

std::vector<PlannedNotification> PlanNotifications(const NotificationSchedule& schedule, double now_utc,
                                                   const LocalHourOf& local_hour,
                                                   const std::function<int(const NotificationSettings&)>& variant_index) {
  std::vector<PlannedNotification> plan;
  std::vector<double> used;
  int n = 0;
  for (size_t e = 0; e < schedule.entries.size(); ++e) {
    const NotificationSettings& entry = schedule.entries[e];
    if (entry.variants.empty()) continue;
    const int count = static_cast<int>(entry.variants.size());
    int v = variant_index(entry);
    for (size_t k = 0; k < entry.scheduledTime.size(); ++k) {
      // A coefficient below 1 shortens the delays: 24 hours at 0.01 come due after 864 seconds.
      double t = now_utc + double(entry.scheduledTime[k]) * schedule.testTimeCoef * kSecondsPerHour;
      const int hour = local_hour(t);
      if (IsNightHour(hour, entry.onNight)) {
        if (entry.onNight == OnNightTime::Skip) continue;
        // The move stays within the same local day: 23:15 goes back four hours to 19:15, and 08:15
        // goes forward eleven.
        t += (kEveningHour - hour) * kSecondsPerHour;  // minutes and seconds stay
      }
      // Moving back can land in the past: planned at 22:30 for 23:00, a reminder goes to 19:00 and
      // then to 19:00 the next day.
      if (t < now_utc) t += kSecondsPerDay;
      bool taken = false;
      // Only exactly equal times clash; the earlier entry in the schedule keeps the slot, and the
      // dropped reminder uses up neither a number nor a variant.
      for (double u : used) taken = taken || u == t;
      if (taken) continue;
      // A stored index out of range (the authored schedule shrank) is used as the modulo gives it.
      const int variant = ((v % count) + count) % count;
      // `n` counts planned reminders over all entries and `k` is the delay's place in its own: the
      // first gives 100, a second planned from k = 1 gives 201. Identifiers stay distinct while an
      // entry has at most 100 delays.
      plan.push_back({kIdStep * n + kIdStep + static_cast<int>(k), e, variant, t});
      used.push_back(t);
      ++n;
      v = (variant + 1) % count;
    }
  }
  return plan;
}

int RotateVariantIndex(const NotificationSettings& entry, int index, double last_utc, double now_utc, float coef) {
  if (entry.scheduledTime.empty() || entry.variants.size() <= 1) return index;
  const int count = static_cast<int>(entry.variants.size());
  for (float hours : entry.scheduledTime) {
    // Stops at the first delay not yet due, so the delays are expected in ascending order. With
    // three variants, index 2 and delays of 24, 48 and 72 hours, 50 hours away takes two steps: 0,
    // then 1.
    if (!(last_utc + double(hours) * coef * kSecondsPerHour < now_utc)) break;
    index = ((index + 1) % count + count) % count;
  }
  return index;
}

}  // namespace nonogram

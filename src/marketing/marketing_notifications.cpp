// Marketing's reminders: the authored schedule laid out at every activation
// and handed to the engine's notification centre.
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/notify/notification_center.h"
#include "engine/time/clock.h"
#include "marketing/marketing.h"

namespace nonogram {

namespace {

// The reminder's look and behaviour, the same for every reminder.
constexpr const char* kSmallIcon = "bell";
constexpr float kSmallIconColor[4] = {0.09f, 0.16f, 0.24f, 1.0f};

// Drops every character outside the Basic Multilingual Plane (in UTF-16, the
// surrogate pairs: most emoji), for devices whose fonts cannot draw them.
std::string WithoutSurrogates(const std::string& text) {
  // The test runs on single UTF-16 units, and both halves of a pair are surrogates, so a pair goes
  // as a whole: U+1F600 is dropped, while U+2764 is one unit and stays.
  const icu::UnicodeString in = icu::UnicodeString::fromUTF8(text);
  icu::UnicodeString out;
  for (int32_t i = 0; i < in.length(); ++i)
    if (!U16_IS_SURROGATE(in.charAt(i))) out.append(in.charAt(i));
  std::string result;
  out.toUTF8String(result);
  return result;
}

// Adding 24 before the last modulo keeps the hour in 0 to 23 for times before 1970 too: -3600 s
// gives -1, then 23; 90000 s gives 25 hours, then 1.
int UtcHour(double utc) { return static_cast<int>(std::floor(std::fmod(utc / 3600.0, 24.0) + 24)) % 24; }

}  // namespace

// Nothing is scheduled here; the new schedule takes effect when RenewNotification next runs, as it
// does at the end of each activation.
void Marketing::SetReminders(NotificationSchedule schedule, ReminderServices services) {
  notifications_setup_ = std::move(schedule);
  reminders_ = std::move(services);
}

void Marketing::RenewNotification() {
  if (disableAllActivity() || !reminders_.center) return;
  // The plan and the delays below are measured from this one reading, so `p.due_utc - now` gives
  // back the delay the plan chose.
  const double now = clock_.UtcNow();
  reminders_.center->CancelAll();
  const LocalHourOf hour_of = reminders_.local_hour ? reminders_.local_hour : LocalHourOf(UtcHour);
  // Planning reads the stored variant index but does not write it, so renewing alone uses up no
  // variant; RefreshNotifOrder moves the index on.
  const auto plan = PlanNotifications(notifications_setup_, now, hour_of, [this](const NotificationSettings& entry) {
    return data_.GetInt(VariantIndexKey(entry.Name));
  });
  for (const PlannedNotification& p : plan)
    SendAndroidNotification(p.id, notifications_setup_.entries[p.entry].variants[static_cast<size_t>(p.variant)],
                            p.due_utc - now);
}

void Marketing::RefreshNotifOrder(double last_session_utc) {
  const double now = clock_.UtcNow();
  for (const NotificationSettings& entry : notifications_setup_.entries) {
    const std::string key = VariantIndexKey(entry.Name);
    const int index = data_.GetInt(key);
    // The pending reminders were laid out at the last activation, so delays counted from that
    // session's start tell which have come due.
    const int rotated = RotateVariantIndex(entry, index, last_session_utc, now, notifications_setup_.testTimeCoef);
    if (rotated != index) data_.SetInt(key, rotated);
  }
}

void Marketing::SendAndroidNotification(int id, const NotificationOption& variant, double delay_seconds) {
  if (!reminders_.center) return;
  auto text = [this](const std::string& key) { return reminders_.translate ? reminders_.translate(key) : key; };
  engine::LocalNotification n;
  n.id = id;
  n.due_utc = clock_.UtcNow() + delay_seconds;
  n.title = text(variant.Title);
  n.ticker = n.body = text(variant.Body);
  // The filter must see the final texts, so it runs after translation; with no query set, the
  // texts stay whole.
  if (reminders_.is_emoji_safe && !reminders_.is_emoji_safe()) {
    n.title = WithoutSurrogates(n.title);
    n.ticker = WithoutSurrogates(n.ticker);
    n.body = WithoutSurrogates(n.body);
  }
  n.small_icon = kSmallIcon;
  for (int i = 0; i < 4; ++i) n.small_icon_color[i] = kSmallIconColor[i];
  n.sound = n.vibrate = n.lights = true;
  n.inexact = true;
  n.large_icon.clear();
  n.multiline = true;
  n.data = std::to_string(id);
  std::string error;
  // A refused reminder is logged and the caller's loop goes on with the rest.
  if (!reminders_.center->Schedule(n, &error)) engine::LogError("reminder " + std::to_string(id) + ": " + error);
}

}  // namespace nonogram

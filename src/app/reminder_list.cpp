/*
 * Shows the pending reminders in local time, in two forms: PrintReminders reads the saved schedule
 * from the data folder and prints lines for a person, while DescribeRemindersJson reports a live
 * notification center as JSON.
 */
#include "app/reminder_list.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/main_loop.h"
#include "engine/notify/notification_center.h"
#include "engine/storage/atomic_file.h"

namespace nonogram::app {

namespace {

// Fractions of a second are dropped. The formatted text must fit in 64 bytes with its terminator,
// as strftime's result is not checked; the longer format used here takes about 20.
std::string LocalText(double utc, const char* format) {
  const std::time_t t = static_cast<std::time_t>(utc);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

}  // namespace

std::string ReminderFile(const std::string& data_dir) {
  return (std::filesystem::path(data_dir) / "notifications.json").string();
}

int PrintReminders(const std::string& data_dir) {
  const std::string path = ReminderFile(data_dir);
  std::string text, error;
  bool missing = false;
  std::vector<engine::LocalNotification> pending;
  if (!engine::ReadWholeFile(path, &text, &missing, &error)) {
    // A file that exists but cannot be read falls through to the error message below, just as one
    // that cannot be decoded does.
    if (missing) return kExitOk;  // nothing was ever scheduled
  } else if (engine::NotificationCenter::Decode(text, &pending, &error)) {
    for (const engine::LocalNotification& n : pending)
      std::printf("%s  %d  %s\n", LocalText(n.due_utc, "%Y-%m-%d %H:%M").c_str(), n.id, n.title.c_str());
    return kExitOk;
  }
  std::fprintf(stderr, "nonogram: the reminder schedule '%s' is damaged (%s)\n", path.c_str(), error.c_str());
  return kExitError;
}

std::string DescribeRemindersJson(const engine::NotificationCenter& center) {
  nlohmann::json pending = nlohmann::json::array();
  for (const engine::LocalNotification& n : center.pending())
    pending.push_back(
        {{"id", n.id}, {"due", LocalText(n.due_utc, "%Y-%m-%dT%H:%M:%S")}, {"title", n.title}, {"body", n.body}});
  // Written on one line. The replace handler substitutes invalid UTF-8 in a title or body, where
  // the default handler would throw.
  return nlohmann::json{{"pending", pending}, {"shown", center.shown()}, {"failed", center.failed()}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace nonogram::app

// The reminder schedule as the player and the scripts see it: the
// `--notifications` listing and the state dump's "notifications" section.
#pragma once

#include <string>

namespace engine {
class NotificationCenter;
}

namespace nonogram::app {

// The file the schedule is kept in, inside the data folder.
std::string ReminderFile(const std::string& data_dir);
// Prints one line per pending reminder of the data folder, soonest first:
// its local time, its id and its title. Reads the file and changes nothing.
// Returns the exit status (an error when the file is damaged).
int PrintReminders(const std::string& data_dir);
// {"pending": [{"id": 100, "due": "2027-01-16T15:00:00", "title": "…", "body": "…"}, …],
//  "shown": 0, "failed": 0}; local times.
std::string DescribeRemindersJson(const engine::NotificationCenter& center);

}  // namespace nonogram::app

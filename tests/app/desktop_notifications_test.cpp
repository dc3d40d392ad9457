// Reminders reach a real notification service: the game runs on a private
// session bus (dbus-run-session) beside the project's test service, which
// logs every call it gets. Without a service the game logs one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/notify/local_notification.h"
#include "engine/notify/notification_center.h"
#include "run_command.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DesktopNotifications : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("nonogram-notify-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A schedule in the data folder, as a run that ended `ago` seconds before would leave it.
  void WriteSchedule(const std::vector<std::pair<std::string, double>>& titles_due_in) const {
    std::vector<engine::LocalNotification> pending;
    const double now = static_cast<double>(std::time(nullptr));
    int id = 100;
    for (const auto& [title, due_in] : titles_due_in) {
      engine::LocalNotification n;
      n.id = id++;
      n.due_utc = now + due_in;
      n.title = title;
      n.body = n.ticker = title + " body";
      pending.push_back(n);
    }
    std::ofstream(Path("data/notifications.json")) << engine::NotificationCenter::Encode(pending);
  }
  // Runs the game headless for `seconds` with the test service on a private bus; the service's calls.
  std::vector<json> RunWithService(double seconds, nonogram::testing::CommandResult* result) const {
    std::ofstream(Path("script.txt")) << "wait " << seconds << "\n";
    *result = nonogram::testing::RunCommand("dbus-run-session -- " + std::string(NONOGRAM_NOTIFICATION_SERVER) + " " +
                                            Path("calls.jsonl") + " -- " + NONOGRAM_BINARY + " --headless --data-dir " +
                                            Path("data") + " --script " + Path("script.txt"));
    std::vector<json> calls;
    std::ifstream in(Path("calls.jsonl"));
    for (std::string line; std::getline(in, line);) calls.push_back(json::parse(line));
    return calls;
  }
  fs::path dir_;
};

TEST_F(DesktopNotifications, DueAndFreshlyMissedRemindersArriveAndTheRestWait) {
  WriteSchedule({{"Missed an hour ago", -3600},
                 {"Missed yesterday", -86400},
                 {"Due in two seconds", 2},
                 {"Due tomorrow", 86400}});
  nonogram::testing::CommandResult run;
  const std::vector<json> calls = RunWithService(4, &run);
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(calls.size(), 2u) << run.output;
  EXPECT_EQ(calls[0]["summary"], "Missed an hour ago");
  EXPECT_EQ(calls[1]["summary"], "Due in two seconds");
  EXPECT_EQ(calls[1]["body"], "Due in two seconds body");
  EXPECT_EQ(calls[1]["app_name"], "Gridbloom");
  EXPECT_EQ(calls[1]["icon"], "app.gridbloom.desktop");
  EXPECT_EQ(calls[1]["hints"]["desktop-entry"], "'app.gridbloom.desktop'");

  const auto listed = nonogram::testing::RunCommand(std::string(NONOGRAM_BINARY) + " --notifications --data-dir " +
                                                    Path("data"));
  EXPECT_EQ(listed.status, 0);
  EXPECT_NE(listed.output.find("  103  Due tomorrow\n"), std::string::npos) << listed.output;
  EXPECT_EQ(std::count(listed.output.begin(), listed.output.end(), '\n'), 1) << listed.output;
}

TEST_F(DesktopNotifications, WithoutAServiceTheGameLogsOneLineAndGoesOn) {
  const struct {
    const char* what;
    std::string prefix;
  } cases[] = {{"a bus without the service", "dbus-run-session -- "},
               {"no bus at all", "env -u XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS=unix:path=" + Path("no-bus") + " "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSchedule({{"First", -60}, {"Second", 1}});
    std::ofstream(Path("script.txt")) << "wait 2\nexpect notifications.failed 2\n";
    const auto run = nonogram::testing::RunCommand(c.prefix + NONOGRAM_BINARY + " --headless --data-dir " +
                                                   Path("data") + " --script " + Path("script.txt"));
    EXPECT_EQ(run.status, 0) << run.output;
    size_t lines = 0;
    for (size_t at = run.output.find("reminders cannot be shown"); at != std::string::npos;
         at = run.output.find("reminders cannot be shown", at + 1))
      ++lines;
    EXPECT_EQ(lines, 1u) << run.output;
  }
}

}  // namespace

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
  // Runs the game headless on `script` with the test service on a private bus; the service's calls.
  std::vector<json> RunWithService(const std::string& script, nonogram::testing::CommandResult* result,
                                   const std::string& options = "") const {
    std::ofstream(Path("script.txt")) << script;
    *result = nonogram::testing::RunCommand("dbus-run-session -- " + std::string(NONOGRAM_NOTIFICATION_SERVER) + " " +
                                            Path("calls.jsonl") + " -- " + NONOGRAM_BINARY + " --headless --data-dir " +
                                            Path("data") + " --script " + Path("script.txt") + " " + options);
    std::vector<json> calls;
    std::ifstream in(Path("calls.jsonl"));
    for (std::string line; std::getline(in, line);) calls.push_back(json::parse(line));
    return calls;
  }
  fs::path dir_;
};

// A schedule left by the last run: what fell due while the game was closed
// is shown at the start while still fresh; what is pending gives way to the
// schedule of the start's own activation.
TEST_F(DesktopNotifications, RemindersMissedWhileClosedArriveAtTheStartWhileFresh) {
  WriteSchedule({{"Missed an hour ago", -3600}, {"Missed yesterday", -86400}, {"Due tomorrow", 86400}});
  nonogram::testing::CommandResult run;
  const std::vector<json> calls = RunWithService("wait 1\n", &run);
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(calls.size(), 1u) << run.output;
  EXPECT_EQ(calls[0]["summary"], "Missed an hour ago");
  EXPECT_EQ(calls[0]["body"], "Missed an hour ago body");
  EXPECT_EQ(calls[0]["app_name"], "Gridbloom");
  EXPECT_EQ(calls[0]["icon"], "app.gridbloom.desktop");
  EXPECT_EQ(calls[0]["hints"]["desktop-entry"], "'app.gridbloom.desktop'");

  const auto listed = nonogram::testing::RunCommand(std::string(NONOGRAM_BINARY) + " --notifications --data-dir " +
                                                    Path("data"));
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.output.find("Due tomorrow"), std::string::npos) << listed.output;
  EXPECT_NE(listed.output.find("  302  "), std::string::npos) << listed.output;  // the game's third daily reminder
}

json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return json::parse(in);
}

// The game's own schedule, in French: the next day's reminder arrives while
// the game is in the background; coming back takes it off the screen and
// lays out a new schedule in place of the old one.
TEST_F(DesktopNotifications, AReminderArrivesInThePlayersLanguageAndTheReturnWithdrawsTheOldOnes) {
  nonogram::testing::CommandResult run;
  const std::vector<json> calls = RunWithService(
      "clock 2031-06-10T15:00\npause on\npause off\n"  // an activation at 15:00
      "pause on\nclock 2031-06-11T15:30\nwait 1\ndump " + Path("away.json") + "\n"
      "pause off\nwait 1\ndump " + Path("back.json") + "\n",
      &run, "--lang fr");
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(calls.size(), 2u) << run.output;
  EXPECT_EQ(calls[0]["call"], "Notify");
  EXPECT_EQ(calls[0]["summary"], "Votre puzzle du jour \xF0\x9F\x8C\xBC");
  EXPECT_EQ(calls[0]["body"], "Une nouvelle image se cache dans la grille du jour.");
  EXPECT_EQ(calls[1]["call"], "CloseNotification");
  EXPECT_EQ(calls[1]["id"], calls[0]["id"]);

  const json away = ReadJson(Path("away.json"))["notifications"];
  const json back = ReadJson(Path("back.json"))["notifications"];
  ASSERT_EQ(away["pending"].size(), 4u) << away.dump();
  EXPECT_EQ(away["pending"][0]["id"], 201);
  EXPECT_EQ(away["pending"][0]["due"].get<std::string>().substr(0, 16), "2031-06-12T15:00");
  ASSERT_EQ(back["pending"].size(), 5u) << back.dump();
  EXPECT_EQ(back["pending"][0]["id"], 100);
  EXPECT_EQ(back["pending"][0]["due"].get<std::string>().substr(0, 16), "2031-06-12T15:30");
  EXPECT_EQ(back["shown"], 1);
}

TEST_F(DesktopNotifications, WithoutAServiceTheGameLogsOneLineAndGoesOn) {
  const struct {
    const char* what;
    std::string prefix;
  } cases[] = {{"a bus without the service", "dbus-run-session -- "},
               {"no bus at all", "env -u XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS=unix:path=" + Path("no-bus") + " "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSchedule({{"First", -60}, {"Second", -120}});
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

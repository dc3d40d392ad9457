// The day streak's events in the analytics log of a real run: "day1session"
// at the first start, "day2session" once the calendar has moved to the next
// day and the game comes back from the background, and never again after.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_command.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> StreakEvents(const fs::path& log) {
  std::vector<std::string> names;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    const std::string name = nlohmann::json::parse(line).value("name", "");
    if (name == "day1session" || name == "day2session" || name == "5days1sessionEach") names.push_back(name);
  }
  return names;
}

TEST(SessionEvents, TheFirstStartAndTheNextDaysReturnAreInTheAnalyticsLog) {
  const fs::path dir = fs::temp_directory_path() / ("nonogram-streak-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.txt") << "wait 2\npause on\nclock +1d\npause off\nwait 1\n"
                                       "pause on\nclock +1d\npause off\nwait 1\n";
  const std::string run = std::string(NONOGRAM_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                          " --script " + (dir / "script.txt").string();
  const auto first = nonogram::testing::RunCommand(run);
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(StreakEvents(dir / "data" / "analytics.jsonl"), (std::vector<std::string>{"day1session", "day2session"}));
  fs::remove_all(dir);
}

}  // namespace

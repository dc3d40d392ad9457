// Server time: week strings across a year end, the tournament countdown at
// the week's edges, the countdown's components, the answer's reading, and
// the device clock when no service is set.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include "engine/net/http_client.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/calendar.h"
#include "engine/time/clock.h"
#include "host/host_test_support.h"
#include "loopback_server.h"
#include "services/time_info.h"

namespace nonogram {
namespace {

double Wall(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return engine::CivilTime{y, mo, d, h, mi, s}.WallSeconds(); }

TEST(TimeInfoWeeks, RangesRunMondayToSundayAndCarryTheEndsYear) {
  const std::pair<double, const char*> cases[] = {
      {Wall(2024, 12, 30), "301205012025"},           // the Monday of a week that ends in 2025
      {Wall(2025, 1, 1, 12), "301205012025"},
      {Wall(2025, 1, 5, 23, 59, 59), "301205012025"}, // its Sunday
      {Wall(2025, 1, 6), "060112012025"},             // the next Monday starts a new week
      {Wall(2024, 2, 29), "260203032024"},            // across a leap day
  };
  for (auto [date, expected] : cases) EXPECT_EQ(TimeInfo::GetWeekRangeString(date), expected) << date;
}

TEST(TimeInfoWeeks, TheCountdownEndsOnSundayAt235959) {
  int d = 0, h = 0, m = 0, s = 0;
  TimeInfo::CountDownTimer(TimeInfo::TournamentTimeleft(Wall(2025, 1, 6)), &d, &h, &m, &s);
  EXPECT_EQ((std::vector<int>{d, h, m, s}), (std::vector<int>{6, 23, 59, 59}));
  const double late_sunday = TimeInfo::TournamentTimeleft(Wall(2025, 1, 5, 23, 59, 30));
  EXPECT_DOUBLE_EQ(late_sunday, 29);
  EXPECT_LT(TimeInfo::TournamentTimeleft(Wall(2025, 1, 5, 23, 59, 59) + 0.5), 0);

  // Whole days are dropped by the shorter forms, not added to the hours.
  const double span = 86400 + 2 * 3600 + 3 * 60 + 4;
  TimeInfo::CountDownTimer(span, &h, &m, &s);
  EXPECT_EQ((std::vector<int>{h, m, s}), (std::vector<int>{2, 3, 4}));
  TimeInfo::CountDownTimer(span, &m, &s);
  EXPECT_EQ((std::vector<int>{m, s}), (std::vector<int>{3, 4}));
}

TEST(TimeInfoAnswer, OnlyTheServicesShapeIsRead) {
  std::string why;
  auto good = TimeInfo::ParseAnswer(R"({"code":0,"data":{"dateTime":"2024-12-30T10:00:00"}})", &why);
  ASSERT_TRUE(good) << why;
  EXPECT_EQ(good->code, 0);
  EXPECT_DOUBLE_EQ(good->data.dateTime, Wall(2024, 12, 30, 10));
  for (const char* bad : {"", "<html>", R"({"data":{"dateTime":"2024-12-30T10:00:00"}})",
                          R"({"code":"0","data":{"dateTime":"2024-12-30T10:00:00"}})", R"({"code":0})",
                          R"({"code":0,"data":{"dateTime":"yesterday"}})", R"({"code":0,"data":{"dateTime":5}})"})
    EXPECT_FALSE(TimeInfo::ParseAnswer(bad, &why)) << bad;
}

TEST(TimeInfoFallback, WithoutAServiceTheDeviceClockAnswersAndCallbacksHearNone) {
  engine::Clock clock;
  clock.set_time_zone(engine::TimeZone::Fixed(3600));
  clock.set_utc_at_start(Wall(2025, 1, 5, 22, 59, 30));  // 23:59:30 on a Sunday, local
  engine::Scene scene(clock);
  auto* info = scene.CreateObject("TimeInfo")->AddComponent<TimeInfo>(nullptr, "");
  std::vector<std::string> heard;
  info->StartGetData(false, [&](const std::optional<TimeInfo::Response>& r) { heard.push_back(r ? "answer" : "none"); });
  info->StartGetData(false, [&](const std::optional<TimeInfo::Response>& r) { heard.push_back(r ? "answer 2" : "none 2"); });
  EXPECT_EQ(heard, (std::vector<std::string>{"none", "none 2"}));
  EXPECT_FALSE(info->IsDataFetched());
  EXPECT_FALSE(info->waiting());
  EXPECT_DOUBLE_EQ(info->GetCurrentDateTime(), Wall(2025, 1, 5, 23, 59, 30));
  EXPECT_EQ(info->GetCurrentWeekRangeString(), "301205012025");
  EXPECT_EQ(info->GetPreviousWeekRangeString(), "231229122024");
  EXPECT_DOUBLE_EQ(info->GetTournamentTimeleftInSecond(), 29);
}

}  // namespace
}  // namespace nonogram

namespace nonogram {
namespace {

// TimeInfo against a time service on 127.0.0.1, frames on a virtual clock.
class TimeInfoServiceTest : public ::testing::Test {
 protected:
  TimeInfoServiceTest() {
    clock.set_time_zone(engine::TimeZone::Utc());
    clock.set_utc_at_start(Wall(2024, 12, 30, 9));
  }
  TimeInfo* Make(const std::string& path) {
    return scene.CreateObject("TimeInfo")->AddComponent<TimeInfo>(&http, server.Url(path));
  }
  // Frames of `dt` seconds until `info` stops waiting, sleeping a little of real time in each.
  void RunUntilAnswered(TimeInfo* info, double dt) {
    for (int frame = 0; frame < 2000 && info->waiting(); ++frame) {
      clock.Advance(dt);
      scene.RunStarts();
      scene.RunUpdates();
      scene.RunEndOfFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  testing_support::LoopbackServer server;
  engine::HttpClient http;
  engine::Clock clock;
  engine::Scene scene{clock};
};

TEST_F(TimeInfoServiceTest, TheAnswerIsCachedAndOnlyANewerOneReplacesIt) {
  TimeInfo* info = Make("/time");
  EXPECT_TRUE(info->waiting()) << "it asks as it is made";
  RunUntilAnswered(info, 1.0 / 30);
  ASSERT_TRUE(info->IsDataFetched());
  EXPECT_NE(server.last_request().find("GET /time?platform=0&version=1&ran="), std::string::npos);
  EXPECT_NE(server.last_request().find("Content-Type: application/json"), std::string::npos);
  const double fetched_at = clock.real_time();
  EXPECT_NEAR(info->GetCurrentDateTime(), Wall(2024, 12, 30, 10), 1e-6);
  clock.Advance(5);
  EXPECT_NEAR(info->GetCurrentDateTime(), Wall(2024, 12, 30, 10) + 5, 1e-6);

  // A cached answer serves at once; callbacks queued for one request are answered last first.
  std::vector<std::string> heard;
  info->StartGetData(false, [&](const std::optional<TimeInfo::Response>& r) { heard.push_back(r ? "cached" : "none"); });
  EXPECT_EQ(heard, (std::vector<std::string>{"cached"}));

  server.set_time_answer(R"({"code":0,"data":{"dateTime":"2024-12-30T08:00:00"}})");  // older
  info->StartGetData(true, [&](const std::optional<TimeInfo::Response>&) { heard.push_back("first"); });
  info->StartGetData(false, [&](const std::optional<TimeInfo::Response>&) { heard.push_back("second"); });
  RunUntilAnswered(info, 1.0 / 30);
  EXPECT_EQ(heard, (std::vector<std::string>{"cached", "second", "first"}));
  EXPECT_NEAR(info->GetCurrentDateTime(), Wall(2024, 12, 30, 10) + (clock.real_time() - fetched_at), 1e-6)
      << "an older answer leaves the cache and its time";

  server.set_time_answer(R"({"code":0,"data":{"dateTime":"2024-12-31T12:00:00"}})");
  info->StartGetData(true);
  RunUntilAnswered(info, 1.0 / 30);
  EXPECT_NEAR(info->GetCurrentDateTime(), Wall(2024, 12, 31, 12), 0.1);
}

TEST_F(TimeInfoServiceTest, SlowMissingAndMalformedAnswersFallBackToTheDeviceClock) {
  {
    host::testing::LogCapture log;
    server.set_time_answer(R"({"code":0,"data":{"dateTime":"soon"}})");
    TimeInfo* info = Make("/time");
    RunUntilAnswered(info, 1.0 / 30);
    EXPECT_FALSE(info->IsDataFetched());
    EXPECT_EQ(log.Warnings("TimeInfo request data error: \"soon\" is not a date-time"), 1);
    scene.DestroyImmediate(&info->object());
  }
  // The slow one last: the client's one worker is busy with it until the server answers.
  const std::pair<std::string, std::string> cases[] = {
      {"/missing", "TimeInfo get data error: HTTP 404 ||| isDone: True"},
      {"/malformed", "TimeInfo get data error"},
      {"/slow", "TimeInfo Error: Timeout 10s"},
  };
  for (const auto& [path, line] : cases) {
    host::testing::LogCapture log;
    TimeInfo* info = Make(path);
    std::vector<bool> answers;
    info->StartGetData(false, [&](const std::optional<TimeInfo::Response>& r) { answers.push_back(r.has_value()); });
    // A third of a second of game time per frame: ten seconds pass long before the slow answer.
    RunUntilAnswered(info, 1.0 / 3);
    EXPECT_FALSE(info->IsDataFetched()) << path;
    EXPECT_EQ(answers, (std::vector<bool>{false})) << path;
    EXPECT_GE(log.Count(engine::LogLevel::Warning, line) + log.Count(engine::LogLevel::Error, line), 1)
        << path;
    EXPECT_NEAR(info->GetCurrentDateTime(), clock.LocalNow().WallSeconds(), 1e-6) << path;
    scene.DestroyImmediate(&info->object());
  }
}

}  // namespace
}  // namespace nonogram

// The desktop analytics sink: one JSON line per event in analytics.jsonl.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "desktop_host_fixture.h"

namespace host {
namespace {

using nlohmann::json;

class DesktopAnalyticsTest : public ::testing::Test, public testing::DesktopHostFixture {
 protected:
  void Send(int64_t systems, const std::string& name, HostValue params) {
    Call(names::kAnalyticsPlugin, names::kAnalyticsSendEvent,
         {HostValue::Integer(systems), HostValue::Text(name), std::move(params)});
  }
  std::vector<json> Events() {
    std::vector<json> out;
    for (const std::string& line : testing::ReadLines(host->analytics_file())) {
      json j = json::parse(line, nullptr, false);
      EXPECT_FALSE(j.is_discarded()) << "not one JSON value: " << line;
      out.push_back(j);
    }
    return out;
  }
};

TEST_F(DesktopAnalyticsTest, WritesOneValidLinePerEventAndEscapesQuotesNewlinesAndUnicode) {
  MakeHost();
  Send(5, "g_completed", HostValue::Json(R"({"level_count":"3","mode":"lives"})"));
  Send(1, "name with \"quotes\"\nand a newline", HostValue::Json(R"({"note":"line1\nline2 \"q\""})"));
  utc_now += 10;
  Send(5, "g_unicode", HostValue::Json(R"({"city":"São Paulo","mark":"✓","face":"😀","esc":"\u00e9"})"));

  auto events = Events();
  ASSERT_EQ(events.size(), 3u) << "a newline inside an event must not split its line";
  EXPECT_EQ(events[0], json::parse(R"({"t":1700000000.25,"systems":5,"name":"g_completed",
                                       "params":{"level_count":"3","mode":"lives"}})"));
  EXPECT_EQ(events[1]["name"], "name with \"quotes\"\nand a newline");
  EXPECT_EQ(events[1]["params"]["note"], "line1\nline2 \"q\"");
  EXPECT_EQ(events[2]["t"], 1700000010.25);
  EXPECT_EQ(events[2]["params"]["city"], "São Paulo");
  EXPECT_EQ(events[2]["params"]["face"], "😀");
  EXPECT_EQ(events[2]["params"]["esc"], "é");
}

TEST_F(DesktopAnalyticsTest, KeepsParameterTextThatIsNotJsonVerbatimWithAWarning) {
  testing::LogCapture log;
  MakeHost();
  // The game inserts values without escaping, so a quote in a value breaks the JSON.
  const std::string broken = R"({"title":"say "hi""})";
  Send(5, "g_broken", HostValue::Json(broken));
  Send(1, "g_no_params", HostValue());

  auto events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["params_raw"], broken);
  EXPECT_FALSE(events[0].contains("params"));
  EXPECT_EQ(log.Warnings("g_broken"), 1);
  EXPECT_EQ(events[1]["params"], json::object());
}

TEST_F(DesktopAnalyticsTest, InvalidUtf8IsReplacedInsteadOfBreakingTheLine) {
  MakeHost();
  Send(5, std::string("bad\xff\xfe name"), HostValue::Json("{\"v\":\"ok\"}"));
  Send(5, "bad_params", HostValue::Json(std::string("{\"v\":\"\xc3\x28\"}")));
  auto events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0]["name"].get<std::string>().starts_with("bad"));
  EXPECT_TRUE(events[1].contains("params_raw"));
}

TEST_F(DesktopAnalyticsTest, AppendsToTheFileOfAnEarlierRun) {
  MakeHost();
  Send(5, "first_run", HostValue());
  host.reset();
  MakeHost();
  Send(5, "second_run", HostValue());
  auto events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "first_run");
  EXPECT_EQ(events[1]["name"], "second_run");
}

TEST_F(DesktopAnalyticsTest, AnUnwritableDataFolderIsReportedOnceAndTheGameGoesOn) {
  testing::LogCapture log;
  std::ofstream(temp.path() / "data") << "a file where the folder should be";
  MakeHost();
  Send(5, "a", HostValue());
  Send(5, "b", HostValue());
  EXPECT_EQ(log.Warnings("analytics"), 1);
}

}  // namespace
}  // namespace host

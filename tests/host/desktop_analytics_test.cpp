// The desktop analytics sink: one JSON line per event in analytics.jsonl.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "host/desktop/analytics_host.h"

#include "desktop_host_fixture.h"

namespace host {
namespace {

using nlohmann::json;

// Sends events through the host's plugin call and checks them by reading back the file on disk.
// Events takes the path from `host`, so a test calls MakeHost before it, and parses each line
// separately, which makes an event spread over two lines show up as a wrong count or a parse
// failure. The fixture supplies the clock and the temporary folder, which outlives a host and so
// lets one test run two hosts in turn. The rotation test builds the sink directly, to give it a
// tiny size limit.
class DesktopAnalyticsTest : public ::testing::Test, public testing::DesktopHostFixture {
 protected:
  void Send(int64_t systems, const std::string& name, HostValue params) {
    Call(names::kAnalyticsPlugin, names::kAnalyticsSendEvent,
         {HostValue::Integer(systems), HostValue::Text(name), std::move(params)});
  }
  std::vector<json> Events() {
    std::vector<json> out;
    for (const std::string& line : testing::ReadLines(host->analytics_file())) {
      // With exceptions turned off, a bad line yields a discarded value, so the expectation below
      // can print the line itself.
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
  // The name holds real quotes and a real newline, which the sink must escape. The raw string
  // holds backslash sequences, already valid JSON that must not be escaped twice.
  Send(1, "name with \"quotes\"\nand a newline", HostValue::Json(R"({"note":"line1\nline2 \"q\""})"));
  utc_now += 10;
  Send(5, "g_unicode", HostValue::Json(R"({"city":"São Paulo","mark":"✓","face":"😀","esc":"\u00e9"})"));

  auto events = Events();
  ASSERT_EQ(events.size(), 3u) << "a newline inside an event must not split its line";
  // Comparing parsed values leaves key order and spacing free. The quarter second is exact in
  // binary, so the time can be compared for equality.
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
  // The quote before hi ends the string early, so the text fails to parse and is kept as a plain
  // string under another key.
  EXPECT_EQ(events[0]["params_raw"], broken);
  EXPECT_FALSE(events[0].contains("params"));
  EXPECT_EQ(log.Warnings("g_broken"), 1);
  EXPECT_EQ(events[1]["params"], json::object());
}

TEST_F(DesktopAnalyticsTest, InvalidUtf8IsReplacedInsteadOfBreakingTheLine) {
  MakeHost();
  Send(5, std::string("bad\xff\xfe name"), HostValue::Json("{\"v\":\"ok\"}"));
  // The byte c3 opens a two-byte sequence, but 28 is an ordinary "(" and cannot continue it.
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
  // The temporary stream closes at the end of this statement, so the file is in place before the
  // host starts.
  std::ofstream(temp.path() / "data") << "a file where the folder should be";
  MakeHost();
  Send(5, "a", HostValue());
  Send(5, "b", HostValue());
  EXPECT_EQ(log.Warnings("analytics"), 1);
}

// A planted link must not turn analytics into a way to append to any file.
TEST_F(DesktopAnalyticsTest, ALinkOrASpecialFileAsTheEventFileIsNeverWrittenThrough) {
  const std::filesystem::path target = temp.path() / "victim.txt";
  std::ofstream(target) << "keep";
  const std::filesystem::path absent = temp.path() / "absent.txt";
  std::filesystem::create_directories(data_folder());
  // Existing target, missing target, device and pipe. Opening the missing one for writing could
  // create it, and opening a pipe for writing normally blocks until a reader appears, which would
  // hang the test.
  const std::function<void(const std::filesystem::path&)> plant[] = {
      [&](const std::filesystem::path& p) { std::filesystem::create_symlink(target, p); },
      [&](const std::filesystem::path& p) { std::filesystem::create_symlink(absent, p); },
      [&](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
      [&](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
  };
  for (const auto& make : plant) {
    testing::LogCapture log;
    MakeHost();
    // Removes the entry planted in the previous pass, since creating a link or pipe fails if the
    // name is taken. Removing a link leaves its target alone.
    std::filesystem::remove(host->analytics_file());
    make(host->analytics_file());
    Send(5, "a", HostValue());
    Send(5, "b", HostValue());
    EXPECT_EQ(log.Warnings("analytics"), 1);
    host.reset();
  }
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
  EXPECT_FALSE(std::filesystem::exists(absent));
}

TEST_F(DesktopAnalyticsTest, AFullFileBecomesThePreviousOneAndANewFileStarts) {
  DesktopHostContext context;
  context.data_folder = data_folder();
  AnalyticsHost sink(context);
  // Two files of 200 bytes hold 400 at most, while twelve events need over 500 even without their
  // times, so the oldest must drop out.
  sink.set_rotate_bytes(200);
  for (int i = 0; i < 12; ++i)
    sink.Call(names::kAnalyticsSendEvent,
              {HostValue::Integer(5), HostValue::Text("event_" + std::to_string(i)), HostValue()});
  const auto current = testing::ReadLines(sink.file());
  const auto previous = testing::ReadLines(sink.previous_file());
  ASSERT_FALSE(current.empty());
  ASSERT_FALSE(previous.empty());
  EXPECT_LE(std::filesystem::file_size(sink.file()), 200u);
  EXPECT_LE(std::filesystem::file_size(sink.previous_file()), 200u);
  // The newest event must be in the current file, even if writing it caused the switch.
  EXPECT_NE(current.back().find("event_11"), std::string::npos);
  // Only one previous file: the oldest events are gone, no line is split.
  EXPECT_LT(previous.size() + current.size(), 12u);
  for (const auto& line : previous) EXPECT_FALSE(json::parse(line, nullptr, false).is_discarded()) << line;
}

}  // namespace
}  // namespace host

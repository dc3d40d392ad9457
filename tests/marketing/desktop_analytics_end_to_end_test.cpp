// Events from the analytics front through the real desktop host into
// analytics.jsonl: one valid JSON line per event, in the order sent, with
// awkward texts intact.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/desktop_host.h"
#include "host/host_test_support.h"
#include "marketing_fixture.h"

namespace nonogram {
namespace {

using nlohmann::json;

// Adds nothing to the shared fixture and only gives the suite its own name. The test uses the
// fixture's store, scheduler, clock and game data, but builds its own front because the events
// must reach the real host.
class DesktopAnalyticsEndToEndTest : public testing::MarketingFixture {};

TEST_F(DesktopAnalyticsEndToEndTest, EachEventBecomesOneValidJsonLineInOrder) {
  // Declared before the host so that it is destroyed after it.
  host::testing::TempDir data_folder;
  host::DesktopHostOptions options;
  // A fixed time makes the "t" field predictable. A fraction of one half is exact in binary, so
  // the check at the end can compare for equality.
  options.utc_now = [] { return 1700000000.5; };
  host::DesktopHost desktop(host::DesktopHostConfig(), data_folder.path(), options);
  LumoraAnalytics desktop_analytics(desktop);

  // A table entry whose values carry everything that breaks hand-made JSON.
  EventTable table = DefaultEventTable();
  // Quotes, line breaks, a character outside the basic plane and a backslash in a key as well as
  // in a value each need correct escaping or encoding at every step from the front to the file.
  table.emplace("awkward", EventConfig(LumoraAnalyticsSystems::EventOptionFirebase,
                                       [](Marketing&, EventParams& p, const EventSubject&) {
                                         p.Set("quote", "say \"hi\"");
                                         p.Set("lines", "one\ntwo\r\n");
                                         p.Set("emoji", "😀 São Paulo");
                                         p.Set("back\\slash", "\\");
                                       }));
  const std::string awkward_name = "odd \"name\"\n😀";
  // Here the event's name is the awkward part, with a quote, a line break and an emoji. It has no
  // parameter function.
  table.emplace(awkward_name, EventConfig(LumoraAnalyticsSystems::EventOptionAdjust));
  Marketing front(MarketingServices{prefs, scheduler, clock, desktop_analytics, game}, std::move(table));
  front.SetLevelsFinished(4);
  front.data().SetText("fromscreen", "Game");

  // "Game" was stored as the previous screen, so this one is sent with "gamescreen". It also
  // leaves the menu as the new previous screen, which is why the second g_startscreen below is
  // dropped and six calls give five lines.
  front.FireAutoEvent("g_startscreen");
  front.FireAutoEvent("awkward");
  front.FireAutoEvent("5Solved");
  front.FireAutoEvent("g_startscreen");  // suppressed: the menu came from itself
  front.FireAutoEvent("opt_howtoplay");
  front.FireAutoEvent(awkward_name);

  std::vector<std::string> lines = host::testing::ReadLines(desktop.analytics_file());
  ASSERT_EQ(lines.size(), 5u) << "a newline in a name or value must not split its line";
  std::vector<json> events;
  for (const std::string& line : lines) {
    // With exceptions off, a broken line yields a discarded value, and the assertion can print the
    // line itself.
    json j = json::parse(line, nullptr, /*allow_exceptions=*/false);
    ASSERT_FALSE(j.is_discarded()) << line;
    ASSERT_TRUE(j.contains("params")) << "the host could not read the parameters: " << line;
    events.push_back(j);
  }
  EXPECT_EQ(events[0]["name"], "g_startscreen");
  EXPECT_EQ(events[0]["systems"], 5);
  EXPECT_EQ(events[0]["params"], json::parse(R"({"level_count":"4","from":"gamescreen"})"));
  EXPECT_EQ(events[1]["name"], "awkward");
  EXPECT_EQ(events[1]["params"]["quote"], "say \"hi\"");
  EXPECT_EQ(events[1]["params"]["lines"], "one\ntwo\r\n");
  EXPECT_EQ(events[1]["params"]["emoji"], "😀 São Paulo");
  EXPECT_EQ(events[1]["params"]["back\\slash"], "\\");
  EXPECT_EQ(events[2]["name"], "5Solved");
  EXPECT_EQ(events[2]["systems"], 1);
  // An event without parameters still gets a params field in the file, as an empty object.
  EXPECT_EQ(events[2]["params"], json::object());
  EXPECT_EQ(events[3]["name"], "opt_howtoplay");
  EXPECT_EQ(events[3]["t"], 1700000000.5);
  EXPECT_EQ(events[4]["name"], awkward_name);
}

}  // namespace
}  // namespace nonogram

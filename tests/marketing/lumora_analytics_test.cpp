// The analytics sink: parameters become one compact JSON object of text
// members, escaped so any value survives, and reach the host plugin with the
// systems flags and the event name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/host_classes.h"
#include "host/recording_host.h"
#include "marketing/event_params.h"
#include "marketing/lumora_analytics.h"

namespace nonogram {
namespace {

using nlohmann::ordered_json;

// Entries go through Set in list order, so the order written in a test is the member order
// expected in the JSON.
EventParams Params(std::initializer_list<EventParams::Entry> entries) {
  EventParams p;
  for (const auto& [k, v] : entries) p.Set(k, v);
  return p;
}

TEST(EventParamsTest, KeepsFirstInsertionOrderAndReplacesInPlace) {
  EventParams p = Params({{"b", "1"}, {"a", "2"}, {"c", "3"}});
  p.Set("a", "20");
  // Removing "b" gives up its place, so setting it again appends it: b, a, c ends as a=20, c=3,
  // b=10.
  EXPECT_TRUE(p.Remove("b"));
  EXPECT_FALSE(p.Remove("b"));
  p.Set("b", "10");
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p.entries()[0], EventParams::Entry("a", "20"));
  EXPECT_EQ(p.entries()[1], EventParams::Entry("c", "3"));
  EXPECT_EQ(p.entries()[2], EventParams::Entry("b", "10"));
  EXPECT_EQ(p.Get("missing"), "");
}

TEST(EventParamsToJsonTest, NoParametersGiveNoJsonAndTwoGiveACompactObjectInOrder) {
  EXPECT_EQ(EventParamsToJson(EventParams()), std::nullopt);
  EXPECT_EQ(EventParamsToJson(Params({{"a", "1"}, {"b", "2"}})), R"({"a":"1","b":"2"})");
  EXPECT_EQ(EventParamsToJson(Params({{"b", "2"}, {"a", "1"}})), R"({"b":"2","a":"1"})");
  EXPECT_EQ(EventParamsToJson(Params({{"empty", ""}})), R"({"empty":""})");
}

TEST(EventParamsToJsonTest, EscapesEverythingThatWouldBreakTheTextAndReadsBackExactly) {
  // Keys are as awkward as values because both must be escaped. The NUL case passes the length 5,
  // since a string built from the bare literal would stop after "nul".
  struct Case {
    const char* what;
    std::string key, value;
  } cases[] = {
      {"quotes", "say \"hi\"", "\"quoted\""},
      {"backslash", "C:\\path", "a\\\"b"},
      {"newline and tab", "line1\nline2", "tab\there\r\n"},
      {"control characters", std::string("nul\0x", 5), "\x01\x1f\x7f"},
      {"non-ASCII", "São Paulo", "Straße ✓ 東京"},
      {"emoji", "😀", "family 👨‍👩‍👧 flag 🇧🇷"},
      {"JSON-looking text", "{\"a\":1}", "}],\"x\":\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The second member is a sentinel: a value that broke out of its quotes would damage it or
    // change the member count.
    std::optional<std::string> json = EventParamsToJson(Params({{c.key, c.value}, {"after", "ok"}}));
    ASSERT_TRUE(json);
    // The byte is read as unsigned because plain char may be signed, and then a byte such as 0xC3
    // would be negative and pass the test against 0x80.
    for (unsigned char ch : *json) {
      EXPECT_GE(ch, 0x20) << "raw control byte in " << *json;
      EXPECT_LT(ch, 0x80) << "raw non-ASCII byte in " << *json;
    }
    ordered_json parsed = ordered_json::parse(*json, nullptr, /*allow_exceptions=*/false);
    ASSERT_FALSE(parsed.is_discarded()) << *json;
    ASSERT_EQ(parsed.size(), 2u) << "a value must not spill into another member: " << *json;
    // begin() is the first member written because ordered_json keeps insertion order; plain json
    // sorts by key and would put "after" ahead of a key such as "say \"hi\"".
    EXPECT_EQ(parsed.begin().key(), c.key);
    EXPECT_EQ(parsed.begin().value(), c.value);
    EXPECT_EQ(parsed["after"], "ok");
  }
}

TEST(EventParamsToJsonTest, BytesThatAreNotUtf8BecomeReplacementCharactersNotAnError) {
  // Neither 0xFF nor 0xFE can occur in UTF-8, so each becomes its own U+FFFD and the "ok" before
  // them survives.
  std::optional<std::string> json = EventParamsToJson(Params({{"v", std::string("ok\xff\xfe")}}));
  ASSERT_TRUE(json);
  EXPECT_EQ(ordered_json::parse(*json)["v"].get<std::string>(), "ok\uFFFD\uFFFD");
}

TEST(LumoraAnalyticsTest, SendsSystemsNameAndJsonToThePluginAndNoneWithoutParameters) {
  host::RecordingHost host;
  LumoraAnalytics analytics(host);
  // The flags travel as one number: Adjust alone is 1, joined with Firebase it is 5, and All is 7.
  analytics.SendEvent(LumoraAnalyticsSystems::EventOptionAdjust | LumoraAnalyticsSystems::EventOptionFirebase,
                      "g_completed", Params({{"level_count", "3"}}));
  analytics.SendEvent(LumoraAnalyticsSystems::EventOptionAdjust, "5Solved", EventParams());
  analytics.SendEvent(LumoraAnalyticsSystems::All, "ready_json", std::optional<std::string>(R"({"x":"1"})"));

  auto calls = host.CallsTo(host::names::kAnalyticsPlugin, host::names::kAnalyticsSendEvent);
  ASSERT_EQ(calls.size(), 3u) << host.Transcript();
  EXPECT_EQ(calls[0].arg_texts, (std::vector<std::string>{"5", "g_completed", R"({"level_count":"3"})"}));
  // The kinds are checked apart from the texts, because a JSON argument and a plain text argument
  // can print alike in arg_texts.
  EXPECT_EQ(calls[0].args[2].kind(), host::HostValueKind::Json);
  EXPECT_EQ(calls[0].args[1].kind(), host::HostValueKind::Text);
  EXPECT_EQ(calls[1].arg_texts, (std::vector<std::string>{"1", "5Solved", "<none>"}));
  EXPECT_EQ(calls[2].arg_texts, (std::vector<std::string>{"7", "ready_json", R"({"x":"1"})"}));
}

}  // namespace
}  // namespace nonogram

// The recording test host: scripted answers, recorded calls, checks, and
// messages and listener calls injected by the test.
#include <gtest/gtest.h>

#include "host/host_classes.h"
#include "host/recording_host.h"

namespace host {
namespace {

// Checks the host double that other tests can lean on: how its values compare and read, and how it
// answers, records and calls back. A test scripts answers per class and method, lets code make its
// calls, then asks about the recorded calls by argument text, count or transcript. Calls without a
// script return none but are recorded too. Listener calls and messages go the other way, from the
// test into the game's side.
constexpr char kUtils[] = "com.test.Utils";

TEST(HostValueTest, KindsStayApartAndReadWithFallbacks) {
  EXPECT_NE(HostValue::Text("1"), HostValue::Integer(1));
  EXPECT_NE(HostValue::Text("{}"), HostValue::Json("{}"));
  EXPECT_NE(HostValue::Integer(1), HostValue::Boolean(true));
  // A null listener turns into none, so a value of the listener kind always has something to call.
  EXPECT_TRUE(HostValue::Listener(nullptr).is_none());
  EXPECT_EQ(HostValue::Json("{\"a\":1}").AsText(), "{\"a\":1}");
  EXPECT_EQ(HostValue::Integer(7).AsNumber(), 7.0);
  EXPECT_EQ(HostValue::Text("7").AsInteger(-1), -1) << "text is not parsed as a number";
  // An integer reads as a number, but 2.5 is not cut to 2 when read as an integer; the caller gets
  // its fallback.
  EXPECT_EQ(HostValue::Number(2.5).AsInteger(-1), -1);
  EXPECT_EQ(HostValue().AsText("fallback"), "fallback");

  // The null callback is harmless here, since the listener is only described by its class name.
  auto listener = std::make_shared<CallbackListener>("com.test.OnThing", nullptr);
  const std::vector<HostValue> args = {HostValue(), HostValue::Text("a b"), HostValue::Integer(-3),
                                       HostValue::Number(0.1), HostValue::Boolean(false),
                                       HostValue::Json("[1]"), HostValue::Listener(listener)};
  // Text is written without quotes, so text "1" and integer 1 look the same in a description even
  // though the values differ.
  EXPECT_EQ(DescribeArgs(args), "(<none>, a b, -3, 0.1, false, [1], <listener com.test.OnThing>)");
}

TEST(RecordingHostTest, AnswersWhatTheTestScriptedAndNoneOtherwise) {
  RecordingHost host;
  host.Answer(kUtils, "GetLocale", HostValue::Text("pt_BR"));
  host.Answer(kUtils, "Twice", [](const std::vector<HostValue>& args) {
    // A scripted function runs on each call with that call's arguments: 21 gives 42. The check for
    // an empty list keeps args[0] from being read when there is none.
    return HostValue::Integer(args.empty() ? -1 : 2 * args[0].AsInteger());
  });
  EXPECT_EQ(host.CallStatic(kUtils, "GetLocale", {}), HostValue::Text("pt_BR"));
  // Asked again on purpose: a scripted answer is not used up by the first call.
  EXPECT_EQ(host.CallStatic(kUtils, "GetLocale", {}), HostValue::Text("pt_BR"));
  EXPECT_EQ(host.CallStatic(kUtils, "Twice", {HostValue::Integer(21)}), HostValue::Integer(42));
  EXPECT_TRUE(host.CallStatic(kUtils, "Unscripted", {}).is_none());
  EXPECT_TRUE(host.CallStatic("com.test.Other", "GetLocale", {}).is_none()) << "answers are per class";

  host.Answer(kUtils, "GetLocale", HostValue::Text("de"));
  EXPECT_EQ(host.CallStatic(kUtils, "GetLocale", {}), HostValue::Text("de")) << "a later script replaces";
}

TEST(RecordingHostTest, ChecksCallsByArgumentsAndCount) {
  RecordingHost host;
  host.CallStatic(names::kGameUtils, names::kSetDarkTheme, {HostValue::Integer(1)});
  host.CallStatic(names::kAnalyticsPlugin, names::kAnalyticsSendEvent,
                  {HostValue::Integer(5), HostValue::Text("g_completed"), HostValue::Json(R"({"a":"1"})")});
  host.CallStatic(names::kGameUtils, names::kSetDarkTheme, {HostValue::Integer(0)});

  EXPECT_TRUE(host.WasCalledWith(names::kGameUtils, names::kSetDarkTheme, {"1"}));
  EXPECT_TRUE(host.WasCalledWith(names::kGameUtils, names::kSetDarkTheme, {"0"}));
  // Arguments are compared by their description. Integer 1 reads "1", while "true" would need a
  // boolean, so this finds nothing. The empty list on the next line fails too, as the number of
  // arguments has to match.
  EXPECT_FALSE(host.WasCalledWith(names::kGameUtils, names::kSetDarkTheme, {"true"}));
  EXPECT_FALSE(host.WasCalledWith(names::kGameUtils, names::kSetDarkTheme, {}));
  EXPECT_TRUE(host.WasCalledWith(names::kAnalyticsPlugin, names::kAnalyticsSendEvent,
                                 {"5", "g_completed", R"({"a":"1"})"}));
  EXPECT_EQ(host.CallCount(names::kGameUtils, names::kSetDarkTheme), 2u);
  EXPECT_TRUE(host.NeverCalled(names::kGameUtils, names::kGetLocale));
  EXPECT_FALSE(host.NeverCalled(names::kAnalyticsPlugin, names::kAnalyticsSendEvent));

  auto dark = host.CallsTo(names::kGameUtils, names::kSetDarkTheme);
  // Guards the index below. dark[1] is the later call, because calls are kept in the order they
  // were made.
  ASSERT_EQ(dark.size(), 2u);
  EXPECT_EQ(dark[1].args[0], HostValue::Integer(0));
  // One line per call across all classes, in the order made, so the event stands between the two
  // theme calls.
  EXPECT_EQ(host.Transcript(), std::string(names::kGameUtils) + ".SetDarkTheme(1)\n" +
                                   names::kAnalyticsPlugin + ".AnalyticsSendEvent(5, g_completed, {\"a\":\"1\"})\n" +
                                   names::kGameUtils + ".SetDarkTheme(0)\n");
  host.ClearCalls();
  EXPECT_EQ(host.CallCount(names::kGameUtils, names::kSetDarkTheme), 0u);
}

TEST(RecordingHostTest, CallsBackTheListenerOfTheLatestCall) {
  RecordingHost host;
  std::vector<std::string> heard;
  // Copies `tag` into each listener, so `heard` shows which of the two calls was answered.
  auto listener = [&heard](const std::string& tag) {
    return HostValue::Listener(std::make_shared<CallbackListener>(
        names::kOnExitListener,
        [&heard, tag](const std::string& m, const std::vector<HostValue>&) { heard.push_back(tag + ":" + m); }));
  };
  EXPECT_FALSE(host.CallListener(names::kSdkProxy, names::kOnExit, names::kOnExitConfirm)) << "no call yet";
  host.CallStatic(names::kSdkProxy, names::kOnExit, {HostValue(), listener("first")});
  host.CallStatic(names::kSdkProxy, names::kOnExit, {HostValue(), listener("second")});
  // Both calls left a listener, but only the second one hears this.
  EXPECT_TRUE(host.CallListener(names::kSdkProxy, names::kOnExit, names::kOnExitCancel));
  EXPECT_EQ(heard, std::vector<std::string>{"second:onExitCancel"});
  // A listener is described by its class name alone, so this matches either of the two calls.
  EXPECT_TRUE(host.WasCalledWith(names::kSdkProxy, names::kOnExit,
                                 {"<none>", "<listener com.velto.sdkproxy.OnExitListener>"}));

  // The latest call decides even when it brought no listener; the search must not go back to
  // "second".
  host.CallStatic(names::kSdkProxy, names::kOnExit, {HostValue()});
  EXPECT_EQ(host.LastListener(names::kSdkProxy, names::kOnExit), nullptr) << "the latest call had none";
}

TEST(RecordingHostTest, InjectedMessagesReachTheGameOnlyWhenDrainedAndClassesCanBeMissing) {
  RecordingHost host;
  // Reads the same queue that InjectMessage() fills, so injected messages take the normal route
  // through the router.
  MessageRouter router(host.messages());
  std::vector<std::string> got;
  router.Register("[TaviUtilsListener]",
                  [&got](const std::string& m, const std::string& a) { got.push_back(m + " " + a); });
  host.InjectMessage("[TaviUtilsListener]", "ELApplicationStateChanged", R"({"state":"foreground"})");
  EXPECT_TRUE(got.empty());
  router.DeliverPending();
  EXPECT_EQ(got, std::vector<std::string>{R"(ELApplicationStateChanged {"state":"foreground"})"});

  // Every class counts as present until a test removes it, so nothing has to be registered first.
  EXPECT_TRUE(host.HasClass("com.test.Anything"));
  host.RemoveClass("com.test.Anything");
  EXPECT_FALSE(host.HasClass("com.test.Anything"));
}

}  // namespace
}  // namespace host

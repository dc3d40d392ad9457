// The publisher SDK's client, front and controller: each operation's host
// call and its answer, the defaults without a client, and the host's answers
// coming back as events with the right sender.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "host/desktop_host.h"
#include "host/host_classes.h"
#include "host/host_test_support.h"
#include "host/recording_host.h"
#include "services/sdk_proxy.h"
#include "services/sdk_proxy_controller.h"

namespace nonogram {
namespace {

namespace names = host::names;
using host::HostValue;

// Checks the SDK proxy against a recording host, so an operation is judged by the call it leaves
// there and by what the proxy makes of a scripted answer. Calls go from the front through a shared
// client to the host. Answers return as values, or through a listener that the tests fire by hand,
// and an event then passes from client to front to controller, each re-raising it with itself as
// sender. The controller tests add a scene and run whole frames before they look at the result.
class SdkProxyTest : public ::testing::Test {
 protected:
  std::shared_ptr<SdkProxyClient> MakeClient() {
    // The quit callback only counts, and it captures the fixture, so a listener that may still
    // quit must not be called after the test ends.
    return std::make_shared<SdkProxyClient>(recorder, [this] { ++quits; });
  }
  // The arguments (readable form) of the only call of `method`.
  std::vector<std::string> OnlyCall(const char* method) {
    auto calls = recorder.CallsTo(names::kSdkProxy, method);
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A wrong count is
    // recorded and the function still has to return something.
    EXPECT_EQ(calls.size(), 1u) << recorder.Transcript();
    // Without a call the placeholder makes the caller's comparison fail readably instead of
    // indexing an empty vector.
    return calls.empty() ? std::vector<std::string>{"<no call>"} : calls[0].arg_texts;
  }
  host::RecordingHost recorder;
  int quits = 0;
};

TEST_F(SdkProxyTest, EachOperationCallsItsHostMethodWithItsArgumentsInOrder) {
  SdkProxy proxy(MakeClient());
  struct Case {
    const char* method;
    std::function<void()> call;
    std::vector<std::string> args;
  } cases[] = {
      {names::kInit, [&] { proxy.Init(); }, {"<none>"}},
      {names::kGetConfig, [&] { proxy.GetConfig(); }, {}},
      {names::kGetChannel, [&] { proxy.GetChannel(); }, {}},
      {names::kOpenTerms, [&] { proxy.OpenTerms(); }, {"<none>"}},
      {names::kOpenPrivacy, [&] { proxy.OpenPrivacy(); }, {"<none>"}},
      {names::kGetAppInfo, [&] { proxy.GetAppInfo("help", "x"); }, {".", "help"}},
      {names::kOnMoreGame, [&] { proxy.OnMoreGames(); }, {"<none>"}},
      {names::kGetAppName, [&] { proxy.GetAppName(); }, {}},
      {names::kGetPackageName, [&] { proxy.GetPackageName(); }, {}},
      {names::kGetAppVersionName, [&] { proxy.GetVersionName(); }, {}},
      {names::kGetAppVersionCode, [&] { proxy.GetVersionCode(); }, {}},
      {names::kLogEvent, [&] { proxy.LogEvent("level \"1\"", R"({"a":"b"})"); }, {"level \"1\"", R"({"a":"b"})"}},
      {names::kShowToast, [&] { proxy.ShowToast("Saved", 1); }, {"<none>", "Saved", "1"}},
      {"showFloatAd", [&] { proxy.ShowFloatAd(6); }, {"<none>", "6"}},
      {"hideFloatAd", [&] { proxy.HideFloatAd(); }, {"<none>"}},
      {names::kIsStartFromGameCenter, [&] { proxy.IsStartFromGameCenter(); }, {}},
      {names::kStartFromGameCenter, [&] { proxy.StartFromGameCenter(); }, {"<none>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // Each case starts from an empty record, otherwise the total below would include the calls of
    // earlier cases.
    recorder.ClearCalls();
    c.call();
    // OnlyCall looks at one method name; the total also catches an operation that makes a second,
    // different host call.
    EXPECT_EQ(recorder.calls().size(), 1u) << recorder.Transcript();
    EXPECT_EQ(OnlyCall(c.method), c.args);
  }
  recorder.ClearCalls();
  proxy.SetFloatAdPosition(1);
  EXPECT_EQ(OnlyCall("showFloatAd"), (std::vector<std::string>{"<none>", "1"})) << "moving is showing again";
}

TEST_F(SdkProxyTest, AnswersComeBackFromTheHost) {
  recorder.Answer(names::kSdkProxy, names::kGetAppName, HostValue::Text("Gridbloom"));
  recorder.Answer(names::kSdkProxy, names::kGetChannel, HostValue::Text("cy1"));
  recorder.Answer(names::kSdkProxy, names::kGetPackageName, HostValue::Text("app.gridbloom"));
  recorder.Answer(names::kSdkProxy, names::kGetAppVersionName, HostValue::Text("2.3.4"));
  recorder.Answer(names::kSdkProxy, names::kGetConfig, HostValue::Json(R"({"pack":12})"));
  recorder.Answer(names::kSdkProxy, names::kIsStartFromGameCenter, HostValue::Boolean(true));
  // A computed answer, so that one method can give three outcomes by key: a text, an empty text
  // and no value at all.
  recorder.Answer(names::kSdkProxy, names::kGetAppInfo, [](const std::vector<HostValue>& args) {
    // The key is the second argument, after the one shown as "." in the call table. at() throws if
    // the proxy sends fewer.
    const std::string key = args.at(1).AsText();
    if (key == "help") return HostValue::Text("true");
    if (key == "more") return HostValue::Text("");
    return HostValue();
  });
  SdkProxy proxy(MakeClient());
  EXPECT_EQ(proxy.GetAppName(), "Gridbloom");
  EXPECT_EQ(proxy.GetChannel(), "cy1");
  EXPECT_EQ(proxy.GetPackageName(), "app.gridbloom");
  EXPECT_EQ(proxy.GetVersionName(), "2.3.4");
  EXPECT_EQ(proxy.GetConfig(), R"({"pack":12})");
  EXPECT_TRUE(proxy.IsStartFromGameCenter());
  EXPECT_EQ(proxy.GetAppInfo("help"), "true");
  EXPECT_EQ(proxy.GetAppInfo("more", "fallback"), "fallback") << "an empty answer gives the default";
  EXPECT_EQ(proxy.GetAppInfo("lang", "en"), "en") << "no answer gives the default";
  EXPECT_EQ(proxy.GetAppInfo("lang"), "");
}

TEST_F(SdkProxyTest, AHostWithoutTheConfigurationCallGivesAnEmptyObject) {
  SdkProxy proxy(MakeClient());
  // Nothing is scripted yet, so the empty object is supplied on the proxy's side. The empty text
  // scripted next must come through unchanged.
  EXPECT_EQ(proxy.GetConfig(), "{}");
  recorder.Answer(names::kSdkProxy, names::kGetConfig, HostValue::Text(""));
  EXPECT_EQ(proxy.GetConfig(), "") << "an empty text is the host's answer, not a failure";
}

TEST_F(SdkProxyTest, VersionCodeIsTheWholeTextAsADecimalIntegerOrZero) {
  // The answer must be a decimal integer from first to last character and fit an int, otherwise
  // the code is 0. "42b" is not cut to 42, " 42" is not trimmed, and 99999999999, beyond
  // 2147483647, is not clamped. A result of 0 can therefore mean a real "0" or an unreadable
  // answer.
  struct Case {
    HostValue answer;
    int code;
  } cases[] = {
      {HostValue::Text("42"), 42},
      {HostValue::Text("0"), 0},
      {HostValue::Text("-3"), -3},
      {HostValue::Integer(17), 17},
      {HostValue::Text(""), 0},
      {HostValue(), 0},
      {HostValue::Text("42b"), 0},
      {HostValue::Text(" 42"), 0},
      {HostValue::Text("4.2"), 0},
      {HostValue::Text("99999999999"), 0},
      {HostValue::Text("0x10"), 0},
  };
  SdkProxy proxy(MakeClient());
  for (const Case& c : cases) {
    // One proxy serves all the cases, so this also holds that the version code is asked for each
    // time and not kept from the first answer.
    recorder.Answer(names::kSdkProxy, names::kGetAppVersionCode, c.answer);
    EXPECT_EQ(proxy.GetVersionCode(), c.code) << c.answer.Describe();
  }
}

TEST_F(SdkProxyTest, WithoutAClientEveryCallAnswersItsDefault) {
  SdkProxy proxy;
  EXPECT_FALSE(proxy.has_client());
  int events = 0;
  proxy.OnExitConfirm.AddListener([&](const void*) { ++events; });
  proxy.Init();
  proxy.Exit();
  proxy.OpenTerms();
  proxy.OpenPrivacy();
  proxy.OnMoreGames();
  proxy.LogEvent("a", "{}");
  proxy.ShowToast("t", 0);
  proxy.SetFloatAdPosition(1);
  proxy.ShowFloatAd(1);
  proxy.HideFloatAd();
  proxy.StartFromGameCenter();
  // Empty text here, unlike the "{}" that a client gives when its host has no answer.
  EXPECT_EQ(proxy.GetConfig(), "");
  EXPECT_EQ(proxy.GetChannel(), "");
  EXPECT_EQ(proxy.GetAppName(), "");
  EXPECT_EQ(proxy.GetPackageName(), "");
  EXPECT_EQ(proxy.GetVersionName(), "");
  EXPECT_EQ(proxy.GetVersionCode(), 0);
  EXPECT_EQ(proxy.GetAppInfo("help", "dflt"), "dflt");
  EXPECT_EQ(proxy.GetAppInfo("help"), "");
  EXPECT_FALSE(proxy.IsStartFromGameCenter());
  EXPECT_EQ(events, 0);
}

TEST_F(SdkProxyTest, TheExitDialogsAnswersAreReRaisedWithTheProxyAsSender) {
  auto client = MakeClient();
  SdkProxy proxy(client);
  std::vector<std::pair<std::string, const void*>> seen;
  proxy.OnExitConfirm.AddListener([&](const void* s) { seen.emplace_back("confirm", s); });
  proxy.OnExitCancel.AddListener([&](const void* s) { seen.emplace_back("cancel", s); });
  // Added after the front subscribed in its constructor, which is why "confirm" is expected before
  // "client confirm" below.
  client->OnExitConfirm().AddListener([&](const void* s) { seen.emplace_back("client confirm", s); });

  proxy.Exit();
  // Exit only hands the host a listener. No event is raised until the host calls it, which the
  // test does next.
  auto listener = recorder.LastListener(names::kSdkProxy, names::kOnExit);
  ASSERT_TRUE(listener);
  EXPECT_EQ(listener->InterfaceName(), names::kOnExitListener);
  listener->OnHostCall(names::kOnExitCancel, {});
  listener->OnHostCall(names::kOnExitConfirm, {});
  // A name the listener does not know must raise nothing, so the count below stays at three.
  listener->OnHostCall("onSomethingElse", {});

  ASSERT_EQ(seen.size(), 3u);
  // The cast gives the expected pair the same type as the stored one, whose second member is a
  // const void pointer.
  EXPECT_EQ(seen[0], std::make_pair(std::string("cancel"), static_cast<const void*>(&proxy)));
  EXPECT_EQ(seen[1].first, "confirm");
  EXPECT_EQ(seen[1].second, &proxy);
  EXPECT_EQ(seen[2].first, "client confirm");
  EXPECT_EQ(seen[2].second, client.get());
  // While the client lives, a confirmation is only an event; the quit callback is left for the
  // case where no client remains.
  EXPECT_EQ(quits, 0);
}

TEST_F(SdkProxyTest, AConfirmationThatArrivesAfterTheClientIsGoneQuitsAndACancelDoesNothing) {
  std::shared_ptr<host::HostListener> listener;
  {
    // The proxy is the only owner of this client, so both end with the block. The listener must
    // not keep the client alive, or the confirmation below would raise an event instead of
    // quitting.
    SdkProxy proxy(MakeClient());
    proxy.Exit();
    listener = recorder.LastListener(names::kSdkProxy, names::kOnExit);
  }
  ASSERT_TRUE(listener);
  // The cancel comes first, so the zero count belongs to it alone.
  listener->OnHostCall(names::kOnExitCancel, {});
  EXPECT_EQ(quits, 0);
  listener->OnHostCall(names::kOnExitConfirm, {});
  EXPECT_EQ(quits, 1);
}

TEST_F(SdkProxyTest, InitSuccessIsReRaisedAndAnInitFailureIsIgnored) {
  auto client = MakeClient();
  SdkProxy proxy(client);
  std::vector<const void*> senders;
  proxy.OnInitSuccess.AddListener([&](const void* s) { senders.push_back(s); });
  auto listener = client->MakeInitListener();
  EXPECT_EQ(listener->InterfaceName(), names::kOnInitListener);
  // The failure is sent before the success, while the list is still empty, so an event raised by
  // it could not be mistaken for the later one.
  listener->OnHostCall(names::kOnInitFailure, {HostValue::Integer(3), HostValue::Text("no network")});
  EXPECT_TRUE(senders.empty());
  listener->OnHostCall(names::kOnInitSuccess, {});
  EXPECT_EQ(senders, std::vector<const void*>{&proxy});
}

TEST_F(SdkProxyTest, AFrontThatGoesAwayStopsListeningToASharedClient) {
  auto client = MakeClient();
  int raised = 0;
  {
    SdkProxy first(client);
    first.OnInitSuccess.AddListener([&](const void*) { ++raised; });
  }
  SdkProxy second(client);
  client->MakeInitListener()->OnHostCall(names::kOnInitSuccess, {});
  EXPECT_EQ(raised, 0);
  // The one subscription left is that of the second front, so the first removed its own and did
  // not merely fall silent.
  EXPECT_EQ(client->OnInitSuccess().size(), 1u);
}

TEST_F(SdkProxyTest, TheDesktopHostAnswersAppNameAndAppInfoFromItsConfiguration) {
  host::testing::TempDir folder;
  host::DesktopHostConfig config;
  config.product_name = "Gridbloom";
  config.app_info = {{"help", "true"}, {"privacy", ""}};
  host::DesktopHost desktop(config, folder.path());
  SdkProxy proxy(VeltoClientFactory(desktop).SdkProxy());
  EXPECT_EQ(proxy.GetAppName(), "Gridbloom");
  EXPECT_EQ(proxy.GetAppInfo("help"), "true");
  // A key configured with an empty text gives the default, just as an unknown key does.
  EXPECT_EQ(proxy.GetAppInfo("privacy", "false"), "false");
  EXPECT_EQ(proxy.GetAppInfo("unknown", "d"), "d");
  // The configuration above names no version, and 1 instead of 0 shows that the host gave a
  // readable answer.
  EXPECT_EQ(proxy.GetVersionCode(), 1);
}

// ---- The controller -------------------------------------------------------

class SdkProxyControllerTest : public SdkProxyTest {
 protected:
  SdkProxyControllerTest() : proxy(MakeClient()) {}
  // One whole frame, with starts before updates. Tests run it after making or destroying objects
  // and before checking what became of them.
  void Frame() {
    scene.RunStarts();
    scene.RunUpdates();
    scene.RunEndOfFrame();
  }
  // Members are destroyed in reverse order, so the scene and its controllers go before the clock
  // and the proxy they were given. The recorder lies in the base class and outlives all three.
  SdkProxy proxy;
  engine::Clock clock;
  engine::Scene scene{clock};
};

TEST_F(SdkProxyControllerTest, TheFirstControllerIsTheInstanceAndASecondRemovesItsObject) {
  auto* first = scene.CreateObject("SdkProxyController")->AddComponent<SdkProxyController>(proxy);
  engine::SceneObject* second_object = scene.CreateObject("SdkProxyController copy");
  auto* second = second_object->AddComponent<SdkProxyController>(proxy);
  Frame();
  EXPECT_EQ(SdkProxyController::Instance(), first);
  // The second controller is compared by address only and not dereferenced, since its object has
  // been removed by now.
  EXPECT_NE(SdkProxyController::Instance(), second);
  EXPECT_EQ(scene.FindObject("SdkProxyController copy"), nullptr);
  EXPECT_TRUE(first->IsStart());
  EXPECT_TRUE(first->IsInitialized());

  // Destroying the instance must also clear the static pointer, or Instance() would go on
  // returning a dead controller.
  scene.Destroy(&first->object());
  Frame();
  EXPECT_EQ(SdkProxyController::Instance(), nullptr);
}

TEST_F(SdkProxyControllerTest, PassesAppInformationThroughAndReRaisesInitSuccessOnce) {
  recorder.Answer(names::kSdkProxy, names::kGetAppName, HostValue::Text("Gridbloom"));
  recorder.Answer(names::kSdkProxy, names::kGetAppInfo, HostValue::Text("y"));
  auto* controller = scene.CreateObject("SdkProxyController")->AddComponent<SdkProxyController>(proxy);
  // This frame initializes the controller, which makes the Initialize call below the second one.
  Frame();
  EXPECT_EQ(controller->GetAppName(), "Gridbloom");
  EXPECT_EQ(controller->GetAppInfo("demo"), "y");

  std::vector<const void*> senders;
  controller->OnInitSuccess.AddListener([&](const void* s) { senders.push_back(s); });
  controller->Initialize();  // a second call subscribes nothing more
  // Raised directly on the proxy, without the host. A double subscription would put two entries in
  // the list, and a forwarded sender would show the proxy instead of the controller.
  proxy.OnInitSuccess.Invoke(&proxy);
  EXPECT_EQ(senders, std::vector<const void*>{controller});
  scene.Destroy(&controller->object());
  Frame();
  proxy.OnInitSuccess.Invoke(&proxy);
  EXPECT_EQ(senders.size(), 1u) << "a destroyed controller no longer listens";
}

}  // namespace
}  // namespace nonogram

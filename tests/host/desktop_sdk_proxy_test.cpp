// The desktop host's publisher SDK, activity and game-utility calls, its
// links, its presenter and its dispatch of unknown calls.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <nlohmann/json.hpp>

#include "desktop_host_fixture.h"

namespace host {
namespace {

using testing::DesktopHostFixture;

// Drives the desktop host through the class and method names the game uses and checks what comes
// out at its edges: launched command lines, presenter requests, listener calls, returned values
// and log lines. The fixture's launcher only records, so opening a page shows up in `launched`. A
// test sets up `config` first, then calls MakeHost(), then attaches a presenter if it needs one.
// The address check, the process launcher and the configuration parser are also tested directly,
// without a host.
class DesktopHostTest : public ::testing::Test, public DesktopHostFixture {};

// A presenter that records and lets the test answer the exit dialog.
class FakeUi : public DesktopHostPresenter {
 public:
  // Cuts the length to three characters: 3.5 becomes "3.500000" and then "3.5". That is enough for
  // lengths below ten seconds.
  void ShowToast(const std::string& text, double seconds) override {
    toasts.push_back(text + "@" + std::to_string(seconds).substr(0, 3));
  }
  // Keeps the callback instead of running it, so the test decides when the player answers. A
  // second dialog replaces the first callback.
  void ShowExitDialog(std::function<void(bool)> answer) override { pending = std::move(answer); }
  std::vector<std::string> toasts;
  std::function<void(bool)> pending;
};

// A listener that writes down which methods the host called.
std::shared_ptr<CallbackListener> Recorder(std::vector<std::string>& calls) {
  // Holds `calls` by reference, so the vector has to outlive the listener. Arguments are dropped;
  // only the method names and their order count.
  return std::make_shared<CallbackListener>(names::kOnExitListener,
                                            [&calls](const std::string& m, const std::vector<HostValue>&) {
                                              calls.push_back(m);
                                            });
}

// The scheme is matched without regard to case, and a web address needs the two slashes:
// "https:example.com" is refused. "mailto:" needs something after the colon, and a space or line
// break refuses the whole text.
TEST(UrlCheckTest, OpensOnlyWebAndMailAddresses) {
  struct Case {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://gridbloom.example/terms", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/A?b=c&d=e", true},
      {"mailto:support@gridbloom.example", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"https:", false},
      {"https:example.com", false},
      {"mailto:", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--version", false},
      {"https://example.com/$(reboot)`id`;x", true},  // harmless: never seen by a shell
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST(SpawnDetachedTest, PassesEachArgumentAsItIsWithoutAShell) {
  testing::TempDir dir;
  // A shell would cut this name at the semicolon and run the rest. Passed as one argument it stays
  // whole, and touch creates a file with exactly this name.
  const auto odd = dir.path() / "a;touch b $(touch c)";
  // Stops the test if nothing was started, since the loop below would then poll for its full 500 x
  // 10 ms, about five seconds, for nothing.
  ASSERT_TRUE(SpawnDetached({"touch", odd.string()}));
  // The child runs on its own; give it a generous moment to finish.
  for (int i = 0; i < 500 && !std::filesystem::exists(odd); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(odd));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "b"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "c"));

  testing::LogCapture log;
  // A program that cannot be found has to come back as false to the caller, with one warning
  // naming it, even though a started child runs on its own.
  EXPECT_FALSE(SpawnDetached({"no-such-program-for-host-tests"}));
  EXPECT_EQ(log.Warnings("no-such-program-for-host-tests"), 1);
}

TEST_F(DesktopHostTest, PagesOpenTheConfiguredAddressAsOneArgvEntry) {
  MakeHost();
  // The page calls get a none value in the activity's place and must open their page all the same.
  const HostValue activity;
  Call(names::kSdkProxy, names::kOpenTerms, {activity});
  Call(names::kSdkProxy, names::kOpenPrivacy, {activity});
  Call(names::kSdkProxy, names::kOnMoreGame, {activity});
  Call(names::kHostActivity, names::kActivityOpenHelp);
  Call(names::kHostActivity, names::kActivityOpenTerms);
  Call(names::kGameUtils, names::kOpenZendesk);
  using Argv = std::vector<std::string>;
  // Comparing the whole list checks order and number too: six calls, six launches. Both routes to
  // the terms give the same address, and the support address, stored bare in the configuration,
  // gets "mailto:" put in front.
  EXPECT_EQ(launched, (std::vector<Argv>{
                          {"xdg-open", "https://gridbloom.example/terms"},
                          {"xdg-open", "https://gridbloom.example/privacy"},
                          {"xdg-open", "https://gridbloom.example/games"},
                          {"xdg-open", "https://gridbloom.example/help"},
                          {"xdg-open", "https://gridbloom.example/terms"},
                          {"xdg-open", "mailto:support@gridbloom.example"},
                      }));
}

TEST_F(DesktopHostTest, NonWebAddressesAndMissingOnesAreRefusedWithoutLaunching) {
  testing::LogCapture log;
  config.terms_url = "file:///etc/passwd";
  // Begins like a web address, but the space refuses all of it; the part before the space must not
  // be opened either.
  config.privacy_url = "https://x.example/a b; rm -rf ~";
  config.help_url = "";
  config.support_email = "";
  MakeHost();
  Call(names::kSdkProxy, names::kOpenTerms, {HostValue()});
  Call(names::kSdkProxy, names::kOpenPrivacy, {HostValue()});
  Call(names::kHostActivity, names::kActivityOpenHelp);
  Call(names::kGameUtils, names::kOpenZendesk);
  EXPECT_TRUE(launched.empty());
  // A refused address is quoted in its warning. An empty one has nothing to quote, so the next two
  // warnings are found by the name of what is missing.
  EXPECT_EQ(log.Warnings("file:///etc/passwd"), 1);
  EXPECT_EQ(log.Warnings("help"), 1);
  EXPECT_EQ(log.Warnings("support"), 1);
}

TEST_F(DesktopHostTest, AnswersAppInformationAndConfigurationFromItsFile) {
  MakeHost();
  EXPECT_EQ(Call(names::kSdkProxy, names::kGetAppName), HostValue::Text("Gridbloom"));
  EXPECT_EQ(Call(names::kSdkProxy, names::kGetChannel), HostValue::Text("desktop"));
  EXPECT_EQ(Call(names::kSdkProxy, names::kGetPackageName), HostValue::Text("app.gridbloom.test"));
  EXPECT_EQ(Call(names::kSdkProxy, names::kGetAppVersionName), HostValue::Text("2.3.4"));
  // The configuration holds the number 42, but the answer is text. Values of different kinds never
  // compare equal, so an integer answer would fail here.
  EXPECT_EQ(Call(names::kSdkProxy, names::kGetAppVersionCode), HostValue::Text("42"));
  EXPECT_EQ(Call(names::kSdkProxy, names::kGetConfig), HostValue::Json(R"({"pack":12})"));
  const HostValue dot = HostValue::Text(".");
  EXPECT_EQ(Call(names::kSdkProxy, names::kGetAppInfo, {dot, HostValue::Text("help")}), HostValue::Text("true"));
  // A key that is present with an empty value answers an empty text, while the absent key "demo"
  // on the next line answers none. Callers can tell the two apart.
  EXPECT_EQ(Call(names::kSdkProxy, names::kGetAppInfo, {dot, HostValue::Text("more")}), HostValue::Text(""));
  EXPECT_TRUE(Call(names::kSdkProxy, names::kGetAppInfo, {dot, HostValue::Text("demo")}).is_none());
  EXPECT_EQ(Call(names::kSdkProxy, names::kIsStartFromGameCenter), HostValue::Boolean(false));
}

TEST_F(DesktopHostTest, ExitDialogAsksThePresenterAndAnswersTheListener) {
  std::vector<std::string> answers;
  FakeUi ui;
  // The host gets a plain pointer, so `ui` has to stay alive for as long as the host may ask it
  // for anything.
  MakeHost().SetUi(&ui);
  Call(names::kSdkProxy, names::kOnExit, {HostValue(), HostValue::Listener(Recorder(answers))});
  ASSERT_TRUE(ui.pending);
  EXPECT_TRUE(answers.empty()) << "the answer waits for the player";
  // False means the player stays and gives "onExitCancel"; true gives "onExitConfirm". Each
  // request brings its own listener, and both write to the same list, which therefore shows the
  // order of the answers.
  ui.pending(false);
  Call(names::kSdkProxy, names::kOnExit, {HostValue(), HostValue::Listener(Recorder(answers))});
  ui.pending(true);
  EXPECT_EQ(answers, (std::vector<std::string>{"onExitCancel", "onExitConfirm"}));
}

TEST_F(DesktopHostTest, AnExitTheGameAlreadyConfirmedIsNotAskedAgainUnlessTheConfigurationKeepsTheDialog) {
  struct Case {
    bool game_confirms, exit_dialog, dialog_shown;
  } cases[] = {
      {true, false, false},  // the game's quit popup said yes: the window closes at once
      {true, true, true},    // the host's own dialog kept for trying it out
      {false, false, true},  // nobody asked the player yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "game confirms " << c.game_confirms << ", exit_dialog " << c.exit_dialog);
    std::vector<std::string> answers;
    FakeUi ui;
    // The configuration is handed over when the host is built, while the game's confirmation is
    // set on the finished host. Each row therefore needs a new host, and this line has to come
    // before MakeHost().
    config.exit_dialog = c.exit_dialog;
    DesktopHost& h = MakeHost();
    h.SetUi(&ui);
    h.SetGameConfirmsExit(c.game_confirms);
    Call(names::kSdkProxy, names::kOnExit, {HostValue(), HostValue::Listener(Recorder(answers))});
    // An empty std::function converts to false, so `pending` tells whether the dialog was asked
    // for.
    EXPECT_EQ(static_cast<bool>(ui.pending), c.dialog_shown);
    // With a dialog nobody has answered yet, so the list must still be empty. Without one the
    // confirmation has to arrive before the call returns.
    EXPECT_EQ(answers, c.dialog_shown ? std::vector<std::string>{} : std::vector<std::string>{"onExitConfirm"});
  }
}

TEST_F(DesktopHostTest, WithoutAPresenterTheExitIsConfirmedAndToastsAreOnlyLogged) {
  testing::LogCapture log;
  std::vector<std::string> answers;
  MakeHost();
  Call(names::kSdkProxy, names::kOnExit, {HostValue(), HostValue::Listener(Recorder(answers))});
  // With no presenter there is nobody to ask, so the listener hears its confirmation within the
  // call and the game is not left waiting.
  EXPECT_EQ(answers, std::vector<std::string>{"onExitConfirm"});
  Call(names::kSdkProxy, names::kShowToast, {HostValue(), HostValue::Text("toast text"), HostValue::Integer(0)});
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "toast text"), 1);
}

TEST_F(DesktopHostTest, ToastsGoToThePresenterWithTheirLength) {
  FakeUi ui;
  MakeHost().SetUi(&ui);
  // The last argument chooses the length: 0 gives 2.0 seconds and 1 gives 3.5.
  Call(names::kSdkProxy, names::kShowToast, {HostValue(), HostValue::Text("short one"), HostValue::Integer(0)});
  Call(names::kSdkProxy, names::kShowToast, {HostValue(), HostValue::Text("long one"), HostValue::Integer(1)});
  EXPECT_EQ(ui.toasts, (std::vector<std::string>{"short one@2.0", "long one@3.5"}));
}

TEST_F(DesktopHostTest, DarkThemeAndSafeArea) {
  MakeHost();
  EXPECT_TRUE(Call(names::kGameUtils, names::kGetSafeArea).is_none()) << "no provider yet";
  // The values are rounded, not cut: 44.4 becomes 44 and 1189.6 becomes 1190, where cutting would
  // give 1189.
  host->SetSafeAreaProvider([] { return engine::Rect{0, 44.4f, 720, 1189.6f}; });
  HostValue area = Call(names::kGameUtils, names::kGetSafeArea);
  EXPECT_EQ(area.kind(), HostValueKind::Json);
  // Both sides are parsed, so the order of members and the spacing of the text do not matter.
  EXPECT_EQ(nlohmann::json::parse(area.AsText()),
            nlohmann::json::parse(R"({"x":0,"y":44,"width":720,"height":1190})"));

  Call(names::kGameUtils, names::kSetDarkTheme, {HostValue::Integer(1)});
  EXPECT_TRUE(host->dark_theme());
  Call(names::kGameUtils, names::kSetDarkTheme, {HostValue::Integer(0)});
  EXPECT_FALSE(host->dark_theme());
}

TEST_F(DesktopHostTest, UnknownClassesAndMethodsAnswerNoneAndAreReportedOncePerPair) {
  testing::LogCapture log;
  MakeHost();
  EXPECT_TRUE(host->HasClass(names::kSdkProxy));
  EXPECT_FALSE(host->HasClass("com.nobody.Missing"));
  // The argument changes with each round, yet one warning is expected: class and method alone
  // decide what counts as already reported. "hideNativeAd" below is a new pair on a known class
  // and gets its own warning.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Call("com.nobody.Missing", "Anything", {HostValue::Integer(i)}).is_none());
    EXPECT_TRUE(Call(names::kSdkProxy, "loadNativeAd").is_none());
  }
  Call(names::kSdkProxy, "hideNativeAd");
  EXPECT_EQ(log.Warnings("com.nobody.Missing.Anything"), 1);
  EXPECT_EQ(log.Warnings("loadNativeAd"), 1);
  EXPECT_EQ(log.Warnings("hideNativeAd"), 1);
}

TEST_F(DesktopHostTest, AddedHandlersExtendAClassWithoutReplacingIt) {
  struct Ads : HostClassHandler {
    Ads() {
      Define("isNativeAdLoaded", [](const std::vector<HostValue>&) { return HostValue::Boolean(true); });
      Define("getAppName", [](const std::vector<HostValue>&) { return HostValue::Text("shadowed"); });
    }
  };
  // The host takes ownership of the handler. For a class it already serves, the added handler is
  // reached for methods the host does not define itself.
  MakeHost().AddHandler(names::kSdkProxy, std::make_unique<Ads>());
  EXPECT_EQ(Call(names::kSdkProxy, "isNativeAdLoaded", {HostValue()}), HostValue::Boolean(true));
  // The host's own answer comes first, so "shadowed" must never be seen.
  EXPECT_EQ(Call(names::kSdkProxy, names::kGetAppName), HostValue::Text("Gridbloom"));
}

TEST(DesktopHostConfigTest, TheShippedFileLoadsAndItsLinksCanBeOpened) {
  // The variable names the asset folder if it is set. Otherwise the path is worked out from this
  // source file, two folders up from tests/host; if the compiler was given a relative path, that
  // works only from the folder it ran in.
  const char* env = std::getenv("NONOGRAM_ASSETS");
  std::filesystem::path assets =
      env ? std::filesystem::path(env) : std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "assets";
  std::string error;
  auto config = LoadDesktopHostConfig(assets / "host" / "desktop_host.json", &error);
  // Has to stop the test on failure, because the lines below dereference `config`.
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->product_name, "Gridbloom");
  EXPECT_EQ(config->channel, "desktop");
  // The support address is stored without a scheme, so "mailto:" is added here before it can pass
  // the address check.
  for (const std::string& url : {config->terms_url, config->privacy_url, config->help_url, config->more_games_url,
                                 "mailto:" + config->support_email})
    EXPECT_TRUE(IsOpenableUrl(url)) << url;
  EXPECT_TRUE(nlohmann::json::parse(config->sdk_config_json).is_object());
  EXPECT_EQ(config->app_info.at("help"), "true");
  EXPECT_FALSE(config->exit_dialog) << "the game's own quit question is the only one";
}

TEST(DesktopHostConfigTest, ReadsTextAndRefusesWrongShapes) {
  std::string error;
  // Mixes cases that must load: the unknown member is ignored, the number 5 under app_info turns
  // into text, and the absent channel falls back to its default.
  auto ok = ParseDesktopHostConfig(
      R"({"product_name":"P","exit_dialog":true,"ab_cursor":"on","app_info":{"n":5,"s":"x"},"sdk_config":{"pack":3},"unknown":1})",
      &error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->product_name, "P");
  EXPECT_TRUE(ok->exit_dialog);
  EXPECT_EQ(ok->ab_cursor, "on");
  EXPECT_EQ(ok->channel, "desktop") << "missing members keep their defaults";
  EXPECT_EQ(ok->app_info.at("n"), "5") << "app information is answered as text";
  // The nested object is kept as compact JSON text, compared here character by character.
  EXPECT_EQ(ok->sdk_config_json, R"({"pack":3})");

  for (const char* bad : {"", "[1]", "{", R"({"version_code":"one"})", R"({"links":"https://a"})",
                          R"({"links":{"terms":7}})", R"({"sdk_config":[]})", R"({"exit_dialog":"yes"})"}) {
    // Cleared for each row, so a message left by the row before cannot satisfy the check that this
    // one reported something.
    error.clear();
    EXPECT_FALSE(ParseDesktopHostConfig(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_FALSE(LoadDesktopHostConfig("/nonexistent/desktop_host.json", &error));
}

}  // namespace
}  // namespace host

// The back key's second-press rule on a virtual clock, and where toasts go:
// the publisher SDK when the game has one, else the game's own overlay.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "localization/l10n_test_support.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "localization/localization_setup.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "host/host_classes.h"
#include "host/recording_host.h"
#include "services/sdk_proxy.h"
#include "services/sdk_proxy_controller.h"
#include "ui/android_back_button_handler.h"
#include "ui/toast.h"

namespace nonogram::testing {
namespace {

using Strings = std::vector<std::string>;

// Shared fixture for the back key and toast tests. Time moves only through Advance, so the outcome
// does not depend on how fast the machine runs. Members are destroyed in reverse order: first the
// runtime with its scene, then the proxy, then the host that recorded the calls.
class BackKeyTest : public ::testing::Test {
 protected:
  // This body runs before any member is destroyed, so the static overlay pointer is cleared while
  // the scene owning the overlay still exists, and the next test starts without one.
  ~BackKeyTest() override { Toast::SetOverlay(nullptr); }

  // Frames of half a second keep the clock's sums exact.
  void Advance(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole frame: 2.5 s gives 5 frames and 0 s
    // gives none. Durations should be multiples of 0.5, as others get rounded.
    for (int i = 0; i < static_cast<int>(seconds * 2 + 0.5); ++i) rt.Frame(0.5);
  }
  // A handler whose exit requests and toasts are written into `seen`.
  AndroidBackButtonHandler* MakeRecordingHandler(Strings* seen) {
    // Both hooks keep the bare `seen` pointer, so the list must live for as long as the handler
    // can still act on a release.
    auto* handler = rt.scene().CreateObject("Back Key")->AddComponent<AndroidBackButtonHandler>();
    handler->requestExit = [seen] { seen->push_back("exit"); };
    handler->showToast = [seen](const std::string& text) { seen->push_back("toast " + text); };
    return handler;
  }
  // The publisher SDK over the recording host, as the game sets it up.
  void AddSdk() {
    // The controller takes the proxy by reference, so the proxy has to exist first. Tests run at
    // least one frame after this call before they rely on the controller.
    proxy = std::make_unique<SdkProxy>(VeltoClientFactory(host).SdkProxy());
    rt.scene().CreateObject("SdkProxy")->AddComponent<SdkProxyController>(*proxy);
  }

  // The proxy outlives the scene whose controller listens to it.
  host::RecordingHost host;
  std::unique_ptr<SdkProxy> proxy;
  engine::Runtime rt{engine::DeviceInfo{}, nullptr};
};

// The window is counted from the last toast, not from the last release, and its end is exclusive.
// An exit request neither closes nor extends it.
TEST_F(BackKeyTest, SecondReleaseWithinThreeSecondsOfTheToastAsksToExit) {
  struct Case {
    const char* what;
    std::vector<double> gaps;  // seconds between releases
    Strings seen;
  };
  const std::string toast = "toast Press back again to exit";
  // In the last case the releases are handled at 0.5, 1.5 and 4.0 s. The third comes 2.5 s after
  // the second but 3.5 s after the toast, so it shows a new toast. With gaps 1.0 and 1.5 the third
  // is handled at 3.0 s, 2.5 s after the toast, and asks to exit again.
  const Case cases[] = {
      {"2.5 s apart", {2.5}, {toast, "exit"}},
      {"3.5 s apart", {3.5}, {toast, toast}},
      {"exactly 3 s is too late", {3.0}, {toast, toast}},
      {"a third release still counts from the toast", {1.0, 1.5}, {toast, "exit", "exit"}},
      {"then the window closes", {1.0, 2.5}, {toast, "exit", toast}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Strings seen;
    AndroidBackButtonHandler* handler = MakeRecordingHandler(&seen);
    handler->OnBackKeyReleased();
    Advance(0.5);
    for (double gap : c.gaps) {
      // Half a second of the gap has already passed in the frame that handled the previous
      // release, so only the rest is added here.
      Advance(gap - 0.5);
      size_t before = seen.size();
      handler->OnBackKeyReleased();
      EXPECT_EQ(seen.size(), before) << "handled in the next frame";
      Advance(0.5);
    }
    EXPECT_EQ(seen, c.seen);
    // The hooks point at this iteration's `seen`, so the handler is removed before that list goes
    // out of scope.
    rt.scene().Destroy(&handler->object());
  }
}

TEST_F(BackKeyTest, WithoutHooksTheToastAndTheExitDialogGoThroughThePublisherSdk) {
  AddSdk();
  auto* handler = rt.scene().CreateObject("Back Key")->AddComponent<AndroidBackButtonHandler>();
  Advance(0.5);
  ASSERT_NE(SdkProxyController::Instance(), nullptr);

  engine::KeyPress back;
  back.key = "Escape";
  // Escape counts as a first release and is reported as consumed, while another key is left for
  // others to handle. The toast itself appears only after the next frame.
  EXPECT_TRUE(handler->HandleKey(back));
  engine::KeyPress other;
  other.key = "Z";
  EXPECT_FALSE(handler->HandleKey(other));
  Advance(0.5);
  EXPECT_TRUE(host.WasCalledWith(host::names::kSdkProxy, host::names::kShowToast,
                                 {"<none>", "Press back again to exit", "0"}))
      << host.Transcript();
  EXPECT_TRUE(host.NeverCalled(host::names::kSdkProxy, host::names::kOnExit));

  // The second release is handled 1.5 s after the toast, well inside the three seconds, so it must
  // reach the exit call.
  Advance(1);
  handler->OnBackKeyReleased();
  Advance(0.5);
  EXPECT_EQ(host.CallCount(host::names::kSdkProxy, host::names::kOnExit), 1u);
  // Still one toast: the release that asks to exit does not show the message again.
  EXPECT_EQ(host.CallCount(host::names::kSdkProxy, host::names::kShowToast), 1u);
}

TEST_F(BackKeyTest, ToastsUseTheGameOverlayOnlyWithoutThePublisherSdk) {
  ToastOverlay* overlay = ToastOverlay::Create(rt.scene(), &rt.ui());
  Toast::SetOverlay(overlay);
  EXPECT_FALSE(overlay->visible());

  Toast::ShowMessage("Reward received");
  EXPECT_EQ(overlay->text(), "Reward received");
  // One second in lies after the 0.2 s fade-in and before the fade-out that starts at 2.2 s, so
  // the alpha must be exactly full.
  Advance(1);
  EXPECT_FLOAT_EQ(overlay->group->alpha(), 1);
  EXPECT_FALSE(overlay->group->blocks_raycasts()) << "taps go through to the screens";
  Advance(1.5);  // 0.2 in, 2 shown, 0.3 out
  EXPECT_FALSE(overlay->visible());

  // A second toast replaces the first and restarts its time.
  Toast::ShowMessage("one");
  // Three seconds pass after "one", more than the 2.5 s a toast lasts, but only 1.5 s after "two".
  // The overlay is still visible only if the second call restarted the timing.
  Advance(1.5);
  Toast::ShowMessage("two");
  Advance(1.5);
  EXPECT_TRUE(overlay->visible());
  EXPECT_EQ(overlay->text(), "two");

  AddSdk();
  // Lets "two" run out and gives the new controller its first frames. The overlay keeps its old
  // text, so finding "two" there afterwards shows that the next message bypassed it.
  Advance(3);
  Toast::ShowMessage("through the host");
  EXPECT_EQ(overlay->text(), "two");
  EXPECT_TRUE(host.WasCalledWith(host::names::kSdkProxy, host::names::kShowToast,
                                 {"<none>", "through the host", "0"}))
      << host.Transcript();

  // Destroying the overlay must also clear the static pointer, or a later toast would write to a
  // dead object.
  rt.scene().DestroyImmediate(&overlay->object());
  EXPECT_EQ(Toast::overlay(), nullptr);
}

TEST(ToastOverlaySize, TurningThePhoneKeepsTheToastsSize) {
  auto pill_pixels = [](engine::Vec2i screen) {
    engine::DeviceInfo device;
    device.pixel_size = screen;
    engine::Runtime rt(device, nullptr);
    ToastOverlay* overlay = ToastOverlay::Create(rt.scene(), &rt.ui());
    overlay->Show("Press back again to exit");
    rt.Frame(0.5);
    auto* canvas = overlay->object().GetComponent<engine::Canvas>();
    // Layout units times the canvas scale give screen pixels, the only measure that can be
    // compared between two orientations.
    return overlay->pill->rect().size() * canvas->scale_factor();
  };
  const engine::Vec2 portrait = pill_pixels({1080, 1920}), landscape = pill_pixels({1920, 1080});
  // Two empty pills would also be equal, so the height is first checked to be real.
  EXPECT_GT(portrait.y, 0);
  EXPECT_FLOAT_EQ(landscape.y, portrait.y);
  EXPECT_FLOAT_EQ(landscape.x, portrait.x);
}

TEST(ToastTexts, TheBackKeysToastSpeaksTheLoadedLanguage) {
  struct Case {
    const char* locale;
    std::string toast;
  } cases[] = {
      {"en", "Press back again to exit"},
      {"zh_CN", "再按一次退出"},
      {"fr_FR", "Appuyez à nouveau sur Retour pour quitter"},
  };
  std::ifstream in(testing_l10n::AssetDir() / "localization" / "localization.csv", std::ios::binary);
  std::stringstream csv;
  csv << in.rdbuf();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    host::RecordingHost host;
    host.Answer(host::names::kGameUtils, host::names::kGetLocale, host::HostValue::Text(c.locale));
    // The handler is never given this object; it finds the text through shared state. That state
    // ends with the localization at the close of each iteration, which the fallback check after
    // the loop depends on.
    auto localization = MakeLocalization(csv.str(), host, [] { return std::string("App"); });
    localization->Init();
    engine::Runtime rt{engine::DeviceInfo{}, nullptr};
    Strings seen;
    auto* handler = rt.scene().CreateObject("Back Key")->AddComponent<AndroidBackButtonHandler>();
    handler->showToast = [&seen](const std::string& text) { seen.push_back(text); };
    handler->OnBackKeyReleased();
    rt.Frame(0.5);
    EXPECT_EQ(seen, Strings{c.toast});
  }
  // No table loaded: English, never the bare key.
  EXPECT_EQ(Toast::Localized(AndroidBackButtonHandler::kToastKey, "fallback"), "fallback");
}

}  // namespace
}  // namespace nonogram::testing

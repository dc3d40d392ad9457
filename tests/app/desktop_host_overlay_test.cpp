// The desktop host's presenter, headless: the exit dialog comes up over the
// game, its buttons and keys answer the host once, it keeps taps from the
// screens below, its texts come from the table when there is one, and
// toasts go away after their time.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <unordered_map>

#include "app/desktop_host_overlay.h"
#include "engine/device/device_info.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font_library.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_receiver.h"
#include "engine/ui/label.h"
#include "host/desktop_host.h"
#include "host/host_classes.h"
#include "host/host_test_support.h"
#include "host/recording_host.h"
#include "localization/localization_manager.h"
#include "localization/localization_provider.h"
#include "localization/lumora_localization.h"
#include "ui/toast.h"

namespace nonogram::app {
namespace {

// The fixture drives the overlay inside a real runtime for an emulated 720x1280 phone, with no
// window. Tests open the dialog or a toast, step frames by hand, tap at screen positions and read
// back the answers and label texts. Nothing advances by itself, so whatever needs time to appear
// or fade needs Run or Frame first.
class DesktopHostOverlayTest : public ::testing::Test {
 protected:
  DesktopHostOverlayTest()
      : runtime(engine::DeviceEmulation{engine::DeviceClass::Phone, false}.Describe({720, 1280}, 160, "en"), &Fonts()) {
    // The overlay builds its objects in the runtime's scene, so the canvases are refreshed and one
    // frame runs before a test looks up positions.
    overlay = DesktopHostOverlay::Create(runtime.scene(), &runtime.ui());
    runtime.RefreshCanvases();
    Frame();
  }

  // One library serves all the tests. The runtime is handed its address, and being static it
  // outlives each fixture.
  static engine::FontLibrary& Fonts() {
    static engine::FontLibrary fonts;
    return fonts;
  }
  void Frame(double dt = 1.0 / 30) { runtime.Frame(dt); }
  // Steps whole frames of 1/30 s: Run(0.3) gives 9 and Run(1.0) gives 30. The small margin keeps
  // rounding in the summed time from adding one frame more.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 30) Frame();
  }
  engine::SceneObject* Find(const std::string& name) { return runtime.scene().FindObject(name); }
  // A press and release at the middle of the named object, as the player taps it.
  void Tap(engine::Vec2 px) {
    runtime.PointerDown(px, 0);
    runtime.PointerUp(px, 0);
    Frame();
  }
  // Gives the centre in screen pixels, the space Tap expects. A missing object fails the test but
  // does not stop it; the caller then gets the zero point.
  engine::Vec2 CentreOf(const std::string& name) {
    engine::SceneObject* o = Find(name);
    EXPECT_TRUE(o) << name;
    return o ? o->rect().LocalToScreen().Apply(o->rect().rect().center()) : engine::Vec2{};
  }
  // False both for an object that does not exist and for one that is inactive or under an inactive
  // parent.
  bool Shown(const std::string& name) {
    engine::SceneObject* o = Find(name);
    return o && o->active_in_hierarchy();
  }
  // The path starts at the dialog's root, as in "Dimmer/Card/Title". A wrong path or an object
  // without a label gives a marker text, so the comparison fails readably instead of dereferencing
  // null.
  std::string TextOf(const std::string& path) const {
    engine::SceneObject* o = overlay->dialog()->Find(path);
    auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
    return label ? label->text() : "<no label>";
  }
  // Opens the dialog and records its answers.
  void Open() {
    // Answers are appended and not cleared here, so a test that opens the dialog twice sees both
    // in order.
    overlay->ShowExitDialog([this](bool confirmed) { answers.push_back(confirmed); });
    Run(0.3);
  }

  engine::Runtime runtime;
  DesktopHostOverlay* overlay = nullptr;
  std::vector<bool> answers;
};

TEST_F(DesktopHostOverlayTest, TheDialogOpensOnRequestAndEachButtonAnswersOnce) {
  EXPECT_FALSE(overlay->exit_dialog_open());
  EXPECT_FALSE(Shown("HostExitConfirm"));

  struct Case {
    const char* button;
    bool answer;
  } cases[] = {{"HostExitConfirm", true}, {"HostExitCancel", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    answers.clear();
    Open();
    ASSERT_TRUE(overlay->exit_dialog_open());
    EXPECT_TRUE(Shown("HostExitConfirm"));
    EXPECT_TRUE(Shown("HostExitCancel"));
    EXPECT_TRUE(answers.empty()) << "the dialog waits for the player";
    // The position is taken while the dialog is open, so that the second tap lands on the same
    // pixels after it has closed.
    engine::Vec2 at = CentreOf(c.button);
    Tap(at);
    EXPECT_EQ(answers, std::vector<bool>{c.answer});
    EXPECT_FALSE(overlay->exit_dialog_open());
    Tap(at);
    EXPECT_EQ(answers.size(), 1u) << "a closed dialog answers nothing more";
  }
}

TEST_F(DesktopHostOverlayTest, TheOpenDialogKeepsTapsAndKeysFromTheGameBelow) {
  // A full-screen button under the overlay, as a screen's would be.
  engine::SceneObject* page = runtime.scene().CreateObject("Page");
  page->AddComponent<engine::Canvas>(&runtime.ui());
  page->AddComponent<engine::InputReceiver>();
  engine::SceneObject* back = page->AddChild("Everywhere");
  back->rect().Stretch();
  // The image takes raycasts, which lets the stretched button receive a tap anywhere on the page.
  engine::AddShapeImage(*back, engine::Shape::Box(), engine::Color::White(), /*raycast=*/true);
  int page_clicks = 0;
  back->AddComponent<engine::Button>()->onClick.AddListener([&] { ++page_clicks; });
  runtime.RefreshCanvases();
  Frame();

  const engine::Vec2 corner{30, 30};  // on the dimmer, off the card
  // This first tap proves the button can be reached; without it, an unchanged count below would
  // prove nothing.
  Tap(corner);
  EXPECT_EQ(page_clicks, 1) << "without the dialog the game takes the tap";

  Open();
  Tap(corner);
  Tap(CentreOf("Card"));
  EXPECT_EQ(page_clicks, 1);
  EXPECT_TRUE(answers.empty()) << "a tap beside the buttons answers nothing";

  // HandleKey returns true when the dialog has used up the key, even one that means nothing to it.
  // False leaves the key to the caller.
  EXPECT_TRUE(overlay->HandleKey({"Z", true})) << "an undo shortcut does not reach the board under it";
  EXPECT_TRUE(overlay->exit_dialog_open()) << "and does not answer";
  EXPECT_TRUE(overlay->HandleKey({"Escape"}));
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(overlay->HandleKey({"Escape"})) << "no dialog: the game's back key again";

  Open();
  EXPECT_TRUE(overlay->HandleKey({"Return"}));
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));

  Frame();
  Tap(corner);
  EXPECT_EQ(page_clicks, 2) << "the game takes taps again once the dialog is gone";
}

TEST_F(DesktopHostOverlayTest, ASecondRequestTakesOverTheOpenDialog) {
  int first = 0;
  std::vector<bool> second;
  overlay->ShowExitDialog([&](bool) { ++first; });
  Frame();
  overlay->ShowExitDialog([&](bool c) { second.push_back(c); });
  Frame();
  Tap(CentreOf("HostExitConfirm"));
  // The replaced request is dropped silently: its callback gets neither true nor false.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, std::vector<bool>{true});

  // An answer that asks again gets a fresh dialog.
  overlay->ShowExitDialog([&](bool) { overlay->ShowExitDialog([&](bool c) { second.push_back(c); }); });
  Frame();
  // The callback opens the next dialog while the first answer is still being delivered. Closing
  // the old dialog must therefore not take the new one down with it.
  Tap(CentreOf("HostExitCancel"));
  EXPECT_TRUE(overlay->exit_dialog_open());
  Tap(CentreOf("HostExitCancel"));
  EXPECT_EQ(second, (std::vector<bool>{true, false}));
}

// A table of one language for the dialog's texts.
class TableProvider : public ILocalizationProvider {
 public:
  std::string CurrentLocalization() const override { return loaded_; }
  // Accepts any language and reports success at once, before returning, so Init has no load to
  // wait for.
  void SetLocalization(const std::string& lang, std::function<void(bool)> done) override {
    loaded_ = lang;
    if (done) done(true);
  }
  // An unknown key comes back as itself. The loaded language plays no part: the texts are the same
  // whatever the manager picks.
  std::string GetTranslation(const std::string& key) const override {
    auto it = texts.find(key);
    return it == texts.end() ? key : it->second;
  }
  std::unordered_map<std::string, std::string> texts;

 private:
  std::string loaded_;
};

TEST_F(DesktopHostOverlayTest, TextsComeFromTheTableAndFallBackToEnglishWithoutIt) {
  Open();
  EXPECT_EQ(TextOf("Dimmer/Card/Title"), "Leave the game?");
  EXPECT_EQ(TextOf("Dimmer/Card/HostExitConfirm/Text"), "Quit");
  EXPECT_EQ(TextOf("Dimmer/Card/HostExitCancel/Text"), "Stay");
  overlay->AnswerExitDialog(false);

  host::RecordingHost device_host;
  device_host.Answer(host::names::kGameUtils, host::names::kGetLocale, host::HostValue::Text("fr_FR"));
  LumoraLocalization device(device_host);
  TableProvider table;
  table.texts = {{"quit_caption", "Quitter le jeu ?"}, {"quit_yes", "Quitter"}, {"quit_no", "Rester"},
                 {"quit_text", "Votre progression est sauvegardée."}};
  // The overlay is never handed this manager, and it was built before the manager existed. The
  // dialog opened after Init must still show the table's texts.
  LocalizationManager manager(table, device);
  manager.Init();
  Open();
  EXPECT_EQ(TextOf("Dimmer/Card/Title"), "Quitter le jeu ?");
  EXPECT_EQ(TextOf("Dimmer/Card/Message"), "Votre progression est sauvegardée.");
  EXPECT_EQ(TextOf("Dimmer/Card/HostExitConfirm/Text"), "Quitter");
  EXPECT_EQ(TextOf("Dimmer/Card/HostExitCancel/Text"), "Rester");
  overlay->AnswerExitDialog(false);
}

TEST_F(DesktopHostOverlayTest, ToastsShowTheirTextAndGoAwayAfterTheirTime) {
  ToastOverlay* toasts = overlay->toasts();
  ASSERT_TRUE(toasts);
  EXPECT_FALSE(toasts->visible());

  struct Case {
    const char* text;
    double seconds;
  } cases[] = {{"Saved", 2.0}, {"A longer notice", 3.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    overlay->ShowToast(c.text, c.seconds);
    Run(0.3);
    EXPECT_TRUE(toasts->visible());
    EXPECT_EQ(toasts->text(), c.text);
    // For the 2.0 s toast this check falls at 0.3 + 1.5 = 1.8 s, and the one after the next run at
    // 2.8 s, which leaves 0.8 s for the fade.
    Run(c.seconds - 0.5);
    EXPECT_TRUE(toasts->visible()) << "still there shortly before its time";
    Run(1.0);
    EXPECT_FALSE(toasts->visible()) << "faded out after its time";
  }
}

TEST_F(DesktopHostOverlayTest, TheDesktopHostsDialogAndToastsReachTheOverlay) {
  host::testing::TempDir folder;
  host::DesktopHost desktop(host::DesktopHostConfig{}, folder.path());
  desktop.SetUi(overlay);
  std::vector<std::string> heard;
  // The listener notes only the method name, which is how the host tells the two answers apart.
  auto listener = std::make_shared<host::CallbackListener>(
      host::names::kOnExitListener, [&](const std::string& method, const std::vector<host::HostValue>&) {
        heard.push_back(method);
      });
  desktop.CallStatic(host::names::kSdkProxy, host::names::kOnExit,
                     {host::HostValue(), host::HostValue::Listener(listener)});
  Frame();
  EXPECT_TRUE(overlay->exit_dialog_open());
  Tap(CentreOf("HostExitCancel"));
  EXPECT_EQ(heard, std::vector<std::string>{host::names::kOnExitCancel});

  desktop.CallStatic(host::names::kSdkProxy, host::names::kShowToast,
                     {host::HostValue(), host::HostValue::Text("Copied"), host::HostValue::Integer(1)});
  // The toast must outlast 3.4 s, so a 2 s one would fail here.
  Run(3.4);
  EXPECT_TRUE(overlay->toasts()->visible()) << "a long toast";
  EXPECT_EQ(overlay->toasts()->text(), "Copied");
  desktop.SetUi(nullptr);
}

}  // namespace
}  // namespace nonogram::app

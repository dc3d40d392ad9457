// The start screens on a headless runtime (virtual clock): the game's
// service graph on a recording host, a real screen stack, the splash, main menu, new-game sheet
// and quit popup templates, the real tutorial screens over the shipped tutorial, and probes
// standing in for the screens that are built elsewhere ("Game", "Settings"). Optionally with fonts,
// the shipped localisation and level sets, for screenshots.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/service_graph.h"
#include "data/ab_cursor.h"
#include "data/game_data.h"
#include "engine/gfx/offscreen_target.h"
#include "engine/gfx/pixel_buffer.h"
#include "engine/input/event_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font_library.h"
#include "engine/ui/label.h"
#include "localization/localization_manager.h"
#include "localization/localization_table.h"
#include "screen_fixture.h"
#include "ui/menu_action_sheet.h"
#include "ui/menu_main.h"
#include "ui/popup_templates.h"
#include "ui/splash_screen.h"
#include "tutorial/tutorial_content.h"
#include "tutorial/tutorial_screen.h"
#include "test_pictures.h"

namespace nonogram::testing {

class MenusTest : public engine::testing_support::TempDirTest {
 protected:
  // What a test needs besides the screens.
  struct Options {
    bool fonts = false;     // real fonts (texts get measured and drawn)
    bool texts = false;     // the shipped localisation table (the level sets are always there)
    std::vector<std::string> probes = {"Game", "Settings"};
    bool tutorial = true;   // the real "Tutorial" and "Tutorial End" screens
  };

  static engine::DeviceInfo Phone() {
    engine::DeviceEmulation e{engine::DeviceClass::Phone, false};
    return e.Describe(e.DefaultPixelSize(), 96, "en");
  }
  static engine::DeviceInfo Tablet(bool landscape) {
    engine::DeviceEmulation e{engine::DeviceClass::Tablet, landscape};
    return e.Describe(e.DefaultPixelSize(), 96, "en");
  }
  static std::string AssetsDir() {
    const char* env = std::getenv("NONOGRAM_ASSETS");
    return env && *env ? env : "";
  }

  void SetUp() override {
    TempDirTest::SetUp();
    ABCursor::ResetForTests();
  }
  void TearDown() override {
    Reset();
    MasterSwitch::SetActivityDisabled(false);
    ABCursor::ResetForTests();
    TempDirTest::TearDown();
  }
  void Reset() {
    // The services use the scene's scheduler: they go before the runtime.
    controller.reset();
    templates.reset();
    services.reset();
    target.reset();
    runtime.reset();
  }

  void Make(const engine::DeviceInfo& device) { Make(device, Options{}); }
  void Make(const engine::DeviceInfo& device, Options options) {
    Reset();
    host.ClearCalls();
    runtime = std::make_unique<engine::Runtime>(device, options.fonts ? &Fonts() : nullptr);
    // Stored values carry over from the previous build, as on a new launch.
    app::ServiceGraphConfig config;
    config.data_dir = dir.string();
    config.content = GameContent::LoadLevelSets(AssetsDir());
    if (options.texts) config.localization_table = ReadLocalizationTable(AssetsDir());
    config.app_name = [] { return std::string("Nonogram"); };
    config.sdk_controller = false;
    services = std::make_unique<app::ServiceGraph>(*runtime, host, std::move(config));
    prefs = &services->prefs();
    attempts = &services->attempts();
    game_data = &services->data();
    marketing = &services->marketing();
    texts = services->texts();
    // Screens reach the game data through their services; the texts through the instance.
    templates = std::make_unique<ScreenTemplates>(runtime->scene(), &runtime->ui(),
                                                  ScreenServices{game_data, marketing, nullptr, {}});
    MenuServices menu{*runtime, *templates, game_data, marketing};
    MenuHooks menu_hooks;
    menu_hooks.quitGame = [this] { ++quit_requests; };
    controller = std::make_unique<MenuController>(menu, std::move(menu_hooks));
    services->AttachScreenStack(*controller);
    RegisterSplashScreen(*templates);
    RegisterMainMenu(*templates);
    RegisterNewGameSheet(*templates);
    RegisterPopUpTemplate(*templates);
    RegisterQuitPopup(*templates);
    if (options.tutorial) RegisterTutorialScreens(*templates, ShippedTutorial());
    for (const std::string& name : options.probes) AddProbe(name);
  }

  // The shipped tutorial, read once per program.
  static std::shared_ptr<const TutorialContent> ShippedTutorial() {
    static const auto content = std::make_shared<const TutorialContent>(
        LoadTutorialContent(std::filesystem::path(AssetsDir()) / kTutorialFile, nullptr));
    return content;
  }

  void AddProbe(const std::string& name) {
    auto shared = probe_log;
    templates->Register(name, [shared](engine::SceneObject& root, const TemplateContext& ctx) {
      auto* probe = root.AddComponent<ProbeScreen>();
      probe->log = shared;
      BuildScreenPage(*probe, ctx);
    });
  }

  // A returning player: the tutorial is behind them.
  void Returning() { game_data->SetTutorialProgress({1, 0}); }
  // A saved game of `difficulty` the menu continues.
  void SaveGameOf(int difficulty) {
    game_data->SetStartedGame("saved record", difficulty);
    ASSERT_TRUE(game_data->HasStartedGame(difficulty));
  }

  // Runs frames of `dt` game seconds until `seconds` have passed.
  void Run(double seconds, double dt = 1.0 / 30) {
    for (double t = 0; t + 1e-9 < seconds; t += dt) runtime->Frame(dt);
  }
  void Frame() { runtime->Frame(1.0 / 30); }

  std::vector<std::string> Stack() const { return controller->ScreenNames(); }

  // Opens the main menu without start-up and lets it appear.
  MenuMain* OpenMainMenu() {
    auto* menu = dynamic_cast<MenuMain*>(controller->OpenMenu(MenuController::kMainMenu));
    Run(1);
    return menu;
  }

  // The named button on the top screen, or nullptr.
  engine::SceneObject* Button(const std::string& path) const {
    MenuScreen* top = controller->CurrentScreen();
    return top ? FindNamed(top->object(), path) : nullptr;
  }

 public:
  static engine::SceneObject* FindNamed(engine::SceneObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (size_t i = 0; i < root.child_count(); ++i)
      if (engine::SceneObject* hit = FindNamed(*root.child(i), name)) return hit;
    return nullptr;
  }

 protected:
  static bool Shown(const engine::SceneObject* obj) { return obj && obj->active_in_hierarchy(); }

  // A tap in the middle of `obj`, delivered as the platform would.
  void Tap(engine::SceneObject* obj) {
    ASSERT_NE(obj, nullptr);
    const engine::Rect r = obj->rect().rect();
    engine::Vec2 at = obj->rect().LocalToScreen().Apply({r.x + r.w / 2, r.y + r.h / 2});
    runtime->PointerDown(at, 0);
    runtime->PointerUp(at, 0);
    Frame();
  }

  // A tap at a screen point (pixels, y down).
  void TapAt(engine::Vec2 at) {
    runtime->PointerDown(at, 0);
    runtime->PointerUp(at, 0);
    Frame();
  }

  // How often the analytics sink was handed the event.
  int Sent(const std::string& event) const { return static_cast<int>(host.AnalyticsEventsSent(event)); }

  // Draws the current frame and keeps it as a picture (tests/test_pictures.h); returns the pixels.
  engine::PixelBuffer Screenshot(const std::string& name) {
    std::string error;
    // One target per runtime: labels keep the textures they drew with.
    if (!target) target = engine::OffscreenTarget::Create(runtime->device().pixel_size, &error);
    EXPECT_TRUE(target) << error;
    engine::PixelBuffer pixels;
    if (!target) return pixels;
    runtime->Draw(target->renderer(), theme::kPage);
    target->ReadPixels(&pixels);
    test_pictures::SavePicture(dir, name, pixels);
    return pixels;
  }

  static engine::FontLibrary& Fonts() {
    static engine::FontLibrary fonts;
    return fonts;
  }

  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::OffscreenTarget> target;  // for screenshots; made on first use per runtime
  host::RecordingHost host;
  std::unique_ptr<app::ServiceGraph> services;
  // Parts of the services.
  engine::PreferenceStore* prefs = nullptr;
  engine::PreferenceStore* attempts = nullptr;
  GameData* game_data = nullptr;
  Marketing* marketing = nullptr;
  LocalizationManager* texts = nullptr;  // with Options::texts; loaded by the start-up
  std::unique_ptr<ScreenTemplates> templates;
  std::unique_ptr<MenuController> controller;
  std::shared_ptr<ProbeLog> probe_log = std::make_shared<ProbeLog>();
  int quit_requests = 0;
};

}  // namespace nonogram::testing

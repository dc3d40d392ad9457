// A headless screen stack for scenario tests: an engine runtime on a virtual
// clock (no window, no fonts), the game's service graph (game data and
// analytics front over stores in a temporary folder, on a recording host), a silent audio output that remembers what it
// played, emulated haptics, and small probe screens registered as templates.
// A probe records every activation with the parameter it saw.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/service_graph.h"
#include "data/game_data.h"
#include "engine/audio/audio.h"
#include "engine/audio/haptics.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/storage_fixture.h"
#include "engine/ui/input_receiver.h"
#include "host/recording_host.h"
#include "marketing/lumora_analytics.h"
#include "marketing/marketing.h"
#include "ui/interface_sounds.h"
#include "ui/menu_controller.h"
#include "ui/screen_templates.h"
#include "tutorial/tutorial_content.h"
#include "tutorial/tutorial_screen.h"
#include "ui/widgets.h"

namespace nonogram::testing {

// What probes saw, shared by a template and all its copies.
struct ProbeLog {
  std::vector<std::string> lines;  // "<name> activate <param>", "<name> appear", "<name> back"
};

// A screen that records its steps; its appear animation lasts `appear_time`.
class ProbeScreen : public engine::Cloneable<ProbeScreen, MenuScreen> {
 public:
  std::shared_ptr<ProbeLog> log;
  float appear_time = 0;
  bool main_menu = false;
  int activations = 0;  // per copy

  void OnActivate() override {
    MenuScreen::OnActivate();
    ++activations;
    if (log && controller()) log->lines.push_back(Name + " activate " + std::string(ScreenParamName(controller()->ParamToOpenScreen)));
  }
  void OnAppear() override {
    if (log) log->lines.push_back(Name + " appear");
    MenuScreen::OnAppear();
  }
  float AnimateAppear() override { return appear_time; }
  bool IsMainMenu() const override { return main_menu; }
};

// A popup probe that keeps the description it was configured with.
class ProbePopUp : public engine::Cloneable<ProbePopUp, ProbeScreen>, public IConfigurablePopUp {
 public:
  std::string configured_caption;
  void Configure(const PopUpSettings& settings) override {
    configured_caption = settings.caption;
    dontTrackParamFrom = !settings.trackParamFrom;
  }
};

// Settings of one probe template.
struct ProbeSpec {
  std::string name;
  float appear_time = 0;
  bool disable_under = false;
  bool dont_track = false;
  bool main_menu = false;
  bool with_button = false;   // a "ButtonAction" in the middle of the screen
  bool no_button_sounds = false;
};

class ScreenStackTest : public engine::testing_support::TempDirTest {
 protected:
  static engine::DeviceInfo Phone() {
    return engine::DeviceEmulation{engine::DeviceClass::Phone, false}.Describe({720, 1280}, 96, "en");
  }
  static engine::DeviceInfo Tablet(bool landscape) {
    engine::DeviceEmulation e{engine::DeviceClass::Tablet, landscape};
    return e.Describe(e.DefaultPixelSize(), 96, "en");
  }

  void SetUp() override {
    TempDirTest::SetUp();
    Make(Phone());
  }
  void TearDown() override {
    Reset();
    MasterSwitch::SetActivityDisabled(false);
    TempDirTest::TearDown();
  }
  // The services use the scene's scheduler: they go before the runtime.
  void Reset() {
    controller.reset();
    templates.reset();
    sounds.reset();
    services.reset();
    runtime.reset();
  }

  // (Re)builds everything for `device` over `content`, registering the standard probes.
  void Make(const engine::DeviceInfo& device, MenuHooks hooks = {}, HostSafeArea safeArea = {},
            GameContent content = {}) {
    Reset();
    runtime = std::make_unique<engine::Runtime>(device, nullptr);
    app::ServiceGraphConfig config;
    config.data_dir = dir.string();
    config.content = std::move(content);
    config.data_hooks = DataHooks();
    config.sdk_controller = false;
    config.facts = &facts;
    services = std::make_unique<app::ServiceGraph>(*runtime, host, std::move(config));
    prefs = &services->prefs();
    attempts = &services->attempts();
    game_data = &services->data();
    analytics = &services->analytics();
    marketing = &services->marketing();
    sounds = std::make_unique<InterfaceSounds>(game_data, &audio, &haptics);
    templates = std::make_unique<ScreenTemplates>(runtime->scene(), &runtime->ui(),
                                                  ScreenServices{game_data, marketing, sounds.get(), std::move(safeArea)});
    MenuServices menu{*runtime, *templates, game_data, marketing};
    hooks.setDarkTheme = [this](bool dark) { dark_theme_calls.push_back(dark); };
    controller = std::make_unique<MenuController>(menu, std::move(hooks));
    services->AttachScreenStack(*controller);
    for (const ProbeSpec& spec : StandardProbes()) AddProbe(spec);
    // The real tutorial screens over the shipped tutorial.
    RegisterTutorialScreens(*templates, ShippedTutorial());
  }
  static std::shared_ptr<const TutorialContent> ShippedTutorial() {
    static const auto content = std::make_shared<const TutorialContent>(
        LoadTutorialContent(std::filesystem::path(TestAssetsDir()) / kTutorialFile, nullptr));
    return content;
  }
  static std::string TestAssetsDir() {
    const char* env = std::getenv("NONOGRAM_ASSETS");
    return env && *env ? env : "";
  }
  // The device answers the game data gets.
  virtual GameDataHooks DataHooks() { return {}; }

  static std::vector<ProbeSpec> StandardProbes() {
    return {
        {"Main Menu", 0.3f, true, false, true},
        {"Game", 0, true},
        {"Win Screen", 0.5f, false},
        {"Settings", 0, true},
        {"Splash Screen", 0, false},
        {"Hint Popup", 0, false, /*dont_track=*/true},
    };
  }

  // Registers a probe template.
  void AddProbe(const ProbeSpec& spec) {
    auto shared = log;
    templates->Register(spec.name, [spec, shared](engine::SceneObject& root, const TemplateContext& ctx) {
      auto* probe = root.AddComponent<ProbeScreen>();
      probe->log = shared;
      probe->appear_time = spec.appear_time;
      probe->disableElementUnderIt = spec.disable_under;
      probe->dontTrackParamFrom = spec.dont_track;
      probe->main_menu = spec.main_menu;
      probe->dontAddSoundsForEveryButton = spec.no_button_sounds;
      PageParts page = BuildScreenPage(*probe, ctx);
      if (spec.with_button) MakePrimaryButton(*page.content, "ButtonAction", "probe_action");
    });
  }

  // Runs frames of `dt` game seconds until `seconds` have passed.
  void Run(double seconds, double dt = 1.0 / 30) {
    for (double t = 0; t + 1e-9 < seconds; t += dt) runtime->Frame(dt);
  }
  void Frame() { runtime->Frame(1.0 / 30); }

  std::vector<std::string> Stack() const { return controller->ScreenNames(); }
  ProbeScreen* Probe(const std::string& name) const {
    return dynamic_cast<ProbeScreen*>(controller->GetActiveScreen(name));
  }
  std::string FromScreen() { return marketing->data().GetText("fromscreen"); }
  // The lines logged since the last call.
  std::vector<std::string> TakeProbeLog() {
    std::vector<std::string> out;
    out.swap(log->lines);
    return out;
  }
  // How many screens of that name are in the scene (templates are not roots).
  // Destroyed objects are freed at the end of a frame, so tests count them
  // here instead of holding pointers across frames.
  int RootsNamed(const std::string& name) const {
    int n = 0;
    engine::Scene& scene = runtime->scene();
    for (size_t i = 0; i < scene.root_count(); ++i)
      if (scene.root(i)->name() == name && !scene.root(i)->destroyed()) ++n;
    return n;
  }
  // Whether each open screen takes input, bottom first.
  std::vector<bool> InputStates() const {
    std::vector<bool> out;
    for (MenuScreen* s : controller->screensStack()) out.push_back(s->raycaster && s->raycaster->IsActiveAndEnabled());
    return out;
  }

  std::unique_ptr<engine::Runtime> runtime;
  host::RecordingHost host;
  std::unique_ptr<app::ServiceGraph> services;
  // Parts of the services.
  engine::PreferenceStore* prefs = nullptr;
  engine::PreferenceStore* attempts = nullptr;
  GameData* game_data = nullptr;
  LumoraAnalytics* analytics = nullptr;
  Marketing* marketing = nullptr;
  struct NoFacts : GameFacts {
    int Difficulty() const override { return 0; }
    int Attempts(const std::string&) const override { return 0; }
    void AddAttempt(const std::string&) override {}
    bool IsCursorControl() const override { return false; }
    bool IsHeartlessMode() const override { return false; }
    int Progress() const override { return 0; }
    bool IsSoundOn() const override { return true; }
  } facts;
  engine::NullAudio audio;
  engine::DesktopHaptics haptics{/*emulate=*/true};
  std::unique_ptr<InterfaceSounds> sounds;
  std::unique_ptr<ScreenTemplates> templates;
  std::unique_ptr<MenuController> controller;
  std::shared_ptr<ProbeLog> log = std::make_shared<ProbeLog>();
  std::vector<bool> dark_theme_calls;
};

}  // namespace nonogram::testing

// The settings screens drawn headless with real fonts and the shipped
// texts, on a phone in portrait and a tablet in landscape. The test checks
// that the cards are drawn where the layout puts them; with
// NONOGRAM_SHOTS_DIR set it also writes each frame there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/gfx/offscreen_target.h"
#include "engine/gfx/pixel_buffer.h"
#include "localization/localization_setup.h"
#include "settings_fixture.h"
#include "test_pictures.h"

namespace nonogram::testing {
namespace {

class SettingsScreenshots : public SettingsTest {
 protected:
  void TearDown() override {
    localization.reset();
    target.reset();
    SettingsTest::TearDown();
  }

  // Rebuilds the stack for `device` with fonts and the shipped texts.
  void Prepare(const engine::DeviceInfo& device) {
    target.reset();
    Make(device);
    RegisterPopUps();
    Rewire();
    runtime->ui().fonts = &Fonts();
    const char* assets = std::getenv("NONOGRAM_ASSETS");
    std::ifstream in(std::string(assets ? assets : ".") + "/localization/localization.csv", std::ios::binary);
    std::stringstream csv;
    csv << in.rdbuf();
    localization.reset();
    localization = MakeLocalization(csv.str(), host, [] { return std::string("Gridbloom"); });
    localization->Init();
    sdk_host.Answer(host::names::kSdkProxy, host::names::kGetAppName, host::HostValue::Text("Gridbloom"));
    sdk_host.Answer(host::names::kSdkProxy, host::names::kGetAppVersionName, host::HostValue::Text("0.1.0"));
    OfferAllPages();
  }

  // Draws the scene; writes it as `name`.png when shots are asked for.
  engine::PixelBuffer Shot(const std::string& name) {
    runtime->RefreshCanvases();
    Run(0.1);
    std::string error;
    // One target per device: labels keep their textures in the renderer that drew them first.
    if (!target || target->size() != runtime->device().pixel_size)
      target = engine::OffscreenTarget::Create(runtime->device().pixel_size, &error);
    EXPECT_TRUE(target) << error;
    engine::PixelBuffer pixels;
    if (!target) return pixels;
    runtime->Draw(target->renderer(), theme::kPage);
    EXPECT_TRUE(target->ReadPixels(&pixels));
    test_pictures::SavePicture(dir, name, pixels);
    return pixels;
  }

  // The pixel colour at the centre of the named object of the top screen.
  engine::Color ColorAt(const engine::PixelBuffer& pixels, const std::string& name) {
    engine::SceneObject* obj = Find(name);
    if (!obj) return {};
    engine::Vec2 at = Middle(*obj) + engine::Vec2{0, 4};
    return pixels.GetColor(static_cast<int>(at.x), static_cast<int>(at.y));
  }

  std::shared_ptr<LocalizationManager> localization;
  std::unique_ptr<engine::OffscreenTarget> target;
};

TEST_F(SettingsScreenshots, PhonePortraitAndTabletLandscape) {
  struct Case {
    const char* name;
    engine::DeviceInfo device;
  } cases[] = {{"phone", Phone()}, {"tablet_landscape", Tablet(true)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.device);
    haptics.set_emulated(std::string(c.name) == "phone");
    controller->OpenMenu("Main Menu", true);
    Open("Settings");
    engine::PixelBuffer settings = Shot(std::string("settings_") + c.name);
    // A row's middle is the white of its card, the page around the cards is not.
    engine::Color row = ColorAt(settings, "ButtonHowToPlay");
    EXPECT_NEAR(row.r, 1, 0.02);
    EXPECT_NEAR(row.b, 1, 0.02);
    Press("ButtonGameMode");
    Run(0.6);
    Shot(std::string("settings_mode_") + c.name);
    Press("ToggleClassicMode");
    Run(0.2);
    Shot(std::string("settings_mode_classic_") + c.name);
    // Opened again in the classic mode, switching it off brings the alert.
    controller->CloseCurrentScreen();
    Run(0.5);
    Press("ButtonGameMode");
    Run(0.6);
    Press("ToggleClassicMode");
    Run(0.5);
    EXPECT_EQ(controller->CurrentScreen()->Name, "Alert GameMode");
    Shot(std::string("alert_game_mode_") + c.name);
    controller->CloseCurrentScreen();
    Run(0.3);
    controller->CloseCurrentScreen();
    Run(0.5);
    Press("ButtonRules");
    Run(0.6);
    Shot(std::string("settings_help_") + c.name);
  }
}

}  // namespace
}  // namespace nonogram::testing

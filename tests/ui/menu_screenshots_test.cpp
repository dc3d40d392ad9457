// The start screens drawn with real fonts and the shipped texts on a phone
// and on a tablet in both orientations. Each case writes its frame to
// /tmp/menus_<device>_<screen>.png, and checks what a broken layout would
// lose: every entry and option lies inside the screen, none overlaps
// another, and the primary entry is drawn in the primary colour.
#include <gtest/gtest.h>

#include <cmath>

#include "case_names.h"
#include "host/host_classes.h"
#include "localization/localized_text.h"
#include "layout_checks.h"
#include "menus_fixture.h"

namespace nonogram::testing {
namespace {

// The name ends up both in the picture's file name and in the test's own name, so it has to be
// unique and made of letters, digits and underscores only, as GoogleTest requires.
struct DeviceCase {
  const char* name;
  engine::DeviceInfo device;
};

// The landscape flag and the pixel size are passed separately, so the sides must be swapped by
// hand to match: {1536, 2048} upright, {2048, 1536} on its side.
std::vector<DeviceCase> Devices() {
  return {{"phone", engine::DeviceEmulation{engine::DeviceClass::Phone, false}.Describe({720, 1280}, 96, "en")},
          {"tablet", engine::DeviceEmulation{engine::DeviceClass::Tablet, false}.Describe({1536, 2048}, 96, "en")},
          {"tablet_landscape",
           engine::DeviceEmulation{engine::DeviceClass::Tablet, true}.Describe({2048, 1536}, 96, "en")}};
}

// Every name must exist under `root`, but switched-off objects are left out of the layout check.
// That lets one list serve a menu with and without a saved game. A missing name ends only this
// helper, and the calling test goes on.
void ExpectLaidOut(engine::SceneObject& root, const std::vector<std::string>& names, engine::Vec2i screen) {
  std::vector<engine::SceneObject*> shown;
  for (const std::string& name : names) {
    engine::SceneObject* obj = MenusTest::FindNamed(root, name);
    ASSERT_NE(obj, nullptr) << name;
    if (obj->active_in_hierarchy()) shown.push_back(obj);
  }
  ExpectOnScreenAndApart(shown, screen);
}

// Rows are stored one after another with four bytes per pixel, and fractions are cut off. In a 720
// wide picture (10.7, 2) reads pixel 2 * 720 + 10 = 1450, so byte 5800. Nothing is clamped: the
// point must lie inside the picture.
engine::Color PixelAt(const engine::PixelBuffer& pixels, engine::Vec2 at) {
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  const uint8_t* p = &pixels.rgba[static_cast<size_t>((y * pixels.width + x) * 4)];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// The tolerance is per channel, about 15 of 255 steps, and alpha is not compared.
bool Near(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) < 0.06f && std::fabs(a.g - b.g) < 0.06f && std::fabs(a.b - b.b) < 0.06f;
}

class MenuScreenshots : public MenusTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(MenuScreenshots, TheMainMenuWithAndWithoutASavedGame) {
  const DeviceCase& c = GetParam();
  Make(c.device, {.fonts = true, .texts = true});
  // The menu is opened without the start-up that would load the texts, so they are loaded here,
  // before the first screen exists.
  texts->Init();
  Returning();
  // The fresh menu has to come first: the saved game goes into the same game data and nothing here
  // removes it again.
  for (bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved" : "fresh");
    if (saved) SaveGameOf(0);
    MenuMain* menu = OpenMainMenu();
    ASSERT_NE(menu, nullptr);
    engine::PixelBuffer pixels = Screenshot(std::string("menus_") + c.name + (saved ? "_menu_saved" : "_menu"));
    ExpectLaidOut(menu->object(), {"ButtonSettings", "Motif", "Title", "Tagline", "ButtonContinue", "ButtonNewGame",
                                   "ButtonPlay", "ButtonBasics"},
                  c.device.pixel_size);
    engine::SceneObject* primary = FindNamed(menu->object(), saved ? "ButtonContinue" : "ButtonPlay");
    // The probe point scales with the button: at 100 pixels high it lies 60 in from the left edge,
    // past the 50 of a capsule's rounded end.
    engine::Rect r = primary->rect().ScreenRect();
    // Left of the caption, inside the capsule.
    EXPECT_TRUE(Near(PixelAt(pixels, {r.x + r.h * 0.6f, r.y + r.h / 2}), theme::kNavy));
    controller->CloseCurrentScreen(true);
    Frame();
  }
}

TEST_P(MenuScreenshots, TheNewGameSheetOverTheMenu) {
  const DeviceCase& c = GetParam();
  Make(c.device, {.fonts = true, .texts = true});
  texts->Init();
  Returning();
  game_data->SetDifficulty(0);
  game_data->SetProgress(12);
  ASSERT_NE(OpenMainMenu(), nullptr);
  Tap(Button("ButtonPlay"));
  ASSERT_EQ(Stack().back(), "New Game");
  // Three frames at 1/30 second, which catches the sheet still on its way up.
  Run(0.1);
  Screenshot(std::string("menus_") + c.name + "_new_game_rising");
  engine::SceneObject* sheet = FindNamed(controller->CurrentScreen()->object(), "Sheet");
  const float rising_top = sheet->rect().ScreenRect().y;
  Run(1);
  Screenshot(std::string("menus_") + c.name + "_new_game");
  EXPECT_LT(sheet->rect().ScreenRect().y, rising_top) << "the sheet rises into place";
  ExpectLaidOut(controller->CurrentScreen()->object(),
                {"Title", "Subtitle", "ButtonDifficulty0", "ButtonDifficulty1", "ButtonDifficulty3", "ButtonCancel"},
                c.device.pixel_size);
  // Searched from inside the one button, because FindNamed returns the first match and the name
  // alone does not say which difficulty it belongs to.
  auto* progress = FindNamed(*FindNamed(controller->CurrentScreen()->object(), "ButtonDifficulty0"), "Progress")
                       ->GetComponent<engine::Label>();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->text(), "12 / " + std::to_string(game_data->Set(LevelSetKind::Set10).Count()));
}

INSTANTIATE_TEST_SUITE_P(Devices, MenuScreenshots, ::testing::ValuesIn(Devices()),
                         [](const ::testing::TestParamInfo<DeviceCase>& param) { return param.param.name; });

}  // namespace
}  // namespace nonogram::testing

namespace nonogram::testing {
namespace {

// The languages whose texts run longest or use other scripts, on the phone.
class MenuLanguages : public MenusTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuLanguages, MenuAndSheetInTheLanguage) {
  // The locale is answered before the services are built and the texts loaded, so no text is
  // looked up in another language first.
  host.Answer(host::names::kGameUtils, host::names::kGetLocale, host::HostValue::Text(GetParam()));
  Make(Phone(), {.fonts = true, .texts = true});
  texts->Init();
  Returning();
  SaveGameOf(kDifficultyExtra);
  MenuMain* menu = OpenMainMenu();
  ASSERT_NE(menu, nullptr);
  auto* caption = dynamic_cast<LocalizedText*>(menu->buttons[2].Caption);
  ASSERT_NE(caption, nullptr);
  EXPECT_NE(caption->text(), "main_menu_continue") << "the language's text, not the key";
  Screenshot(std::string("menus_lang_") + GetParam() + "_menu");
  // With a saved game the sheet is reached through this button; the fresh menu above uses
  // ButtonPlay.
  Tap(Button("ButtonNewGame"));
  Run(1);
  Screenshot(std::string("menus_lang_") + GetParam() + "_new_game");
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLanguages, ::testing::Values("de_DE", "ru_RU", "ja_JP", "hi_IN", "th_TH", "vi_VN"),
    test_names::CaseName());

}  // namespace
}  // namespace nonogram::testing

// Device questions and the layout that follows them (reference resolutions,
// safe area), and the interface sounds with their vibrations.
#include <gtest/gtest.h>

#include "engine/input/event_system.h"
#include "engine/ui/canvas.h"
#include "screen_fixture.h"
#include "ui/device_layout.h"

namespace nonogram::testing {
namespace {

using engine::HapticPattern;

// The safe area spans all the pixels, so a device built here has no notch or bars unless a test
// supplies them.
engine::DeviceInfo Device(engine::Vec2i pixels, float dpi) {
  engine::DeviceInfo d;
  d.pixel_size = pixels;
  d.dpi = dpi;
  d.safe_area = {0, 0, static_cast<float>(pixels.x), static_cast<float>(pixels.y)};
  return d;
}

TEST(MenuDevice, DiagonalOrientationAndTabletLayout) {
  struct Case {
    engine::DeviceInfo device;
    float diagonal;
    bool landscape, tablet;
  };
  // The diagonal is the pixel diagonal divided by the density: 1536 x 2048 has a diagonal of 2560
  // pixels, which at 256 dpi makes 10 inches. A density of zero must give 0 rather than a division
  // by zero, and such a device counts as a phone.
  const Case cases[] = {
      {Device({720, 1280}, 240), 6.12f, false, false},
      {Device({1280, 720}, 240), 6.12f, true, false},
      {Device({1536, 2048}, 256), 10.0f, false, true},
      {Device({1200, 900}, 200), 7.5f, true, true},
      {Device({720, 1280}, 0), 0.0f, false, false},  // no density reported: no diagonal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.device.pixel_size.x << "x" << c.device.pixel_size.y << "@" << c.device.dpi);
    EXPECT_NEAR(c.device.DiagonalInches(), c.diagonal, 0.01f);
    EXPECT_EQ(c.device.IsLandscape(), c.landscape);
    EXPECT_EQ(IsIPad(c.device), c.tablet);
  }
  // The arguments are landscape, then tablet. The tablet sizes are each other's swap, but the
  // phone sizes are not: 1125 x 1334 upright and 3072 x 1536 on its side, so one cannot be derived
  // from the other.
  EXPECT_EQ(ReferenceResolution(false, false), (engine::Vec2{1125, 1334}));
  EXPECT_EQ(ReferenceResolution(false, true), (engine::Vec2{2304, 3072}));
  EXPECT_EQ(ReferenceResolution(true, false), (engine::Vec2{3072, 1536}));
  EXPECT_EQ(ReferenceResolution(true, true), (engine::Vec2{3072, 2304}));
}

// The menu stays open during the turn, so the new resolution has to reach a canvas that already
// exists, not just screens opened later.
TEST_F(ScreenStackTest, RotatingATabletSwitchesTheReferenceResolution) {
  Make(Tablet(false));
  MenuScreen* menu = controller->OpenMenu("Main Menu", true);
  EXPECT_EQ(menu->canvas->reference_resolution(), (engine::Vec2{2304, 3072}));
  Frame();  // the scene learns the screen's first size
  runtime->SetScreen(Tablet(true));
  Frame();
  EXPECT_EQ(menu->canvas->reference_resolution(), (engine::Vec2{3072, 2304}));
  // The canvas fills the rotated screen in the new layout units.
  engine::Vec2 size = menu->object().rect().size();
  // Only the proportions are compared: 2048 / 1536 and the reference 3072 / 2304 are both 4:3.
  EXPECT_NEAR(size.x / size.y, 2048.f / 1536.f, 1e-3);
}

TEST_F(ScreenStackTest, AScreenWithoutAScalerKeepsItsCanvasAndSaysSo) {
  // This canvas keeps its constant scale, so there is no reference resolution for the layout to
  // switch. The screen must still open, leaving only a log line.
  templates->Register("Plain", [](engine::SceneObject& root, const TemplateContext& ctx) {
    root.AddComponent<engine::Canvas>(ctx.ui);  // constant scale
    root.AddComponent<engine::InputReceiver>();
    root.AddComponent<MenuScreen>();
  });
  // Drops what the set-up logged, so the line found below comes from this opening.
  lines.clear();
  controller->OpenMenu("Plain", true);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ON TR CH: Plain no scaler"), lines.end());
}

TEST_F(ScreenStackTest, TheSafeAreaZoneFollowsTheHostsRectangle) {
  // A notch of 100 pixels at the top and a bar of 60 at the bottom of a 720 x 1280 screen.
  Make(Phone(), {}, [] { return std::optional<engine::Rect>(engine::Rect{0, 100, 720, 1120}); });
  MenuScreen* menu = controller->OpenMenu("Main Menu", true);
  ASSERT_NE(menu->safeAreaZone, nullptr);
  engine::RectTransform& zone = menu->safeAreaZone->rect();
  // The host measures from the top, the anchors from the bottom. The rectangle ends at 100 + 1120
  // = 1220, which leaves 60 pixels below it, so the anchors run from 60 / 1280 to (1280 - 100) /
  // 1280.
  EXPECT_NEAR(zone.anchor_min().x, 0, 1e-6);
  EXPECT_NEAR(zone.anchor_min().y, 60.f / 1280, 1e-6);
  EXPECT_NEAR(zone.anchor_max().x, 1, 1e-6);
  EXPECT_NEAR(zone.anchor_max().y, 1180.f / 1280, 1e-6);

  // Without a host answer the device's own safe area counts (the whole screen here).
  Make(Phone());
  // The menu is opened anew after the second Make and its zone is read through the new pointer,
  // because `zone` still refers to the first menu.
  menu = controller->OpenMenu("Main Menu", true);
  EXPECT_EQ(menu->safeAreaZone->rect().anchor_min(), (engine::Vec2{0, 0}));
  EXPECT_EQ(menu->safeAreaZone->rect().anchor_max(), (engine::Vec2{1, 1}));
}

// ---- Sounds ------------------------------------------------------------------------

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
  // The recorded sounds are compared by clip name, so the name is what matters; the ten zero
  // samples only keep the clip from being empty.
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->samples.assign(10, 0);
  return clip;
}

TEST_F(ScreenStackTest, SoundAndVibrationFollowTheirOwnSettings) {
  // The entries cover a clip with a pattern, a clip alone and a pattern alone. WinScreen is left
  // out, so asking for it must do nothing at all.
  sounds->set_sounds({
      {SoundCode::Mistake, Clip("mistake"), HapticPattern::Failure},
      {SoundCode::SetDot, Clip("dot"), HapticPattern::None},
      {SoundCode::RowSolved, nullptr, HapticPattern::MediumImpact},
      {SoundCode::Mistake, Clip("second mistake"), HapticPattern::Warning},  // never used: the first wins
  });
  struct Case {
    SoundCode code;
    bool sound, vibration, haptics_supported;
    std::vector<std::string> played;
    std::vector<HapticPattern> felt;
  };
  // Sound and vibration are decided separately: a muted or missing clip does not stop the
  // vibration, and a missing motor or pattern does not stop the clip.
  const Case cases[] = {
      {SoundCode::Mistake, true, true, true, {"mistake"}, {HapticPattern::Failure}},
      {SoundCode::Mistake, false, true, true, {}, {HapticPattern::Failure}},  // sound off: only vibrates
      {SoundCode::Mistake, true, false, true, {"mistake"}, {}},
      {SoundCode::Mistake, true, true, false, {"mistake"}, {}},  // no motor
      {SoundCode::SetDot, true, true, true, {"dot"}, {}},        // no pattern
      {SoundCode::RowSolved, true, true, true, {}, {HapticPattern::MediumImpact}},  // no clip
      {SoundCode::WinScreen, true, true, true, {}, {}},          // no item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SoundCodeName(c.code) + std::string(c.sound ? " sound" : " muted") + (c.vibration ? " vibro" : ""));
    game_data->SetSoundEnabled(c.sound);
    game_data->SetVibrationEnabled(c.vibration);
    haptics.set_emulated(c.haptics_supported);
    // Both recorders accumulate, so they are emptied before each case; otherwise the "mistake" of
    // the first case would show up in the second.
    audio.played.clear();
    haptics.ClearPlayed();
    sounds->PlaySound(c.code);
    EXPECT_EQ(audio.played, c.played);
    EXPECT_EQ(haptics.played(), c.felt);
  }
}

TEST(MenuSounds, ItemNamesAndTheDefaultTable) {
  SoundItem item{SoundCode::ButtonClick, Clip("click"), HapticPattern::Selection};
  EXPECT_EQ(item.name(), "Button Click (click) [Selection]");
  // A missing clip is written as "( NO )", and the bracketed pattern is dropped altogether when it
  // is None.
  item = {SoundCode::NoLivesScreen, nullptr, HapticPattern::None};
  EXPECT_EQ(item.name(), "No Lives Screen ( NO )");

  // Clips are matched to codes by name. "Unknown" matches none and adds no entry, and codes
  // without a clip keep their entry with a null one, so they still vibrate.
  auto sounds = InterfaceSounds::DefaultSounds({{"Mistake", Clip("m")}, {"Unknown", Clip("u")}});
  ASSERT_EQ(sounds.size(), 10u) << "every code but NONE";
  for (const auto& s : sounds) {
    EXPECT_NE(s.code, SoundCode::NONE);
    EXPECT_EQ(s.clip != nullptr, s.code == SoundCode::Mistake) << s.name();
    EXPECT_NE(s.vibrate, HapticPattern::None) << s.name();
  }
}

TEST(MenuSounds, DesktopHapticsAreUnsupportedUnlessEmulated) {
  engine::DesktopHaptics desk;
  EXPECT_FALSE(desk.supported());
  // A pattern played while unsupported is dropped, not kept for later: after emulation is switched
  // on, only Success is in the list. None is not recorded even then.
  desk.Play(HapticPattern::HeavyImpact);
  EXPECT_TRUE(desk.played().empty());
  desk.set_emulated(true);
  desk.Play(HapticPattern::None);
  desk.Play(HapticPattern::Success);
  EXPECT_EQ(desk.played(), (std::vector<HapticPattern>{HapticPattern::Success}));
}

// Two screens that differ only in their name and the flag that turns button sounds off, so a
// different result comes from that flag.
class ButtonSoundTest : public ScreenStackTest {
 protected:
  void SetUp() override {
    ScreenStackTest::SetUp();
    AddProbe({"Buttons", 0, false, false, false, /*with_button=*/true});
    AddProbe({"Quiet Buttons", 0, false, false, false, /*with_button=*/true, /*no_button_sounds=*/true});
    // The key is the code's name without spaces, unlike the "Button Click" that an item's own name
    // shows.
    sounds->set_sounds(InterfaceSounds::DefaultSounds({{"ButtonClick", Clip("click")}}));
    haptics.set_emulated(false);
  }
  // The screen position of the open screen's action button.
  engine::Vec2 ButtonCenter() {
    // Looks in the screen that is current at the time of the call, so a test has to open its
    // screen first.
    engine::SceneObject* button = controller->CurrentScreen()->object().Find("SafeArea/ButtonAction");
    EXPECT_NE(button, nullptr);
    return button->rect().LocalToScreen().Apply({0, 0});
  }
};

TEST_F(ButtonSoundTest, AButtonClicksWhenTheFingerGoesDown) {
  controller->OpenMenu("Buttons", true);
  engine::Vec2 at = ButtonCenter();
  // The press and the lift are in separate frames, so the check between them can tell a sound on
  // touch from one on the completed click.
  runtime->PointerDown(at, 0);
  Frame();
  EXPECT_EQ(audio.played, (std::vector<std::string>{"click"})) << "before the finger is lifted";
  runtime->PointerUp(at, 0);
  Frame();
  EXPECT_EQ(audio.played.size(), 1u) << "the click itself adds no second sound";
}

TEST_F(ButtonSoundTest, ScreensCanOptOutOfButtonSounds) {
  controller->OpenMenu("Quiet Buttons", true);
  engine::Vec2 at = ButtonCenter();
  runtime->PointerDown(at, 0);
  runtime->PointerUp(at, 0);
  Frame();
  EXPECT_TRUE(audio.played.empty());
}

TEST_F(ButtonSoundTest, ACoveredScreensButtonsDoNotReact) {
  controller->OpenMenu("Buttons", true);
  // Taken before the popup opens, since afterwards the current screen would be the popup, not the
  // one with the button.
  engine::Vec2 at = ButtonCenter();
  // A popup without a page background: its dimmer covers the screen, but
  // even where nothing is drawn the covered screen's input is off.
  templates->Register("Empty", [](engine::SceneObject& root, const TemplateContext& ctx) {
    auto* screen = root.AddComponent<MenuScreen>();
    BuildScreenPage(*screen, ctx).background->SetActive(false);
  });
  controller->OpenMenu("Empty", true);
  runtime->PointerDown(at, 0);
  runtime->PointerUp(at, 0);
  Frame();
  // The same point gives a click in the uncovered case, so the silence here comes from the screen
  // on top.
  EXPECT_TRUE(audio.played.empty());
}

}  // namespace
}  // namespace nonogram::testing

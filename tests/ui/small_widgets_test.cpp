// The small screen pieces on a headless runtime: the button that tints all
// its parts, the one-shot flash, the phone/tablet background switch and the
// text aligner.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_receiver.h"
#include "engine/ui/label.h"
#include "ui/auto_movement.h"
#include "ui/button_multi_graphic.h"
#include "ui/layout_pieces.h"
#include "ui/device_layout.h"

namespace nonogram::testing {
namespace {

// Each test here gets its own runtime with one canvas root, because gtest builds the fixture anew
// every time, so a changed clock scale or font pointer cannot leak into the next test. Tests hang
// boxes under that root, add the component to be checked, set its fields, then drive it by whole
// frames or pointer events and read back colours, rotations or positions. The background test
// needs a different device per case, so it builds runtimes of its own instead.
class SmallWidgetsTest : public ::testing::Test {
 protected:
  SmallWidgetsTest() {
    root = rt.scene().CreateObject("Screen");
    root->AddComponent<engine::Canvas>(&rt.ui());
    root->AddComponent<engine::InputReceiver>();
  }
  engine::SceneObject* Box(engine::SceneObject* parent, const char* name, engine::Vec2 size) {
    engine::SceneObject* o = parent->AddChild(name);
    o->rect().SetFixedSize(size);
    return o;
  }
  // Steps whole frames of 1/60 s. Adding 0.5 before the cast rounds to the nearest count, so 0.25
  // s gives 15 frames and a product just under 18 still gives 18.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) rt.Frame(1.0 / 60);
  }
  // Made on the first call and then shared by the tests of this program. Being static it outlives
  // each fixture's runtime, which only holds a pointer to it.
  static engine::FontLibrary& Fonts() {
    static engine::FontLibrary fonts;
    return fonts;
  }

  engine::Runtime rt{engine::DeviceInfo{}, nullptr};
  engine::SceneObject* root;
};

TEST_F(SmallWidgetsTest, MultiGraphicButtonTintsEveryPartUnderItsTargetsParent) {
  // Row: the button's fill (its target), a caption and an icon that is still hidden.
  engine::SceneObject* row = Box(root, "Row", {300, 100});
  engine::SceneObject* fill = Box(row, "Fill", {300, 100});
  auto* fill_image = fill->AddComponent<engine::Image>();
  auto* caption = Box(row, "Caption", {200, 60})->AddComponent<engine::Label>("Play");
  // The caption comes after the fill in the row and overlaps it, so it must not take the press
  // meant for the button.
  caption->set_raycast_target(false);
  engine::SceneObject* icon_obj = Box(row, "Icon", {40, 40});
  auto* icon = icon_obj->AddComponent<engine::Image>();
  icon_obj->SetActive(false);
  auto* button = fill->AddComponent<ButtonMultiGraphic>();
  engine::Button::ColorBlock colors;
  colors.pressed = engine::Color(0.5f, 0.5f, 0.5f, 1);
  colors.color_multiplier = 1.5f;
  // With no fade the tint is complete as soon as the pointer event returns, so the checks below
  // need no frame in between.
  colors.fade_duration = 0;
  button->set_colors(colors);
  // Fill, caption and icon: the hidden icon counts too, and the search starts at Row, the parent
  // of the button's target.
  EXPECT_EQ(button->Graphics().size(), 3u);

  // Each colour channel is 0.5 × 1.5 = 0.75; alpha would be 1.5 and stops at 1.
  engine::Color pressed(0.75f, 0.75f, 0.75f, 1);  // clamped after the multiplier
  rt.events().PointerDown({360, 640});
  for (engine::Graphic* g : std::vector<engine::Graphic*>{fill_image, caption, icon}) EXPECT_EQ(g->tint(), pressed);
  rt.events().PointerUp({360, 640});
  EXPECT_EQ(caption->tint(), engine::Color::White());

  // A part removed on its own is left alone; other transitions change nothing.
  rt.scene().DestroyImmediate(icon_obj);
  rt.Frame(1.0 / 60);
  rt.events().PointerDown({360, 640});
  // Only the caption is read from here on, since `icon` went with its object.
  EXPECT_EQ(caption->tint(), pressed);
  rt.events().PointerUp({360, 640});
  // Switched while the button is released, so the caption starts white and the next press must
  // leave it so.
  button->set_transition(engine::Button::Transition::None);
  rt.events().PointerDown({360, 640});
  EXPECT_EQ(caption->tint(), engine::Color::White());
  rt.events().PointerUp({360, 640});
}

TEST_F(SmallWidgetsTest, AutoMovementTurnsItsObjectAtItsSpeedOnTheGameClock) {
  engine::SceneObject* spinner = Box(root, "Spinner", {40, 40});
  spinner->AddComponent<AutoMovement>()->rotationSpeed = {0, 0, -90};
  Run(1);
  // 60 frames of 1/60 s at −90° a second make −90°. One frame is 1.5°, so the tolerance of 2
  // forgives a frame more or less.
  EXPECT_NEAR(spinner->rect().rotation(), -90, 2);
  // A slowed game slows it too.
  rt.clock().set_time_scale(0.5f);
  Run(1);
  // Half speed for one more second adds −45° to the −90° already turned.
  EXPECT_NEAR(spinner->rect().rotation(), -135, 2);
}

TEST_F(SmallWidgetsTest, FlashFadesOutAndRemovesItself) {
  engine::SceneObject* flash = Box(root, "Flash", {720, 1280});
  auto* image = flash->AddComponent<engine::Image>();
  auto* anim = flash->AddComponent<FlashAnimation>();
  anim->targetObject = image;
  anim->lenght = 0.5f;
  Run(0.25);
  // OutSine: half way through time, about 71 % of the way to transparent.
  EXPECT_NEAR(image->color().a, 1 - 0.7071, 0.05);
  // 15 + 18 frames are 0.55 s, just past the 0.5 s length. The check then looks the object up by
  // name, because `flash` and `image` must not be used once it is gone.
  Run(0.3);
  EXPECT_EQ(root->Find("Flash"), nullptr);
}

TEST_F(SmallWidgetsTest, BackgroundKeepsOnlyTheVersionForTheDevice) {
  struct Case {
    const char* what;
    engine::DeviceClass device;  // the screen stack's device (used when no override is given)
    int override_tablet;         // -1: none; 0/1: the override's answer
    const char* kept;
  };
  const Case cases[] = {
      {"phone", engine::DeviceClass::Phone, -1, "Phone"},
      {"tablet", engine::DeviceClass::Tablet, -1, "Tablet"},
      {"override", engine::DeviceClass::Phone, 1, "Tablet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::DeviceEmulation emulation{c.device, false};
    engine::Runtime device_rt(emulation.Describe(emulation.DefaultPixelSize(), 96, "en"), nullptr);
    engine::SceneObject* holder = device_rt.scene().CreateObject("Background");
    // Kept inactive while it is put together, so the controller cannot decide before both versions
    // and its device question are set.
    holder->SetActive(false);
    engine::SceneObject* phone = holder->AddChild("Phone");
    engine::SceneObject* tablet = holder->AddChild("Tablet");
    // Both versions start hidden, so the last check of the loop proves that the kept one was
    // switched on.
    phone->SetActive(false);
    tablet->SetActive(false);
    auto* bg = holder->AddComponent<BackgroundController>();
    bg->versionForIPhone = phone;
    bg->versionForIPad = tablet;
    // The override case pairs a phone with the answer "tablet" and expects the tablet version, so
    // the answer counts and not the device. The other lambda refers to `device_rt`, which lives
    // until the end of this pass.
    if (c.override_tablet >= 0)
      bg->isTablet = [t = c.override_tablet == 1] { return t; };
    else
      bg->isTablet = [&device_rt] { return IsIPad(device_rt.device()); };
    holder->SetActive(true);  // created: it decides now
    device_rt.Frame(1.0 / 60);
    ASSERT_EQ(holder->child_count(), 1u);
    EXPECT_EQ(holder->child(0)->name(), c.kept);
    EXPECT_TRUE(holder->child(0)->active_self());
  }
}

TEST_F(SmallWidgetsTest, AlignerCentresTheTextWithWhatFollowsIt) {
  // The label needs fonts to be measured; the width check below stops the test if it has none.
  rt.ui().fonts = &Fonts();
  engine::SceneObject* group = Box(root, "Group", {600, 100});
  group->rect().set_anchored_position({10, 50});
  engine::SceneObject* text_obj = Box(group, "Caption", {300, 100});
  auto* label = text_obj->AddComponent<engine::Label>("Watch a video");
  auto* aligner = text_obj->AddComponent<Aligner>();
  aligner->text = label;
  float width = label->preferred_width();
  ASSERT_GT(width, 0);
  aligner->Align();
  // It is the parent that moves, not the caption. With a text 200 wide, x becomes −(300 + 200) / 2
  // = −250; the old x of 10 plays no part and y stays.
  EXPECT_FLOAT_EQ(group->rect().anchored_position().x, -(300 + width) / 2);
  EXPECT_FLOAT_EQ(group->rect().anchored_position().y, 50);
}

}  // namespace
}  // namespace nonogram::testing

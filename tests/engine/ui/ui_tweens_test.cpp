// Colour and fade shortcuts and the button fade, on a real tween manager.
#include <gtest/gtest.h>

#include "engine/input/event_system.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

class UiTweensTest : public UiTest {
 protected:
  UiTweensTest() {
    canvas = MakeCanvas("Screen");
    image = MakeBox(&canvas->object(), "Box", {}, {200, 100})->AddComponent<Image>();
  }
  void Step(float dt) { tweens.Update(dt, dt, dt); }

  TweenManager& tweens = scene.tweens();
  Canvas* canvas;
  Image* image;
};

TEST_F(UiTweensTest, ShortcutsAnimateAndStopByTheirComponent) {
  ColorTo(image, Color::Black(), 1)->SetEase(Ease::Linear);
  auto* group = canvas->object().AddComponent<CanvasGroup>();
  FadeTo(group, 0, 1)->SetEase(Ease::Linear);
  Step(0);
  Step(0.5f);
  EXPECT_NEAR(image->color().r, 0.5f, 1e-4f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
  EXPECT_EQ(tweens.Kill(image), 1);
  Step(0.5f);
  EXPECT_NEAR(image->color().r, 0.5f, 1e-4f);
  EXPECT_NEAR(group->alpha(), 0, 1e-4f);

  FadeTo(image, 0.25f, 0.2f);
  tweens.Complete(image);
  EXPECT_FLOAT_EQ(image->color().a, 0.25f);
  EXPECT_NEAR(image->color().r, 0.5f, 1e-4f);  // only the alpha moves
}

TEST_F(UiTweensTest, ButtonFadeIsApartFromTheGraphicsOwnTweens) {
  auto* button = image->object().AddComponent<Button>();
  Button::ColorBlock colors;
  colors.pressed = Color::Hex(0x000000);
  button->set_colors(colors);  // fade 0.1 s
  EventSystem events{scene};
  events.PointerDown({360, 640});
  EXPECT_EQ(tweens.Kill(image), 0);  // the game stopping the image's tweens leaves the fade
  Step(0);
  Step(0.05f);
  EXPECT_NEAR(image->tint().r, 0.5f, 1e-3f);
  Step(0.05f);
  EXPECT_EQ(image->tint(), Color::Hex(0x000000));

  // The fade dies with its graphic.
  events.PointerUp({360, 640});  // fades back to normal
  EXPECT_EQ(tweens.PlayingCount(), 1);
  scene.DestroyImmediate(&image->object());
  Step(0.05f);
  EXPECT_EQ(tweens.PlayingCount(), 0);
  Frame();
  Step(0.05f);
}

}  // namespace
}  // namespace engine::testing_ui

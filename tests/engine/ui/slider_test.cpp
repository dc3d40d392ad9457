// Sliders driven through the event system: the value from a click and from a
// drag, the grip on the handle, directions, whole numbers and clamping, and
// the layout of the fill and the handle.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/event_system.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

// A 400 × 400 track centred on the screen (screen x 160..560, y 440..840)
// with a fill and a 20-unit handle, ranging 0..10.
class SliderTest : public UiTest {
 protected:
  SliderTest() {
    canvas = MakeCanvas("Screen");
    SceneObject* track = MakeBox(&canvas->object(), "Slider", {0, 0}, {400, 400});
    track->AddComponent<Image>();
    fill = track->AddChild("Fill");
    fill->rect().set_size_delta({0, 0});
    fill->AddComponent<Image>();
    handle = track->AddChild("Handle");
    handle->rect().set_size_delta({20, 20});
    handle->AddComponent<Image>();
    slider = track->AddComponent<Slider>();
    slider->set_max_value(10);
    slider->set_fill_rect(fill);
    slider->set_handle_rect(handle);
    slider->onValueChanged.AddListener([this](float v) { reported.push_back(v); });
  }
  void Tap(Vec2 at) {
    events.PointerDown(at);
    events.PointerUp(at);
  }

  Canvas* canvas;
  SceneObject* fill;
  SceneObject* handle;
  Slider* slider;
  std::vector<float> reported;
  EventSystem events{scene};
};

TEST_F(SliderTest, ClickOnTheTrackJumpsThereAndLaysOutFillAndHandle) {
  Tap({460, 640});  // three quarters along
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  EXPECT_EQ(reported, (std::vector<float>{7.5f}));
  EXPECT_EQ(fill->rect().anchor_min(), (Vec2{0, 0}));
  EXPECT_EQ(fill->rect().anchor_max(), (Vec2{0.75f, 1}));
  EXPECT_EQ(handle->rect().anchor_min(), (Vec2{0.75f, 0}));
  EXPECT_EQ(handle->rect().anchor_max(), (Vec2{0.75f, 1}));
  // The fill now covers the track's left three quarters on screen.
  EXPECT_FLOAT_EQ(fill->rect().LocalToScreen().Apply({fill->rect().rect().max().x, 0}).x, 460);
}

TEST_F(SliderTest, DirectionDecidesWhereTheMinimumIs) {
  struct Case {
    Slider::Direction direction;
    float expected;  // pressing at screen (460, 700): 0.75 across, 0.35 up
    Vec2 fill_min, fill_max;
  };
  const Case cases[] = {
      {Slider::Direction::LeftToRight, 7.5f, {0, 0}, {0.75f, 1}},
      {Slider::Direction::RightToLeft, 2.5f, {0.75f, 0}, {1, 1}},
      {Slider::Direction::BottomToTop, 3.5f, {0, 0}, {1, 0.35f}},
      {Slider::Direction::TopToBottom, 6.5f, {0, 0.35f}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    slider->set_direction(c.direction);
    slider->SetValueWithoutNotify(0);
    Tap({460, 700});
    EXPECT_NEAR(slider->value(), c.expected, 1e-4);
    EXPECT_NEAR(fill->rect().anchor_min().x, c.fill_min.x, 1e-6);
    EXPECT_NEAR(fill->rect().anchor_min().y, c.fill_min.y, 1e-6);
    EXPECT_NEAR(fill->rect().anchor_max().x, c.fill_max.x, 1e-6);
    EXPECT_NEAR(fill->rect().anchor_max().y, c.fill_max.y, 1e-6);
  }
}

TEST_F(SliderTest, DragFromTheHandleKeepsTheGripAndClampsAtTheEnds) {
  slider->set_value(5);  // handle centred at screen x 360
  reported.clear();
  events.PointerDown({365, 640});  // on the handle, 5 right of its centre: no jump
  EXPECT_FLOAT_EQ(slider->value(), 5);
  events.PointerMove({405, 640});
  EXPECT_FLOAT_EQ(slider->value(), 6);
  events.PointerMove({700, 640});  // far past the end
  EXPECT_FLOAT_EQ(slider->value(), 10);
  events.PointerMove({0, 640});
  EXPECT_FLOAT_EQ(slider->value(), 0);
  events.PointerUp({0, 640});
  EXPECT_EQ(reported, (std::vector<float>{6, 10, 0}));

  // A drag that starts on the track jumps first, then follows.
  events.PointerDown({200, 640});
  EXPECT_FLOAT_EQ(slider->value(), 1);
  events.PointerMove({240, 640});
  EXPECT_FLOAT_EQ(slider->value(), 2);
  events.PointerUp({240, 640});
}

TEST_F(SliderTest, WholeNumbersRangeChangesAndInteractability) {
  slider->set_whole_numbers(true);
  Tap({452, 640});  // 7.3
  EXPECT_FLOAT_EQ(slider->value(), 7);
  slider->set_value(12.6f);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  slider->set_value(-3);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  slider->set_min_value(2);  // the value follows into the new range
  EXPECT_FLOAT_EQ(slider->value(), 2);
  EXPECT_FLOAT_EQ(slider->normalized_value(), 0);
  slider->set_normalized_value(0.5f);
  EXPECT_FLOAT_EQ(slider->value(), 6);
  EXPECT_EQ(reported, (std::vector<float>{7, 10, 0, 2, 6}));

  slider->SetValueWithoutNotify(9);
  EXPECT_FLOAT_EQ(handle->rect().anchor_min().x, 0.875f);
  slider->set_interactable(false);
  Tap({200, 640});
  EXPECT_FLOAT_EQ(slider->value(), 9);
  EXPECT_EQ(reported.size(), 5u);
}

// A slider that binds its value elsewhere sees every change, from code and
// from the pointer, through the one hook.
class RecordingSlider : public Cloneable<RecordingSlider, Slider> {
 public:
  std::vector<float> stored;

 protected:
  void Set(float input, bool send) override {
    Slider::Set(input, send);
    stored.push_back(value());
  }
};

TEST_F(SliderTest, DerivedSliderSeesEveryChangeThroughSet) {
  SceneObject* obj = MakeBox(&canvas->object(), "Speed", {0, 400}, {400, 40});
  obj->AddComponent<Image>();
  auto* bound = obj->AddComponent<RecordingSlider>();
  bound->set_max_value(4);
  bound->set_value(3);
  Tap({260, 240});  // a quarter along
  EXPECT_EQ(bound->stored, (std::vector<float>{0, 3, 1}));  // the range change, the code, the click
}

}  // namespace
}  // namespace engine::testing_ui

// Scroll views driven through the event system on a virtual clock: dragging
// the content, the edges (elastic, clamped), the glide after release, the
// normalized position, and buttons inside the clipped content.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

// A 400 × 400 viewport centred on the screen (screen x 160..560, y 440..840)
// over a content strip 1200 wide, its left edge on the viewport's left edge.
class ScrollRectTest : public UiTest {
 protected:
  ScrollRectTest() {
    canvas = MakeCanvas("Screen");
    view = MakeBox(&canvas->object(), "View", {0, 0}, {400, 400});
    view->AddComponent<Image>();
    view->AddComponent<RectMask>();
    content = view->AddChild("Content");
    content->rect().set_anchors({0, 0.5f}, {0, 0.5f});
    content->rect().set_pivot({0, 0.5f});
    content->rect().set_size_delta({1200, 400});
    scroll = view->AddComponent<ScrollRect>();
    scroll->set_content(content);
    scroll->set_vertical(false);
    scroll->onValueChanged.AddListener([this](Vec2 p) { positions.push_back(p.x); });
  }
  float ContentX() const { return content->rect().anchored_position().x; }
  // Presses at screen x `from`, moves past the drag threshold, then drags by
  // `step` pixels a frame for `frames` frames.
  void DragFrames(float from, float step, int frames) {
    events.PointerDown({from, 640});
    events.PointerMove({from + (step < 0 ? -11.f : 11.f), 640});  // the drag begins here
    float x = from + (step < 0 ? -11.f : 11.f);
    for (int i = 0; i < frames; ++i) {
      x += step;
      events.PointerMove({x, 640});
      Frame();
    }
    last_x = x;
  }

  Canvas* canvas;
  SceneObject* view;
  SceneObject* content;
  ScrollRect* scroll;
  std::vector<float> positions;
  float last_x = 0;
  EventSystem events{scene};
};

TEST_F(ScrollRectTest, DragMovesTheContentAlongScrollingAxesOnly) {
  events.PointerDown({400, 640});
  events.PointerMove({380, 600});  // past the threshold: the drag starts here
  events.PointerMove({280, 500});
  EXPECT_FLOAT_EQ(ContentX(), -100);
  EXPECT_FLOAT_EQ(content->rect().anchored_position().y, 0);  // vertical is off
  EXPECT_TRUE(scroll->dragging());
  EXPECT_FLOAT_EQ(scroll->horizontal_normalized_position(), 100.f / 800);
  EXPECT_EQ(positions, (std::vector<float>{100.f / 800}));
  events.PointerUp({280, 500});
  EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollRectTest, EdgesRubberBandWhenElasticAndStopWhenClamped) {
  // Elastic: pulled 100 past the left edge it follows only part of the way,
  // and springs back after release.
  events.PointerDown({300, 640});
  events.PointerMove({311, 640});
  events.PointerMove({411, 640});
  float pulled = ContentX();
  EXPECT_GT(pulled, 30);
  EXPECT_LT(pulled, 70);
  EXPECT_LT(scroll->horizontal_normalized_position(), 0);
  events.PointerUp({411, 640});
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(ContentX(), 0, 0.5);
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));

  scroll->set_movement_type(ScrollRect::MovementType::Clamped);
  events.PointerDown({300, 640});
  events.PointerMove({311, 640});
  events.PointerMove({411, 640});
  EXPECT_NEAR(ContentX(), 0, 1e-3);
  events.PointerMove({-600, 640});  // far the other way: stops at the right edge
  EXPECT_FLOAT_EQ(ContentX(), -800);
  EXPECT_FLOAT_EQ(scroll->horizontal_normalized_position(), 1);
  events.PointerUp({-600, 640});
}

TEST_F(ScrollRectTest, InertiaGlidesAndDecaysByTheRatePerSecond) {
  content->rect().set_size_delta({20000, 400});  // long enough never to reach an edge
  DragFrames(500, -10, 10);  // 600 units a second to the left
  float released = ContentX();
  float v0 = scroll->velocity().x;
  EXPECT_LT(v0, -300);
  events.PointerUp({last_x, 640});

  // While it glides the main loop must keep running frames: a routine waits for the next one.
  EXPECT_EQ(scene.routines().SecondsUntilNext(), 0);
  Frame();
  EXPECT_LT(ContentX(), released);  // still moving after release
  float v1 = scroll->velocity().x;
  for (int i = 0; i < 60; ++i) Frame();  // one second later
  EXPECT_NEAR(scroll->velocity().x / v1, scroll->deceleration_rate(), 1e-3);
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_EQ(scroll->velocity().x, 0);
  EXPECT_LT(scene.routines().SecondsUntilNext(), 0) << "at rest the loop may sleep";
  float rest = ContentX();
  Frame();
  EXPECT_EQ(ContentX(), rest);

  // A press catches a glide; without inertia the content stops at release.
  DragFrames(500, -10, 10);
  events.PointerUp({last_x, 640});
  Frame();
  events.PointerDown({300, 640});
  EXPECT_EQ(scroll->velocity().x, 0);
  events.PointerUp({300, 640});
  scroll->set_inertia(false);
  DragFrames(500, -10, 10);
  events.PointerUp({last_x, 640});
  rest = ContentX();
  Frame();
  EXPECT_EQ(ContentX(), rest);
}

TEST_F(ScrollRectTest, NormalizedPositionPlacesTheContentOnBothAxes) {
  scroll->set_horizontal_normalized_position(0.5f);
  EXPECT_FLOAT_EQ(ContentX(), -400);
  scroll->set_horizontal_normalized_position(1);
  EXPECT_FLOAT_EQ(ContentX(), -800);
  EXPECT_EQ(positions, (std::vector<float>{0.5f, 1}));

  // A column hanging from the viewport's top: 1 shows its top, 0 its bottom.
  content->rect().set_anchors({0.5f, 1}, {0.5f, 1});
  content->rect().set_pivot({0.5f, 1});
  content->rect().set_anchored_position({0, 0});
  content->rect().set_size_delta({400, 1200});
  scroll->set_vertical(true);
  EXPECT_FLOAT_EQ(scroll->vertical_normalized_position(), 1);
  scroll->set_vertical_normalized_position(0);
  EXPECT_FLOAT_EQ(content->rect().anchored_position().y, 800);
  scroll->set_normalized_position({0, 0.25f});
  EXPECT_FLOAT_EQ(content->rect().anchored_position().y, 600);
  // Content no wider than the view cannot scroll: it stays at the start.
  EXPECT_FLOAT_EQ(scroll->horizontal_normalized_position(), 0);
}

TEST_F(ScrollRectTest, ButtonsInTheContentAreClippedAndDragsScrollInsteadOfClicking) {
  int inside = 0, outside = 0;
  auto add_button = [&](const char* name, float x, int* count) {
    SceneObject* b = content->AddChild(name);
    b->rect().set_anchors({0, 0.5f}, {0, 0.5f});
    b->rect().set_size_delta({100, 100});
    b->rect().set_anchored_position({x, 0});
    b->AddComponent<Image>();
    b->AddComponent<Button>()->onClick.AddListener([count] { ++*count; });
  };
  add_button("Inside", 200, &inside);    // screen x 310..410
  add_button("Outside", 600, &outside);  // screen x 710..810, beyond the view
  events.PointerDown({760, 640});
  events.PointerUp({760, 640});
  EXPECT_EQ(outside, 0);
  events.PointerDown({360, 640});
  events.PointerUp({360, 640});
  EXPECT_EQ(inside, 1);

  events.PointerDown({360, 640});
  events.PointerMove({340, 640});  // the drag begins: the button lets go
  events.PointerMove({300, 640});
  events.PointerUp({300, 640});
  EXPECT_EQ(inside, 1);
  EXPECT_FLOAT_EQ(ContentX(), -40);
}

}  // namespace
}  // namespace engine::testing_ui

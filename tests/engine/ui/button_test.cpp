// Buttons and event triggers driven through the event system: clicks, the
// tint of the target graphic, interactability, and cloned templates.
#include <gtest/gtest.h>

#include "engine/input/event_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

// Sends pointer events at screen positions through a real EventSystem and checks what a button and
// its triggers make of them. Each test starts from the constructor's scene: a 200 × 100 button in
// the middle of the canvas, with an Image that takes the tint and a listener that adds to clicks.
// A press and its release are separate calls, so a test can look at the state in between. The
// triggers share the button's object, and their listeners write to locals of the test, so events
// must be sent while the test body is still running.
class ButtonTest : public UiTest {
 protected:
  ButtonTest() {
    canvas = MakeCanvas("Screen");
    SceneObject* obj = MakeBox(&canvas->object(), "Button", {0, 0}, {200, 100});
    image = obj->AddComponent<Image>();
    button = obj->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  // The default point is the button's centre, which covers x 260..460 and y 590..690. Press and
  // release use the same point and button index, so no drag can start in between.
  void Tap(Vec2 at = {360, 640}, int button_index = 0) {
    events.PointerDown(at, button_index);
    events.PointerUp(at, button_index);
  }
  Canvas* canvas;
  Image* image;
  Button* button;
  int clicks = 0;
  EventSystem events{scene};
};

TEST_F(ButtonTest, ClickRaisesOnClickOnlyForThePrimaryButtonWhileInteractable) {
  EXPECT_EQ(button->target_graphic(), image);  // found on its own object
  Tap();
  EXPECT_EQ(clicks, 1);
  Tap({360, 640}, 1);
  EXPECT_EQ(clicks, 1);
  button->set_interactable(false);
  Tap();
  EXPECT_EQ(clicks, 1);
  button->set_interactable(true);
  // The group sits on the canvas, above the button, and the button's own flag stays true. State is
  // read with no frame in between, so a change in a parent group has to show at once.
  auto* group = canvas->object().AddComponent<CanvasGroup>();
  group->set_interactable(false);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(button->state(), Button::State::Disabled);
  Tap();
  EXPECT_EQ(clicks, 1);
  group->set_interactable(true);
  EXPECT_EQ(button->state(), Button::State::Normal);
  Tap();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TargetGraphicTintFollowsTheState) {
  Button::ColorBlock colors;
  colors.pressed = Color::Hex(0x808080);
  colors.disabled = Color::Hex(0x404040, 0.5f);
  // With no fade the tint reaches its final value within the event call, so the checks need no
  // clock or frame.
  colors.fade_duration = 0;
  button->set_colors(colors);
  image->set_color(Color::Hex(0xFF0000));

  events.PointerDown({360, 640});
  EXPECT_EQ(button->state(), Button::State::Pressed);
  EXPECT_EQ(image->tint(), colors.pressed);
  EXPECT_EQ(image->color(), Color::Hex(0xFF0000));  // the game's colour is left alone
  events.PointerMove({10, 10});                      // finger slides off: no pressed look
  EXPECT_NE(button->state(), Button::State::Pressed);
  events.PointerUp({10, 10});
  EXPECT_EQ(image->tint(), colors.normal);
  EXPECT_EQ(clicks, 0);

  button->set_interactable(false);
  EXPECT_EQ(image->tint(), colors.disabled);
  // The drawn colour is the image's colour times the tint. The image is full red, so its red
  // channel is 1 × 0x40/255, about 0.251, which is the tint's own red.
  EXPECT_FLOAT_EQ(image->DrawColor().r, colors.disabled.r);
}

// No button is held here, so moves alone drive the highlight. The trigger counts crossings of the
// edge, not moves: x 370 is still inside 260..460 and adds nothing.
TEST_F(ButtonTest, MouseHoverHighlightsUntilThePointerLeaves) {
  auto* trigger = button->object().AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger->AddListener(EventTrigger::Type::PointerEnter, [&](PointerEventData&) { seen.push_back("enter"); });
  trigger->AddListener(EventTrigger::Type::PointerExit, [&](PointerEventData&) { seen.push_back("exit"); });
  events.PointerMove({360, 640});
  EXPECT_EQ(button->state(), Button::State::Highlighted);
  events.PointerMove({370, 640});  // still over it: no new enter
  events.PointerMove({10, 10});
  EXPECT_EQ(button->state(), Button::State::Normal);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(ButtonTest, PressScaleIsUndoneOnRelease) {
  button->set_press_scale(0.9f);
  events.PointerDown({360, 640});
  EXPECT_EQ(button->object().rect().scale(), (Vec2{0.9f, 0.9f}));
  events.PointerUp({360, 640});
  EXPECT_EQ(button->object().rect().scale(), (Vec2{1, 1}));
}

TEST_F(ButtonTest, ClonedButtonWorksAndTintsItsOwnGraphic) {
  SceneObject& tpl = button->object();
  SceneObject* icon = tpl.AddChild("Icon");
  auto* icon_image = icon->AddComponent<Image>();
  button->set_target_graphic(icon_image);
  // The third colour is the pressed one, checked below, and the final 0 turns the fade off so the
  // tint can be read right after the press.
  button->set_colors({Color::White(), Color::White(), Color::Hex(0x808080), Color::Hex(0x404040), 1, 0});

  SceneObject* copy = scene.Instantiate(tpl);
  // Layout y grows upwards and screen y downwards, so 640 - 300 = 340. The copy's box covers y
  // 290..390, clear of the original's 590..690, so a tap on one cannot land on the other.
  copy->rect().set_anchored_position({0, 300});  // screen y 340 at its centre
  auto* copy_button = copy->GetComponent<Button>();
  auto* copy_icon = copy->Find("Icon")->GetComponent<Image>();
  ASSERT_NE(copy_button, button);
  EXPECT_EQ(copy_button->target_graphic(), copy_icon);
  int copy_clicks = 0;
  copy_button->onClick.AddListener([&] { ++copy_clicks; });

  events.PointerDown({360, 340});
  EXPECT_EQ(copy_icon->tint(), Color::Hex(0x808080));
  EXPECT_EQ(icon_image->tint(), Color::White());
  events.PointerUp({360, 340});
  // Listeners of the template come along with the copy; the copy's own only fire for it.
  EXPECT_EQ(copy_clicks, 1);
  // The fixture's listener was on the template before it was copied, so a click on the copy raises
  // this count too. The tap on the original then takes it to 2 and leaves copy_clicks at 1.
  EXPECT_EQ(clicks, 1);
  Tap();
  EXPECT_EQ(copy_clicks, 1);
  EXPECT_EQ(clicks, 2);
}

// The icon a button tints may be destroyed on its own; the button then
// drops it instead of writing into freed memory.
TEST_F(ButtonTest, TargetGraphicDestroyedApartFromTheButton) {
  SceneObject* icon = button->object().AddChild("Icon");
  button->set_target_graphic(icon->AddComponent<Image>());
  // Destroy is deferred, so the frame has to run before the tap for the icon to be really gone.
  scene.Destroy(icon);
  Frame();
  Tap();
  EXPECT_EQ(clicks, 1);
  // The button does not fall back to the Image on its own object, though that was its first
  // target. That Image still takes the hit, so the click goes through.
  EXPECT_EQ(button->target_graphic(), nullptr);
}

TEST_F(ButtonTest, PressTriggerRunsBeforeTheClick) {
  std::vector<std::string> order;
  auto* trigger = button->object().AddComponent<EventTrigger>();
  trigger->AddListener(EventTrigger::Type::PointerDown, [&](PointerEventData&) { order.push_back("sound"); });
  button->onClick.AddListener([&] { order.push_back("click"); });
  events.PointerDown({360, 640});
  EXPECT_EQ(order, (std::vector<std::string>{"sound"}));
  events.PointerUp({360, 640});
  EXPECT_EQ(order, (std::vector<std::string>{"sound", "click"}));
}

// Recorder of drags on a parent, to see that a press-only trigger below leaves them alone.
class DragSink : public Cloneable<DragSink>, public IBeginDragHandler, public IDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  void OnDrag(PointerEventData&) override { ++drags; }
  int begins = 0, drags = 0;
};

// A move from 360 to 420 is a drag, and its target is looked up from the hit object towards the
// root. The trigger has no drag entry at first, so the search passes it by and reaches the sink on
// the canvas. The release is still over the button, but the drag has cancelled the click.
TEST_F(ButtonTest, TriggerTakesOnlyTheKindsItHasEntriesFor) {
  auto* sink = canvas->object().AddComponent<DragSink>();
  auto* trigger = button->object().AddComponent<EventTrigger>();
  int downs = 0;
  trigger->AddListener(EventTrigger::Type::PointerDown, [&](PointerEventData&) { ++downs; });
  events.PointerDown({360, 640});
  events.PointerMove({420, 640});
  events.PointerUp({420, 640});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(sink->begins, 1);  // the scroll-view-like parent still gets the drag
  EXPECT_EQ(clicks, 0);

  // With a drag entry the trigger becomes the drag target itself.
  std::vector<std::string> seen;
  trigger->AddListener(EventTrigger::Type::BeginDrag, [&](PointerEventData&) { seen.push_back("begin"); });
  trigger->AddListener(EventTrigger::Type::Drag, [&](PointerEventData& e) { seen.push_back("drag " + std::to_string(int(e.delta.x))); });
  trigger->AddListener(EventTrigger::Type::EndDrag, [&](PointerEventData&) { seen.push_back("end"); });
  EXPECT_EQ(trigger->Count(EventTrigger::Type::Drag), 1);
  events.PointerDown({360, 640});
  events.PointerMove({380, 640});
  events.PointerMove({385, 640});
  events.PointerUp({385, 640});
  // The first move gives both the begin and a drag of 380 - 360 = 20, the second a drag of 5. The
  // sink stays at one begin, so a drag has a single target.
  EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drag 20", "drag 5", "end"}));
  EXPECT_EQ(sink->begins, 1);
}

TEST_F(ButtonTest, TriggerListenerMayClearTheTriggerOrDestroyTheObject) {
  auto* trigger = button->object().AddComponent<EventTrigger>();
  int later = 0;
  // Clear removes the entry that is running as well as the one after it. The button's onClick is a
  // separate list, so the release still clicks.
  trigger->AddListener(EventTrigger::Type::PointerDown, [&](PointerEventData&) { trigger->Clear(); });
  trigger->AddListener(EventTrigger::Type::PointerDown, [&](PointerEventData&) { ++later; });
  events.PointerDown({360, 640});
  events.PointerUp({360, 640});
  EXPECT_EQ(later, 0);
  EXPECT_EQ(clicks, 1);

  // The trigger is empty again by now, so these two entries are the whole list. Once the object is
  // gone neither the next listener nor the release may reach it.
  trigger->AddListener(EventTrigger::Type::PointerDown,
                       [&](PointerEventData&) { scene.DestroyImmediate(&button->object()); });
  trigger->AddListener(EventTrigger::Type::PointerDown, [&](PointerEventData&) { ++later; });
  events.PointerDown({360, 640});
  events.PointerUp({360, 640});
  EXPECT_EQ(later, 0);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing_ui

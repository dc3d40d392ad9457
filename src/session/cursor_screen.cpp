// The cursor mode's screen parts (see the header):
//
//   Board Area          EventTrigger (the handlers of the control mode)
//     Touch Area        a transparent pad around the board, cursor mode only
//     … Board
//         Cursor        the indicator: a pointer whose tip is the cursor
//           Mode Icon   the tool at the cursor: Dot / Cross
//   Header
//     ButtonCursorMode  MenuButtonToggle: the touch or the cursor mode
#include "session/cursor_screen.h"

#include "engine/gfx/shape.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "session/game_controller.h"
#include "ui/menu_button_toggle.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace nonogram {

namespace {

using engine::SceneObject;
using engine::Shape;
using engine::Vec2;

constexpr float kPointerSize = 84;
constexpr float kModeIconSize = 40;
// How far the touch area reaches past the board with its clues, layout units.
constexpr float kTouchMargin = 40;

SceneObject* Stretch(SceneObject& parent, const char* name, Vec2 grow = {0, 0}) {
  SceneObject* obj = parent.AddChild(name);
  obj->rect().set_anchors({0, 0}, {1, 1});
  obj->rect().set_size_delta(grow);
  obj->rect().set_anchored_position({0, 0});
  return obj;
}

// The header's switch: a round button with the pointer, filled navy while the cursor mode is on.
SceneObject* BuildToggle(SceneObject& header) {
  const float size = theme::kIconButtonSize;
  SceneObject* button = header.AddChild("ButtonCursorMode");
  Place(*button, {1, 0.5f}, {-(theme::kPageMargin - theme::kSpaceM), 0}, {size, size}, Vec2{1, 0.5f});
  engine::Image* fill = engine::AddShapeImage(*button, Shape::Of(Shape::Kind::Ellipse), theme::kTint, /*raycast=*/true);
  auto* click = button->AddComponent<engine::Button>();
  click->set_target_graphic(fill);
  // The pointer in navy while off, in white on the navy fill while on.
  SceneObject* icons[2];
  for (int on = 0; on < 2; ++on) {
    icons[on] = button->AddChild(on ? "Icon On" : "Icon Off");
    Place(*icons[on], {0.5f, 0.5f}, {4, 4}, {size * 0.6f, size * 0.6f}, Vec2{0.5f, 0.5f});
    DrawCursorPointer(*icons[on], on ? theme::kCard : theme::kNavy, on ? theme::kNavy : theme::kTint);
  }
  auto* toggle = button->AddComponent<MenuButtonToggle>();
  toggle->targets[0] = fill;
  // Target 1 is the knob of a switch; this button has none that moves.
  toggle->targets[1] = icons[0]->GetComponentInChildren<engine::Image>();
  toggle->anchorsOnOff = {Vec2{0, 0}, Vec2{0, 0}};
  toggle->colorsOnOff = {theme::kNavy, theme::kTint};
  toggle->targetsOnOff.push_back(icons[1]);
  toggle->targetsOnOff.push_back(icons[0]);
  OnClick(*button, [](SceneObject& self) {
    if (auto* t = self.GetComponent<MenuButtonToggle>()) t->OnToggle();
  });
  return button;
}

}  // namespace

void DrawCursorPointer(SceneObject& holder, const engine::Color& fill, const engine::Color& halo) {
  // A triangle turned to point down-left.
  for (int layer = 0; layer < 2; ++layer) {
    SceneObject* tri = Stretch(holder, layer == 0 ? "Halo" : "Pointer", layer == 0 ? Vec2{14, 14} : Vec2{0, 0});
    tri->rect().set_rotation(135);
    engine::AddShapeImage(*tri, Shape::Of(Shape::Kind::Triangle), layer == 0 ? halo : fill);
  }
}

void BuildCursorParts(SceneObject& playArea, SceneObject& board, SceneObject& header, GameScreenParts& parts) {
  parts.boardTrigger = playArea.AddComponent<engine::EventTrigger>();
  // Under everything else in the area, so the board's own objects stay on top.
  SceneObject* touch = Stretch(playArea, "Touch Area", {2 * kTouchMargin, 2 * kTouchMargin});
  touch->SetSiblingIndex(0);
  engine::AddShapeImage(*touch, Shape::Box(), engine::Color::Clear(), /*raycast=*/true);
  touch->SetActive(false);
  parts.cursor.touchArea = touch;

  SceneObject* cursor = board.AddChild("Cursor");
  Place(*cursor, {0, 1}, {0, 0}, {kPointerSize, kPointerSize}, PenControl::kPivotIdle);
  SceneObject* pointer = Stretch(*cursor, "Pointer Shape");
  DrawCursorPointer(*pointer, theme::kNavy, theme::kCard);
  // The tool at the cursor, up and right of the pointer: a dot or a cross on a white chip.
  SceneObject* mode = cursor->AddChild("Mode Icon");
  Place(*mode, {1, 1}, {0, 0}, {kModeIconSize, kModeIconSize}, Vec2{0.5f, 0.5f});
  engine::AddShapeImage(*mode, Shape::Rounded(10), theme::kCard);
  SceneObject* dot = mode->AddChild("Dot");
  Place(*dot, {0.5f, 0.5f}, {0, 0}, {kModeIconSize * 0.6f, kModeIconSize * 0.6f}, Vec2{0.5f, 0.5f});
  engine::AddShapeImage(*dot, Shape::Rounded(4), theme::kNavy);
  SceneObject* cross = mode->AddChild("Cross");
  Place(*cross, {0.5f, 0.5f}, {0, 0}, {kModeIconSize * 0.62f, kModeIconSize * 0.62f}, Vec2{0.5f, 0.5f});
  engine::AddShapeImage(*cross, Shape::Of(Shape::Kind::Cross, 5, true), theme::kInk);
  cross->SetActive(false);
  cursor->SetActive(false);
  parts.cursor.indicator = cursor;
  parts.cursor.modeIcon = mode;
  parts.cursor.modeDot = dot;
  parts.cursor.modeCross = cross;

  SceneObject* toggle = BuildToggle(header);
  toggle->SetActive(false);
  parts.cursor.toggle = toggle;
}

}  // namespace nonogram

// The event system: turns raw pointer input into pointer events on the
// scene's objects. The runtime feeds it presses, moves and releases in
// screen pixels; it hit-tests the canvases that take input (highest sort
// order first, within a canvas the graphic drawn last first) and sends
// down, up, click, enter/exit and drag events to the handlers found up the
// hierarchy from the hit. Mouse and touch are one pointer: while one pointer
// is down, others are ignored. Handlers may destroy objects or open screens
// from their callbacks; the system checks between steps.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/input/pointer_event.h"

namespace engine {

class Scene;
class SceneObject;
class Component;
class Graphic;
class Canvas;

class EventSystem {
 public:
  // Dispatches into `scene`, which must outlive the event system.
  explicit EventSystem(Scene& scene);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // One raycast hit: the graphic, its object and its canvas.
  struct Hit {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
  };

  // --- Raw input from the platform (screen pixels, y down).
  void PointerDown(Vec2 position, int button = 0, int pointer_id = 0);
  void PointerMove(Vec2 position, int pointer_id = 0);
  void PointerUp(Vec2 position, int button = 0, int pointer_id = 0);
  // Ends a press without a click (focus lost, the window left): up and end-drag are sent.
  void CancelPointer();

  // Movement in pixels a press must exceed to become a drag (the runtime sets it from the dpi).
  float drag_threshold() const { return drag_threshold_; }
  void set_drag_threshold(float pixels) { drag_threshold_ = pixels; }
  // Seconds within which a second click counts as a double click.
  void set_double_click_time(double seconds) { double_click_time_ = seconds; }

  // --- Queries.
  // Every hit at the point, the topmost first.
  std::vector<Hit> RaycastAll(Vec2 position) const;
  // The object of the topmost hit, or nullptr.
  SceneObject* HitTest(Vec2 position) const;
  // The handler object up the hierarchy from `obj` that takes events of `type`.
  static SceneObject* FindHandlerObject(SceneObject* obj, PointerEventType type);
  // True while a pointer is pressed.
  bool pointer_pressed() const { return pressed_; }
  // The state of the pointer (last press, drag, hover).
  const PointerEventData& pointer() const { return data_; }

 private:
  void Send(SceneObject* obj, PointerEventType type);
  void UpdateHover(SceneObject* new_hovered);
  void DropDeadReferences();

  Scene& scene_;
  PointerEventData data_;
  std::vector<SceneObject*> hover_path_;  // objects that got enter, innermost first
  bool pressed_ = false;
  Vec2 last_position_;
  float drag_threshold_ = 10;
  double double_click_time_ = 0.3;
  double last_click_time_ = -1;
  SceneObject* last_click_target_ = nullptr;
};

}  // namespace engine

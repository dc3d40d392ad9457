// Pointer events: the data every handler receives and the handler
// interfaces a component implements to receive them. Positions are screen
// pixels with y growing downwards, as the platform reports them; use
// `RectTransform::ScreenToLocal` or `DeltaIn` to get layout units.
//
// Sections: event data · handler interfaces.
#pragma once

#include "engine/base/math.h"

namespace engine {

class SceneObject;
class RectTransform;

// The kinds of pointer event the event system sends.
enum class PointerEventType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  InitializePotentialDrag,
  BeginDrag,
  Drag,
  EndDrag,
};

// --- Event data: one per pointer, kept from press to release.
struct PointerEventData {
  Vec2 position;         // where the pointer is now (screen pixels, y down)
  Vec2 press_position;   // where it went down
  Vec2 delta;            // movement since the previous event of this pointer
  int button = 0;        // 0 primary (finger, left mouse), 1 secondary
  int pointer_id = 0;    // which finger or mouse
  int click_count = 0;   // 1 for a single click, 2 for a double click, ...
  SceneObject* hovered = nullptr;       // the object under the pointer (first raycast hit)
  SceneObject* raw_press = nullptr;     // the object hit at the press
  SceneObject* press_target = nullptr;  // the object that took the press (down handler), or nullptr
  SceneObject* drag_target = nullptr;   // the object that takes drag events, or nullptr
  bool dragging = false;                // a drag has begun and not yet ended
  bool eligible_for_click = false;      // released here, the press would still be a click
  bool used = false;                    // a handler consumed the event
  bool canceled = false;                // the release is the platform taking the pointer away (focus lost)

  // Marks the event as consumed.
  void Use() { used = true; }
  // The movement since the previous event in `rect`'s own layout units (y up).
  Vec2 DeltaIn(const RectTransform& rect) const;
};

// --- Handler interfaces. A component implements the ones it wants; the
// event system finds them on the first object up the hierarchy from the
// hit that has an active, enabled handler of the event's kind, and calls
// every such component on that object in component order.

// Receives the pointer coming over the object.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
// Receives the pointer leaving the object.
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
// Receives the press.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
// Receives the release; sent to the object that took the press, wherever the pointer is.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Receives a release over the object that took the press, when no drag began.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Told at the press that a drag may follow.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
// Receives the start of a drag (the pointer moved past the threshold).
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
// Receives every move during a drag; implementing it makes an object a drag target.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
// Receives the release that ends a drag.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// A component that implements many handler interfaces but wants only some
// kinds (an event trigger with a few entries) says which, so it does not
// take drags away from a scroll view above it.
class IPointerEventFilter {
 public:
  virtual ~IPointerEventFilter() = default;
  virtual bool HandlesPointerEvent(PointerEventType type) const = 0;
};

}  // namespace engine

// A slider: a value between a minimum and a maximum, set by pressing on the
// track (the value jumps there) or by dragging (the value follows the
// pointer; a press on the handle keeps the grip offset, so the handle does not
// jump under the finger). The fill rectangle stretches from the start of the
// track to the value and the handle sits at the value: both are laid out
// through their anchors, so they must be children of the track.
//
// Derived sliders that bind the value to a setting override `Set`, which
// every change goes through.
#pragma once

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class RectTransform;

class Slider : public Cloneable<Slider>,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
 public:
  // Where the minimum lies; the maximum is at the other end.
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // Raised with the new value whenever it changes (by the pointer or by set_value).
  Event<float> onValueChanged;

  // --- Range and value. Changing the range clamps the value (and notifies).
  float min_value() const { return min_value_; }
  void set_min_value(float v);
  float max_value() const { return max_value_; }
  void set_max_value(float v);
  // Values are rounded to whole numbers.
  bool whole_numbers() const { return whole_numbers_; }
  void set_whole_numbers(bool on);
  // The value, clamped to the range (and rounded when whole numbers are on).
  float value() const { return value_; }
  void set_value(float v) { Set(v, true); }
  // Sets the value and the look without raising onValueChanged.
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The value as 0..1 across the range (0 when the range is empty).
  float normalized_value() const;
  void set_normalized_value(float n);

  // --- Look and layout.
  Direction direction() const { return direction_; }
  void set_direction(Direction d);
  // Stretched from the track's start to the value (optional).
  SceneObject* fill_rect() const { return fill_rect_; }
  void set_fill_rect(SceneObject* obj);
  // Placed at the value (optional); the pointer area is its parent when set,
  // otherwise the fill's parent, otherwise the slider's own rectangle.
  SceneObject* handle_rect() const { return handle_rect_; }
  void set_handle_rect(SceneObject* obj);

  // The slider's own switch; a non-interactable slider ignores the pointer.
  bool interactable() const { return interactable_; }
  void set_interactable(bool on) { interactable_ = on; }
  // Own flag and every canvas group above.
  bool IsInteractable() const;

  // --- Pointer handling (primary button only).
  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& e) override;

  // Lays out the fill and the handle when enabled.
  void OnEnable() override { UpdateVisuals(); }

 protected:
  // Every change of the value goes through here: clamps and rounds `input`,
  // lays out the fill and the handle, and raises onValueChanged when asked
  // and the value changed.
  virtual void Set(float input, bool send_callback);
  // The value `input` becomes within the range (rounded when whole numbers are on).
  float ClampValue(float input) const;

 private:
  bool Horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
  bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  const RectTransform& PointerArea() const;
  void UpdateVisuals();
  // Sets the value from a pointer position, less the grip offset.
  void UpdateDrag(Vec2 screen_position);

  float min_value_ = 0, max_value_ = 1, value_ = 0;
  bool whole_numbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  Ref<SceneObject> fill_rect_{this};
  Ref<SceneObject> handle_rect_{this};
  bool interactable_ = true;
  Vec2 grip_offset_;  // pointer minus handle pivot in the pointer area's space, when the press hit the handle
};

}  // namespace engine

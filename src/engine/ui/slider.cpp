/*
 * Turns pointer positions and setter calls into one value and lays out the fill and handle from
 * it. A press or drag becomes a 0..1 fraction along the pointer area in UpdateDrag, then reaches
 * the virtual Set through set_normalized_value. Set moves the anchors before it notifies, so
 * listeners see the new layout. OnPointerDown has to come before OnDrag, because it sets the grip
 * offset that drags subtract.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {
float Along(Vec2 v, bool horizontal) { return horizontal ? v.x : v.y; }

// The pivot of `obj` in `area`'s space.
Vec2 PivotIn(const SceneObject& obj, const RectTransform& area) {
  // The local origin is the pivot; going through screen space bridges the two rectangles'
  // different transforms.
  return area.ScreenToLocal(obj.rect().LocalToScreen().Apply({0, 0}));
}
}  // namespace

void Slider::set_min_value(float v) {
  if (v == min_value_) return;
  min_value_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_max_value(float v) {
  if (v == max_value_) return;
  max_value_ = v;
  Set(value_, true);
  // Needed even when Set returns early: value 5 of 0..10 moves from the middle to a quarter once
  // the maximum is 20.
  UpdateVisuals();
}

void Slider::set_whole_numbers(bool on) {
  if (on == whole_numbers_) return;
  whole_numbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_direction(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::set_fill_rect(SceneObject* obj) {
  fill_rect_ = obj;
  UpdateVisuals();
}

void Slider::set_handle_rect(SceneObject* obj) {
  handle_rect_ = obj;
  UpdateVisuals();
}

bool Slider::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(object()); }

float Slider::ClampValue(float input) const {
  // The minimum may exceed the maximum, but std::clamp needs ordered ends.
  float lo = std::min(min_value_, max_value_), hi = std::max(min_value_, max_value_);
  float v = std::clamp(input, lo, hi);
  return whole_numbers_ ? std::round(v) : v;
}

float Slider::normalized_value() const {
  // Avoids dividing by zero. A falling range still works: value 4 in 10..0 gives -6 / -10 = 0.6.
  if (min_value_ == max_value_) return 0;
  return Clamp01((value_ - min_value_) / (max_value_ - min_value_));
}

void Slider::set_normalized_value(float n) { set_value(Lerp(min_value_, max_value_, Clamp01(n))); }

void Slider::Set(float input, bool send_callback) {
  float v = ClampValue(input);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (send_callback) onValueChanged.Invoke(value_);
}

const RectTransform& Slider::PointerArea() const {
  if (handle_rect_ && handle_rect_->parent()) return handle_rect_->parent()->rect();
  if (fill_rect_ && fill_rect_->parent()) return fill_rect_->parent()->rect();
  return object().rect();
}

void Slider::UpdateVisuals() {
  float n = normalized_value();
  // Anchors count from the left and bottom, so a reversed slider at 0.25 is drawn at 0.75.
  float at = Reversed() ? 1 - n : n;
  int axis = Horizontal() ? 0 : 1;
  if (fill_rect_) {
    Vec2 lo{0, 0}, hi{1, 1};
    // The fill grows from the end the minimum lies at.
    if (Reversed())
      (axis == 0 ? lo.x : lo.y) = at;
    else
      (axis == 0 ? hi.x : hi.y) = at;
    fill_rect_->rect().set_anchors(lo, hi);
  }
  if (handle_rect_) {
    Vec2 lo{0, 0}, hi{1, 1};
    (axis == 0 ? lo.x : lo.y) = at;
    (axis == 0 ? hi.x : hi.y) = at;
    handle_rect_->rect().set_anchors(lo, hi);
  }
}

void Slider::UpdateDrag(Vec2 screen_position) {
  const RectTransform& area = PointerArea();
  Rect r = area.rect();
  float length = Along(r.size(), Horizontal());
  if (length <= 0) return;
  Vec2 local = area.ScreenToLocal(screen_position) - grip_offset_;
  // With a left edge of -100 and length 200, local x 50 gives 0.75, or 0.25 when reversed.
  float n = Clamp01((Along(local, Horizontal()) - Along(r.min(), Horizontal())) / length);
  set_normalized_value(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
  // Cleared first, so a press on the track does not inherit an earlier grip.
  grip_offset_ = {0, 0};
  if (handle_rect_ && handle_rect_->active_in_hierarchy()) {
    const RectTransform& handle = handle_rect_->rect();
    if (handle.rect().Contains(handle.ScreenToLocal(e.position))) {
      // Grabbing the handle keeps it where it is under the finger.
      const RectTransform& area = PointerArea();
      // A press at 57 with the pivot at 50 stores 7; dragging to 67 then aims for 60.
      grip_offset_ = area.ScreenToLocal(e.position) - PivotIn(*handle_rect_, area);
      return;
    }
  }
  UpdateDrag(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(e.position);
}

}  // namespace engine

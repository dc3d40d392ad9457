// Sections: springs · bounds · position · pointer handling · frame.
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// --- Springs.

// How far content pulled `over` units past an edge shows: the further it
// is pulled, the less it follows, and never more than the view's size.
float RubberDelta(float over, float view_size) {
  if (view_size <= 0) return 0;
  float sign = over < 0 ? -1.f : 1.f;
  return (1 - 1 / (std::abs(over) * 0.55f / view_size + 1)) * view_size * sign;
}

// A critically damped spring from `current` towards `target`; `velocity`
// carries over between frames. It never overshoots the target.
float SmoothDamp(float current, float target, float* velocity, float smooth_time, float dt) {
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2 / smooth_time;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (*velocity + omega * change) * dt;
  *velocity = (*velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {
    out = target;
    *velocity = 0;
  }
  return out;
}

}  // namespace

// --- Bounds.

void ScrollRect::set_content(SceneObject* obj) {
  content_ = obj;
  if (content_) frame_position_ = content_->rect().anchored_position();
  TakeBaseline();
}

const RectTransform& ScrollRect::ViewRect() const { return (viewport_ ? viewport_ : &object())->rect(); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  Rect r = ViewRect().rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  if (!content_) return ViewBounds();
  const RectTransform& view = ViewRect();
  Affine to_view = view.LocalToScreen().Inverse() * content_->rect().LocalToScreen();
  Rect r = content_->rect().rect();
  Vec2 corners[4] = {r.min(), {r.x + r.w, r.y}, r.max(), {r.x, r.y + r.h}};
  Bounds b{to_view.Apply(corners[0]), to_view.Apply(corners[0])};
  for (const Vec2& c : corners) {
    Vec2 p = to_view.Apply(c);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, grown around
  // its pivot, so short content does not scroll.
  Bounds v = ViewBounds();
  Vec2 pivot = content_->rect().pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = At(v.size(), axis) - At(b.size(), axis);
    if (excess > 0) {
      At(b.min, axis) -= excess * At(pivot, axis);
      At(b.max, axis) += excess * (1 - At(pivot, axis));
    }
  }
  return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movement_type_ == MovementType::Unrestricted || !content_) return offset;
  Bounds c = ContentBounds(), v = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal_ : !vertical_) continue;
    float lo = At(c.min, axis) + At(delta, axis), hi = At(c.max, axis) + At(delta, axis);
    float min_offset = At(v.min, axis) - lo;  // > 0: a gap at the low edge
    float max_offset = At(v.max, axis) - hi;  // > 0: a gap at the high edge
    if (min_offset < -0.001f)
      At(offset, axis) = min_offset;
    else if (max_offset > 0.001f)
      At(offset, axis) = max_offset;
  }
  return offset;
}

// --- Position.

void ScrollRect::SetContentPosition(Vec2 position) {
  if (!content_) return;
  Vec2 now = content_->rect().anchored_position();
  if (!horizontal_) position.x = now.x;
  if (!vertical_) position.y = now.y;
  if (position != now) content_->rect().set_anchored_position(position);
  ReportChange();
}

float ScrollRect::NormalizedAlong(int axis) const {
  Bounds c = ContentBounds(), v = ViewBounds();
  float hidden = At(c.size(), axis) - At(v.size(), axis);
  if (hidden <= 0) return At(v.min, axis) > At(c.min, axis) ? 1.f : 0.f;
  return (At(v.min, axis) - At(c.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedAlong(int axis, float value) {
  if (!content_) return;
  Bounds c = ContentBounds(), v = ViewBounds();
  float hidden = At(c.size(), axis) - At(v.size(), axis);
  float wanted_min = At(v.min, axis) - value * hidden;
  Vec2 pos = content_->rect().anchored_position();
  float target = At(pos, axis) + wanted_min - At(c.min, axis);
  if (std::abs(At(pos, axis) - target) > 0.01f) {
    At(pos, axis) = target;
    content_->rect().set_anchored_position(pos);
    // Placed by code: whatever glide was going on is over on this axis.
    At(velocity_, axis) = 0;
  }
  ReportChange();
  KeepFramesComing();  // placed past an edge: it springs back
}

Vec2 ScrollRect::normalized_position() const { return {NormalizedAlong(0), NormalizedAlong(1)}; }

void ScrollRect::set_normalized_position(Vec2 p) {
  SetNormalizedAlong(0, p.x);
  SetNormalizedAlong(1, p.y);
}

bool ScrollRect::TakeBaseline() {
  if (!content_) return false;
  Vec2 pos = content_->rect().anchored_position();
  Bounds v = ViewBounds(), c = ContentBounds();
  if (pos == reported_position_ && v == reported_view_ && c == reported_content_) return false;
  reported_position_ = pos;
  reported_view_ = v;
  reported_content_ = c;
  return true;
}

void ScrollRect::ReportChange() {
  if (TakeBaseline()) onValueChanged.Invoke(normalized_position());
}

void ScrollRect::set_velocity(Vec2 v) {
  velocity_ = v;
  KeepFramesComing();
}

bool ScrollRect::MovesByItself() const {
  if (!content_ || dragging_) return false;
  return velocity_ != Vec2{} || CalculateOffset({0, 0}) != Vec2{};
}

void ScrollRect::KeepFramesComing() {
  if (staying_awake_ || !IsActiveAndEnabled() || !MovesByItself()) return;
  staying_awake_ = true;
  StartRoutine(StayAwake());
}

Routine ScrollRect::StayAwake() {
  while (MovesByItself()) co_await NextFrame();
  staying_awake_ = false;
}

// --- Pointer handling.

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != 0) return;
  velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != 0 || !IsActiveAndEnabled() || !content_) return;
  pointer_start_ = ViewRect().ScreenToLocal(e.position);
  content_start_ = content_->rect().anchored_position();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != 0 || !IsActiveAndEnabled() || !content_) return;
  Vec2 pointer = ViewRect().ScreenToLocal(e.position);
  Vec2 position = content_start_ + (pointer - pointer_start_);
  // Keep the content inside, then let elastic content follow part of the way out.
  Vec2 offset = CalculateOffset(position - content_->rect().anchored_position());
  position += offset;
  if (movement_type_ == MovementType::Elastic) {
    Bounds v = ViewBounds();
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0) At(position, axis) -= RubberDelta(At(offset, axis), At(v.size(), axis));
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != 0) return;
  dragging_ = false;
  KeepFramesComing();
}

// --- Frame.

void ScrollRect::Update() {
  if (!content_) return;
  float dt = scene().clock().unscaled_delta_time();
  Vec2 offset = CalculateOffset({0, 0});
  if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = content_->rect().anchored_position();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity_, axis);
      if (movement_type_ == MovementType::Elastic && At(offset, axis) != 0) {
        // Pulled past an edge: spring back, carrying the glide into the spring.
        float& p = At(position, axis);
        p = SmoothDamp(p, p + At(offset, axis), &v, elasticity_, dt);
        if (std::abs(v) < 1) v = 0;
      } else if (inertia_) {
        v *= std::pow(deceleration_rate_, dt);
        if (std::abs(v) < 1) v = 0;
        At(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movement_type_ == MovementType::Clamped)
      position += CalculateOffset(position - content_->rect().anchored_position());
    SetContentPosition(position);
  }
  Vec2 now = content_->rect().anchored_position();
  if (dragging_ && inertia_ && dt > 0) {
    // Smoothed over a few frames, so one uneven frame does not decide the flick.
    Vec2 measured = (now - frame_position_) / dt;
    velocity_ = Lerp(velocity_, measured, std::min(1.f, dt * 10));
  }
  frame_position_ = now;
  ReportChange();  // bounds may have changed on their own (content resized)
}

void ScrollRect::OnEnable() {
  if (content_) frame_position_ = content_->rect().anchored_position();
  TakeBaseline();  // changes made while disabled are not reported late
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
  staying_awake_ = false;  // its routine stopped with the component
}

// The references follow the copy by themselves; the baseline is the copy's own.
void ScrollRect::RemapReferences(const CloneMap& /*map*/) { TakeBaseline(); }

}  // namespace engine

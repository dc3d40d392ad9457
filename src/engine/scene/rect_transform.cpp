/*
 * Computes a rectangle's size and place from its anchors, pivot and offsets each time they are
 * asked for, walking up the parents to the root. Nothing is cached, so a change in a parent shows
 * at once in its children, and setters need only mark the scene dirty.
 */
#include "engine/scene/rect_transform.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

void RectTransform::Changed() { owner_->scene().MarkDirty(); }

// Each setter compares first, so writing the same value every frame causes no redraw.
void RectTransform::set_anchor_min(Vec2 v) { if (anchor_min_ != v) { anchor_min_ = v; Changed(); } }
void RectTransform::set_anchor_max(Vec2 v) { if (anchor_max_ != v) { anchor_max_ = v; Changed(); } }
void RectTransform::set_pivot(Vec2 v) { if (pivot_ != v) { pivot_ = v; Changed(); } }
void RectTransform::set_anchored_position(Vec2 v) { if (anchored_position_ != v) { anchored_position_ = v; Changed(); } }
void RectTransform::set_size_delta(Vec2 v) { if (size_delta_ != v) { size_delta_ = v; Changed(); } }
void RectTransform::set_scale(Vec2 v) { if (scale_ != v) { scale_ = v; Changed(); } }
void RectTransform::set_rotation(float d) { if (rotation_ != d) { rotation_ = d; Changed(); } }

void RectTransform::SetFixedSize(Vec2 size) {
  // With both anchors at one point the parent adds nothing, so size_delta is the size itself.
  // Pivot and position stay as they were.
  set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
  set_size_delta(size);
}

void RectTransform::Stretch(float inset) {
  set_anchors({0, 0}, {1, 1});
  set_pivot({0.5f, 0.5f});
  set_anchored_position({0, 0});
  // The inset is taken off both sides: 10 inside a 200 by 100 parent leaves 180 by 80.
  set_size_delta({-2 * inset, -2 * inset});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vec2 parent = ParentSize();
  Vec2 d = size_delta_;
  if (axis == 0)
    d.x = size - parent.x * (anchor_max_.x - anchor_min_.x);
  else
    d.y = size - parent.y * (anchor_max_.y - anchor_min_.y);
  set_size_delta(d);
}

Vec2 RectTransform::SizeIn(Vec2 parent_size) const {
  return parent_size.Scaled(anchor_max_ - anchor_min_) + size_delta_;
}

Vec2 RectTransform::ParentSize() const {
  const SceneObject* p = owner_->parent();
  // A root counts as having an empty parent, so its size is size_delta alone.
  return p ? p->rect().size() : Vec2{0, 0};
}

Vec2 RectTransform::size() const { return SizeIn(ParentSize()); }

Rect RectTransform::rect() const {
  Vec2 s = size();
  // The pivot is the local origin: 100 by 40 with pivot (0.5, 0) starts at (-50, 0).
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Affine RectTransform::LocalToParentIn(const Rect& parent_rect) const {
  // The pivot picks the reference point between the anchors; anchors 0 and 1 with pivot 0.5 give
  // the parent's middle.
  Vec2 anchor_ref{Lerp(anchor_min_.x, anchor_max_.x, pivot_.x), Lerp(anchor_min_.y, anchor_max_.y, pivot_.y)};
  Vec2 pos = parent_rect.min() + parent_rect.size().Scaled(anchor_ref) + anchored_position_;
  return Affine::TRS(pos, rotation_, scale_);
}

Affine RectTransform::LocalToParent() const {
  const SceneObject* p = owner_->parent();
  if (!p) return Affine::TRS(anchored_position_, rotation_, scale_);
  return LocalToParentIn(p->rect().rect());
}

Rect RectTransform::ScreenRect() const {
  const Rect r = rect();
  const Affine to = LocalToScreen();
  // All four corners are needed, since rotation can make any of them the outermost; a square of
  // side 100 turned by 45 degrees gets a box about 141 wide.
  const Vec2 corners[4] = {to.Apply(r.min()), to.Apply({r.x + r.w, r.y}), to.Apply(r.max()), to.Apply({r.x, r.y + r.h})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Affine RectTransform::LocalToScreen() const {
  const SceneObject* p = owner_->parent();
  // A root is placed by root_transform; its anchored position is ignored here, unlike in
  // LocalToParent.
  if (!p) return owner_->root_transform() * Affine::TRS({0, 0}, rotation_, scale_);
  return p->rect().LocalToScreen() * LocalToParent();
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const { return LocalToScreen().Inverse().Apply(screen); }

// Writes the fields directly to mark the scene once; owner_ stays, so the copy keeps its own
// object and parent.
void RectTransform::CopyFrom(const RectTransform& o) {
  anchor_min_ = o.anchor_min_;
  anchor_max_ = o.anchor_max_;
  pivot_ = o.pivot_;
  anchored_position_ = o.anchored_position_;
  size_delta_ = o.size_delta_;
  scale_ = o.scale_;
  rotation_ = o.rotation_;
  Changed();
}

}  // namespace engine

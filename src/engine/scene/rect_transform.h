// The rectangle every scene object has: anchors in its parent's rectangle,
// a pivot, the pivot's offset from the anchors, a size added to the anchored
// span, scale and rotation. Layout units are y-up, like the boards' maths.
#pragma once

#include "engine/base/math.h"

namespace engine {

class SceneObject;

class RectTransform {
 public:
  explicit RectTransform(SceneObject& owner) : owner_(&owner) {}

  Vec2 anchor_min() const { return anchor_min_; }
  Vec2 anchor_max() const { return anchor_max_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchored_position() const { return anchored_position_; }
  Vec2 size_delta() const { return size_delta_; }
  Vec2 scale() const { return scale_; }
  float rotation() const { return rotation_; }  // degrees, counter-clockwise

  void set_anchor_min(Vec2 v);
  void set_anchor_max(Vec2 v);
  void set_anchors(Vec2 min, Vec2 max) { set_anchor_min(min); set_anchor_max(max); }
  void set_pivot(Vec2 v);
  void set_anchored_position(Vec2 v);
  void set_size_delta(Vec2 v);
  void set_scale(Vec2 v);
  void set_scale(float s) { set_scale({s, s}); }
  void set_rotation(float degrees);

  // Anchors both at (0.5, 0.5) and the given size: a fixed-size box.
  void SetFixedSize(Vec2 size);
  // Stretches over the whole parent with the given inset on every side.
  void Stretch(float inset = 0);
  // Sets size_delta so the rectangle gets this size along an axis (0 = x, 1 = y).
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Size of the parent's rectangle (for a root: the size the canvas gives it).
  Vec2 ParentSize() const;
  // This rectangle's size, resolved against the parent.
  Vec2 size() const;
  // The rectangle in its own space: the pivot is the origin.
  Rect rect() const;
  // Transform from this object's space to its parent's space (the parent's pivot is the origin).
  Affine LocalToParent() const;
  // Transform from this object's space to screen pixels (y down).
  Affine LocalToScreen() const;
  // A screen pixel position in this object's space; false when not on a canvas.
  Vec2 ScreenToLocal(Vec2 screen) const;
  // The rectangle on screen in pixels, y down: the bounds of its four corners.
  Rect ScreenRect() const;

  // Resolves the local transform given the parent's rectangle (used by the layout pass).
  Affine LocalToParentIn(const Rect& parent_rect) const;
  Vec2 SizeIn(Vec2 parent_size) const;

  void CopyFrom(const RectTransform& other);

 private:
  void Changed();

  SceneObject* owner_;
  Vec2 anchor_min_{0.5f, 0.5f}, anchor_max_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 anchored_position_{}, size_delta_{100, 100}, scale_{1, 1};
  float rotation_ = 0;
};

}  // namespace engine

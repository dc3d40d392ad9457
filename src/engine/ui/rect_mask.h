// Clips everything under its object to the object's rectangle, for drawing
// and for the pointer (a scroll view's viewport).
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class SceneObject;

class RectMask : public Cloneable<RectMask> {
 public:
  // The mask's rectangle in screen pixels (its bounding box when rotated).
  Rect ScreenRect() const;
  // False when a mask on `obj` or above it (up to its canvas) leaves `screen_point` out.
  static bool PassesMasks(const SceneObject& obj, Vec2 screen_point);

  // Switching the mask redraws the frame.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

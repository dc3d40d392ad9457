/*
 * Turns an object a little each frame by speed times frame time; fmod keeps the angle between -360
 * and 360 degrees.
 */
#include "ui/auto_movement.h"

#include <cmath>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace nonogram {

void AutoMovement::Update() {
  if (rotationSpeed[2] == 0) return;
  engine::RectTransform& rt = object().rect();
  rt.set_rotation(std::fmod(rt.rotation() + rotationSpeed[2] * scene().clock().delta_time(), 360.f));
}

}  // namespace nonogram

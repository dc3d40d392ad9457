/*
 * Turns a pointer's screen-pixel movement into a rectangle's own layout units.
 */
#include "engine/input/pointer_event.h"

#include "engine/scene/rect_transform.h"

namespace engine {

Vec2 PointerEventData::DeltaIn(const RectTransform& rect) const {
  return rect.LocalToScreen().Inverse().ApplyVector(delta);
}

}  // namespace engine

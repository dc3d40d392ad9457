/*
 * Computes a picture's layout size: 64 pixels at 50 per unit give 128.
 */
#include "engine/ui/sprite.h"

#include "engine/gfx/image_data.h"

namespace engine {

Vec2 Sprite::NativeSize() const {
  if (!picture || pixels_per_unit <= 0) return {0, 0};
  float k = 100.f / pixels_per_unit;
  return {picture->width * k, picture->height * k};
}

}  // namespace engine

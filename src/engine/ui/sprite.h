// What an image shows: a vector shape drawn by the renderer (rounded box,
// ellipse, frame, cross, heart, ...) or a decoded picture. A sprite with a
// picture draws the picture; otherwise it draws its shape.
#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/gfx/shape.h"

namespace engine {

struct ImageData;

struct Sprite {
  Shape shape;                                 // drawn when there is no picture
  std::shared_ptr<const ImageData> picture;    // decoded pixels, shared between copies
  bool smooth = true;                          // filter the picture when scaled (false: crisp pixels)
  float pixels_per_unit = 100;                 // native size = picture pixels × 100 / pixels_per_unit

  // True when the sprite draws a picture rather than its shape.
  bool has_picture() const { return picture != nullptr; }
  // The picture's size in layout units (pixels × 100 / pixels_per_unit); (0, 0) for a shape.
  Vec2 NativeSize() const;
};

}  // namespace engine

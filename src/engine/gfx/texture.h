// A bitmap uploaded to a renderer (text, icons, puzzle pictures).
#pragma once

#include "engine/base/math.h"

namespace engine {

// A renderer-owned image; made by Renderer::CreateTexture and drawn only by that renderer.
class Texture {
 public:
  virtual ~Texture();
  // Size in texels.
  virtual Vec2i size() const = 0;
};

}  // namespace engine

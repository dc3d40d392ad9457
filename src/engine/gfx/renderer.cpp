#include "engine/gfx/renderer.h"

namespace engine {

// Out of line so the vtables live in one translation unit.
Texture::~Texture() = default;
Renderer::~Renderer() = default;

}  // namespace engine

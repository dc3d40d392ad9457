// The headless front end's output: SDL's software renderer drawing into an
// RGBA32 surface. Needs only SDL's event subsystem, so it runs with no display.
#pragma once

#include <memory>
#include <string>

#include "engine/gfx/sdl_renderer.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class OffscreenTarget {
 public:
  // A target of `size` pixels; null with a message in `error` (may be null) on failure.
  static std::unique_ptr<OffscreenTarget> Create(Vec2i size, std::string* error);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // The renderer drawing into this target.
  SdlRenderer& renderer() { return *renderer_; }
  // Current size in pixels.
  Vec2i size() const { return size_; }
  // Changes the pixel size; textures made so far stay valid. The content is undefined
  // until the next BeginFrame. False (size unchanged) on failure.
  bool Resize(Vec2i size, std::string* error = nullptr);
  // The current frame, top row first.
  bool ReadPixels(PixelBuffer* out) { return renderer_->ReadPixels(out); }
  // The current frame written as a PNG file (atomically, see SavePng).
  bool SaveScreenshot(const std::string& path, std::string* error);

 private:
  OffscreenTarget() = default;

  SDL_Surface* surface_ = nullptr;
  SDL_Texture* target_ = nullptr;  // after a resize: the texture drawn into instead of the surface
  std::unique_ptr<SdlRenderer> renderer_;
  Vec2i size_;
  bool events_started_ = false;
};

}  // namespace engine

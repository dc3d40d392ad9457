// The one drawing interface of the engine. The window, the headless target
// and the tests' recorder all implement it; the UI's draw pass calls it.
//
// Coordinates: shapes and textures are laid out in a local rectangle in layout
// units (y up); `to_screen` maps that space to screen pixels (y down, origin at
// the top-left of the output). Clip rectangles are given in screen pixels.
#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/gfx/image_data.h"
#include "engine/gfx/pixel_buffer.h"
#include "engine/gfx/shape.h"
#include "engine/gfx/texture.h"

namespace engine {

class Renderer {
 public:
  virtual ~Renderer();

  // Size of the output in pixels.
  virtual Vec2i output_size() const = 0;
  // Starts a frame: drops every clip and fills the output with `clear`.
  virtual void BeginFrame(Color clear) = 0;

  // Fills `shape` laid out in `local` (layout units, y up) mapped to screen pixels by
  // `to_screen`, anti-aliased; upright rectangles and frames may be snapped to whole pixels.
  virtual void DrawShape(const Shape& shape, const Affine& to_screen, const Rect& local,
                         Color color) = 0;

  // Uploads a bitmap; `smooth` picks linear filtering (false: nearest, for pixel art).
  virtual std::shared_ptr<Texture> CreateTexture(const PixelBuffer& pixels, bool smooth) = 0;
  // Replaces a texture's texels with a bitmap of the same size; false when sizes differ.
  virtual bool UpdateTexture(Texture& tex, const PixelBuffer& pixels) = 0;
  // Draws the texture stretched over `local`, multiplied by `tint`. `uv` selects the
  // part of the texture (0..1, origin at the texture's top-left); the texture's top
  // edge goes to the local rectangle's top (max y).
  virtual void DrawTexture(const Texture& tex, const Affine& to_screen, const Rect& local,
                           Color tint, Rect uv = {0, 0, 1, 1}) = 0;

  // Draws a decoded picture like a texture; the upload is cached per ImageData
  // address (and size) until ForgetImage, so changed pixels need a ForgetImage first.
  virtual void DrawImage(const ImageData& image, const Affine& to_screen, const Rect& local,
                         Color tint, bool smooth) = 0;
  // Drops the cached upload of `image` (call before the ImageData dies or changes).
  virtual void ForgetImage(const ImageData& image) = 0;

  // Restricts drawing to `screen_rect` (pixels) intersected with the current clip.
  virtual void PushClip(const Rect& screen_rect) = 0;
  // Restores the clip in force before the matching PushClip.
  virtual void PopClip() = 0;

  // Copies the frame drawn so far (call before Present); false when it cannot be read.
  virtual bool ReadPixels(PixelBuffer* out) = 0;
  // Shows the frame (a window) or ends it (offscreen).
  virtual void Present() = 0;
};

}  // namespace engine

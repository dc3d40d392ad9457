// 8-bit RGBA bitmaps, top row first: screenshots, text bitmaps, texture
// uploads. Also writes PNG files and converts to and from ImageData.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/gfx/image_data.h"

namespace engine {

// Straight-alpha RGBA bytes, top row first, each row left to right, no padding.
struct PixelBuffer {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  // A buffer of the given size filled with one colour.
  static PixelBuffer Filled(int w, int h, const Color& c);
  // The four bytes of pixel (x, y) with y = 0 the top row; null outside the buffer.
  const uint8_t* At(int x, int y) const;
  uint8_t* At(int x, int y);
  // The pixel (x, y), y = 0 the top row, as a colour; transparent black outside.
  Color GetColor(int x, int y) const;
  // True when the buffer holds width * height pixels.
  bool IsValid() const {
    return width >= 0 && height >= 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
  }
};

// Writes `pixels` as a PNG. The data goes to a temporary file in the same folder
// which is synced and then renamed over `path`, so a crash leaves either the old
// file or the complete new one. False with a message in `error` (may be null).
bool SavePng(const std::string& path, const PixelBuffer& pixels, std::string* error);
// Encodes `pixels` as PNG bytes in memory.
bool EncodePng(const PixelBuffer& pixels, std::vector<uint8_t>* out, std::string* error);

// The image as bytes, rows flipped to top first; channels rounded and clamped.
PixelBuffer ToPixelBuffer(const ImageData& image);
// The bitmap as colours, rows flipped to bottom first.
ImageData ToImageData(const PixelBuffer& pixels, const std::string& name = {});

}  // namespace engine

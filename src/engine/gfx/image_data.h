// Decoded images as the game's models read them: RGBA floats, bottom row
// first. Puzzle masks and colour pictures arrive in this form.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// An image as colours 0..1, bottom row first, each row left to right.
struct ImageData {
  int width = 0, height = 0;
  std::vector<Color> pixels;  // width * height entries, index x + y * width, y = 0 the bottom row
  std::string name;           // where it came from (a file's stem), for messages and caches

  // The pixel at column x of row y (y = 0 the bottom row); transparent black outside the image.
  Color GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    return pixels[static_cast<size_t>(y) * width + x];
  }
  // Sets the pixel at column x of row y (y = 0 the bottom row); ignored outside the image.
  void SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<size_t>(y) * width + x] = c;
  }
  // A fully transparent image of the given size.
  static ImageData Blank(int w, int h, std::string image_name = {}) {
    ImageData img;
    img.width = w > 0 ? w : 0;
    img.height = h > 0 ? h : 0;
    img.pixels.assign(static_cast<size_t>(img.width) * img.height, Color::Clear());
    img.name = std::move(image_name);
    return img;
  }
};

// Decodes a PNG from a regular file of at most kMaxReadBytes; `name` becomes
// the file's stem. The file is checked first (png_header.h): one larger than
// kMaxImageSide / kMaxImagePixels, with chunks longer than the file, or in
// another format is refused before decoding. On failure
// returns false, leaves `out` untouched and explains why in `error` (may be null).
bool LoadImageFile(const std::string& path, ImageData* out, std::string* error);
// Decodes an image held in memory; `name` is given by the caller.
bool LoadImageMemory(const void* data, size_t size, const std::string& name, ImageData* out,
                     std::string* error);

}  // namespace engine

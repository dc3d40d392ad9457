// The shipped level images: building them from a picture, writing them as PNG
// (atomically and byte-for-byte reproducibly) and reading them back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "content/art.h"

namespace nonogram::content {

// One 8-bit RGBA pixel.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

// An RGBA image, top row first (the order a PNG file stores it in).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;

  // The pixel at column x of row y (y = 0 is the top row).
  const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(x + y * width)]; }
};

// The mask: filled cells black, all others white, one pixel per cell.
Image MaskImage(const ArtPicture& picture);
// The finished picture: every cell in its palette colour, fully opaque.
Image ColorImage(const ArtPicture& picture);

// Writes an RGBA PNG through SDL_image to a temporary name beside `path`, then renames it
// into place. Throws std::runtime_error naming the file on failure.
void SavePng(const Image& image, const std::filesystem::path& path);

// Reads any image SDL_image can decode, converted to RGBA; nullopt when it cannot be read.
std::optional<Image> LoadImage(const std::filesystem::path& path);

// Writes bytes to a temporary name beside `path`, then renames it into place.
// Throws std::runtime_error naming the file on failure.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

}  // namespace nonogram::content

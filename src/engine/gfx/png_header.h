// A PNG's structure checked before it is decoded: the signature, the image
// header (IHDR) and every chunk's length against the bytes really there.
// A declared size past the limit is refused before a pixel is allocated, and
// a chunk that claims more bytes than the file holds (which sends the decoder
// spinning over data that never comes) is refused outright.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// The largest image the game decodes: far above any picture or icon it ships.
inline constexpr int kMaxImageSide = 4096;
inline constexpr int64_t kMaxImagePixels = int64_t{4096} * 1024;

struct PngHeader {
  int width = 0, height = 0;
};

// Whether the bytes start with the PNG signature.
bool LooksLikePng(const void* data, size_t size);

// Checks a whole PNG file held in memory; false with `why` when it is not
// well formed or declares more than the limits allow.
bool CheckPng(const void* data, size_t size, PngHeader* out, std::string* why, int max_side = kMaxImageSide,
              int64_t max_pixels = kMaxImagePixels);

}  // namespace engine

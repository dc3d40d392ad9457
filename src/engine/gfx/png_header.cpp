/*
 * Walks a PNG held in memory chunk by chunk, without decompressing anything, to decide whether it
 * is fit to decode. CheckPng first asks LooksLikePng for the signature, then steps from one chunk
 * to the next by its declared length. The first chunk must be the header, which supplies the size;
 * image data must then appear before the end chunk. The first broken rule stops the walk with a
 * message.
 */
#include "engine/gfx/png_header.h"

#include <cstring>

namespace engine {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Length, type and CRC around each chunk's data.
constexpr size_t kChunkOverhead = 12;

uint32_t BigEndian32(const uint8_t* p) {
  // Each byte is widened to unsigned before the shift, since a byte of 0x80 or more shifted by 24
  // would not fit a signed int. Bytes 0, 0, 1, 0 give 256.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

bool LooksLikePng(const void* data, size_t size) {
  // The size is tested before memcmp so that a short buffer is not read past its end.
  return data && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool CheckPng(const void* data, size_t size, PngHeader* out, std::string* why, int max_side, int64_t max_pixels) {
  auto fail = [why](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (!LooksLikePng(data, size)) return fail("not a PNG file");
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t at = sizeof kSignature;
  PngHeader header;
  bool seen_header = false, seen_data = false;
  for (;;) {
    // `at` never exceeds `size`, because each step is checked against the bytes left, so this
    // unsigned subtraction cannot wrap.
    if (size - at < kChunkOverhead) return fail("truncated PNG (no end chunk)");
    const uint32_t length = BigEndian32(bytes + at);
    // The format caps a chunk at 2^31 - 1 bytes; beyond the file is a lie either way.
    if (length > 0x7fffffffu || length > size - at - kChunkOverhead)
      return fail("a PNG chunk claims " + std::to_string(length) + " bytes, more than the file holds");
    const uint8_t* type = bytes + at + 4;
    const uint8_t* body = type + 4;
    if (!seen_header) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return fail("the PNG does not start with its header");
      const uint32_t w = BigEndian32(body), h = BigEndian32(body + 4);
      if (w == 0 || h == 0) return fail("the PNG declares an empty image");
      // Both the sides and the area are limited: with the defaults 4096x1024 passes, while
      // 4096x1025 has sides within bounds but too many pixels.
      if (w > static_cast<uint32_t>(max_side) || h > static_cast<uint32_t>(max_side) ||
          int64_t{w} * int64_t{h} > max_pixels)
        return fail("the PNG declares " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than the " +
                    std::to_string(max_side) + " px and " + std::to_string(max_pixels) + " pixel limit");
      header.width = static_cast<int>(w);
      header.height = static_cast<int>(h);
      seen_header = true;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      seen_data = true;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      if (!seen_data) return fail("the PNG has no image data");
      break;
    }
    // A header chunk has 13 bytes of data, so the first step goes from 8 to 8 + 12 + 13 = 33.
    at += kChunkOverhead + length;
  }
  // Written only after the whole walk succeeds, so a failed check leaves the caller's header
  // alone.
  if (out) *out = header;
  return true;
}

}  // namespace engine

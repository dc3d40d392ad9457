// PNG structure checks that run before the decoder: sizes and chunk lengths.
#include "engine/gfx/png_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/image_data.h"
#include "engine/gfx/pixel_buffer.h"

namespace engine {
namespace {

// Takes a valid encoded PNG, breaks one thing in it and checks that it is refused with a fitting
// message. Put32 overwrites four bytes in big-endian order, as PNG stores its sizes and chunk
// lengths; the buffer must already reach at + 4. Each damaged file goes both to CheckPng directly
// and through LoadImageMemory, so the loader is shown to refuse the same input. Checksums are not
// recomputed after the damage, so the expected messages depend on the structural checks speaking
// first.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  v[at] = x >> 24;
  v[at + 1] = (x >> 16) & 0xff;
  v[at + 2] = (x >> 8) & 0xff;
  v[at + 3] = x & 0xff;
}

// A real 3 x 2 PNG from the game's own encoder.
std::vector<uint8_t> SmallPng() {
  PixelBuffer p = PixelBuffer::Filled(3, 2, Color::Black());
  std::vector<uint8_t> png;
  std::string error;
  EXPECT_TRUE(EncodePng(p, &png, &error)) << error;
  return png;
}

// Offsets in the file: IHDR's width and height, the first chunk after IHDR.
constexpr size_t kWidth = 16, kHeight = 20, kAfterHeader = 33;

TEST(PngHeader, RefusesWhatTheDecoderWouldChokeOn) {
  const struct {
    const char* what;
    // Edits the bytes in place; the lambdas capture nothing, so they convert to plain function
    // pointers.
    void (*damage)(std::vector<uint8_t>&);
    // A fragment the message must contain, which shows that the file was refused for the intended
    // reason.
    const char* says;
  } cases[] = {
      {"40000 x 40000", [](std::vector<uint8_t>& v) { Put32(v, kWidth, 40000), Put32(v, kHeight, 40000); }, "40000x40000"},
      {"a wide strip", [](std::vector<uint8_t>& v) { Put32(v, kWidth, kMaxImageSide + 1); }, "limit"},
      {"too many pixels", [](std::vector<uint8_t>& v) { Put32(v, kWidth, 4096), Put32(v, kHeight, 4096); }, "limit"},
      {"no pixels", [](std::vector<uint8_t>& v) { Put32(v, kHeight, 0); }, "empty"},
      {"a huge chunk", [](std::vector<uint8_t>& v) { Put32(v, kAfterHeader, 0x7ffffff0u); }, "more than the file"},
      {"a chunk past 2^31", [](std::vector<uint8_t>& v) { Put32(v, kAfterHeader, 0xfffffff0u); }, "more than the file"},
      {"cut short", [](std::vector<uint8_t>& v) { v.resize(v.size() - 6); }, "truncated"},
      {"no header first", [](std::vector<uint8_t>& v) { v[12] = 'X'; }, "header"},
      {"not a PNG", [](std::vector<uint8_t>& v) { v[1] = 'Q'; }, "not a PNG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Encoded afresh for each case, so damage never carries over to the next.
    std::vector<uint8_t> png = SmallPng();
    c.damage(png);
    std::string why;
    // The header output is optional: null is passed when just the verdict matters.
    EXPECT_FALSE(CheckPng(png.data(), png.size(), nullptr, &why));
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    // The decoder path refuses it too, naming the image.
    ImageData img;
    std::string error;
    EXPECT_FALSE(LoadImageMemory(png.data(), png.size(), "level_9", &img, &error));
    EXPECT_NE(error.find("level_9"), std::string::npos) << error;
  }
}

TEST(PngHeader, AcceptsAWellFormedFileAndReadsItsSize) {
  const std::vector<uint8_t> png = SmallPng();
  PngHeader header;
  std::string why;
  ASSERT_TRUE(CheckPng(png.data(), png.size(), &header, &why)) << why;
  EXPECT_EQ(header.width, 3);
  EXPECT_EQ(header.height, 2);
  // The width of 3 exceeds a limit of 2, though the same file passed under the default.
  EXPECT_FALSE(CheckPng(png.data(), png.size(), nullptr, &why, /*max_side=*/2)) << "a tighter limit applies";
}

// The slow case: 125 bytes whose data chunk claims far more than is there.
TEST(PngHeader, ATinyFileWithAHugeDataChunkIsRefusedWithoutDecoding) {
  std::vector<uint8_t> png = SmallPng();
  // Keeps the 8-byte signature and the whole IHDR chunk: 4 length + 4 type + 13 data + 4 checksum
  // = 25, and 8 + 25 = 33.
  png.resize(kAfterHeader);
  std::vector<uint8_t> idat = {0, 0, 0, 0, 'I', 'D', 'A', 'T'};
  // Length and type take 8 bytes and 84 bytes of filler follow, so the file totals 33 + 92 = 125.
  idat.resize(8 + 84, 0x55);
  // The length field comes first in a chunk; it now claims 1 GiB where 84 bytes follow.
  Put32(idat, 0, 0x40000000u);
  png.insert(png.end(), idat.begin(), idat.end());
  ImageData img;
  std::string error;
  EXPECT_FALSE(LoadImageMemory(png.data(), png.size(), "slow", &img, &error));
  EXPECT_NE(error.find("more than the file"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine

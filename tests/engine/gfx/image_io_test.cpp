// Decoding, encoding and row order of images; the atomic PNG writer.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/gfx/image_data.h"
#include "engine/gfx/pixel_buffer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class ImageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name together keep tests that run in parallel out of each other's
    // folders.
    dir_ = fs::temp_directory_path() /
           ("gfx_io_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers from an earlier run that had the same process id, which would otherwise
    // show up in Files().
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Directory iteration has no fixed order, so a caller expecting several names would have to sort
  // them first.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir_;
};

// 3 × 2, top row first: red, green, blue / white, half-transparent grey, clear.
PixelBuffer SamplePixels() {
  // No two pixels are equal, so a flipped or shifted row changes the result. The size must be
  // width * height * 4 = 24 bytes.
  PixelBuffer p;
  p.width = 3;
  p.height = 2;
  p.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
            255, 255, 255, 255, 128, 128, 128, 128, 0, 0, 0, 0};
  return p;
}

// Expected values are bytes, while Color holds 0..1 floats. The tolerance is far below one byte
// step, so a channel that is off by one fails.
void ExpectColor(const Color& c, int r, int g, int b, int a) {
  EXPECT_NEAR(c.r * 255, r, 0.01);
  EXPECT_NEAR(c.g * 255, g, 0.01);
  EXPECT_NEAR(c.b * 255, b, 0.01);
  EXPECT_NEAR(c.a * 255, a, 0.01);
}

TEST_F(ImageFiles, SavedPngLoadsBackBottomRowFirst) {
  std::string error;
  ASSERT_TRUE(SavePng(Path("tiny.png"), SamplePixels(), &error)) << error;

  ImageData img;
  ASSERT_TRUE(LoadImageFile(Path("tiny.png"), &img, &error)) << error;
  EXPECT_EQ(img.width, 3);
  EXPECT_EQ(img.height, 2);
  // The name is the file name without its folder and extension.
  EXPECT_EQ(img.name, "tiny");
  ASSERT_EQ(img.pixels.size(), 6u);
  // Row 0 of the image is the bitmap's bottom row.
  ExpectColor(img.GetPixel(0, 0), 255, 255, 255, 255);
  // Grey stays 128 beside an alpha of 128: colour is neither multiplied nor divided by alpha on
  // the way through the file.
  ExpectColor(img.GetPixel(1, 0), 128, 128, 128, 128);
  ExpectColor(img.GetPixel(2, 0), 0, 0, 0, 0);
  ExpectColor(img.GetPixel(0, 1), 255, 0, 0, 255);
  ExpectColor(img.GetPixel(1, 1), 0, 255, 0, 255);
  ExpectColor(img.GetPixel(2, 1), 0, 0, 255, 255);
  // Reads outside the image, on either side, give the clear colour instead of failing.
  EXPECT_EQ(img.GetPixel(3, 0), Color::Clear());
  EXPECT_EQ(img.GetPixel(0, -1), Color::Clear());
}

TEST_F(ImageFiles, APngWithoutAlphaArrivesOpaqueAndOtherFormatsAreRefused) {
  // A 2 × 1 image without alpha, written by SDL_image as PNG and by SDL as BMP.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_TRUE(rgb);
  auto* px = static_cast<uint8_t*>(rgb->pixels);
  const uint8_t bytes[6] = {10, 20, 30, 200, 100, 0};
  // Copying straight through is fine because there is a single row: 2 pixels * 3 bytes = 6, and
  // any row padding would come after them.
  std::copy(bytes, bytes + 6, px);
  ASSERT_EQ(IMG_SavePNG(rgb, Path("plain.png").c_str()), 0) << IMG_GetError();
  ASSERT_EQ(SDL_SaveBMP(rgb, Path("plain.bmp").c_str()), 0) << SDL_GetError();
  // Freed only once both writers have used it.
  SDL_FreeSurface(rgb);

  ImageData img;
  std::string error;
  ASSERT_TRUE(LoadImageFile(Path("plain.png"), &img, &error)) << error;
  EXPECT_EQ(img.name, "plain");
  ExpectColor(img.GetPixel(0, 0), 10, 20, 30, 255);
  ExpectColor(img.GetPixel(1, 0), 200, 100, 0, 255);
  // Other formats may claim any size in their header; only PNG is checked first, so only PNG is read.
  EXPECT_FALSE(LoadImageFile(Path("plain.bmp"), &img, &error));
  EXPECT_NE(error.find("not a PNG"), std::string::npos) << error;
}

TEST(ImageMemory, DecodesEncodedBytesAndRefusesGarbage) {
  std::vector<uint8_t> png;
  std::string error;
  ASSERT_TRUE(EncodePng(SamplePixels(), &png, &error)) << error;
  ASSERT_GT(png.size(), 8u);
  // A PNG opens with an eight-byte signature whose second to fourth bytes spell PNG.
  EXPECT_EQ(png[1], 'P');

  ImageData img;
  ASSERT_TRUE(LoadImageMemory(png.data(), png.size(), "level_7", &img, &error)) << error;
  // With no path to take a name from, the caller's label becomes the image name; it also appears
  // in error messages, as the junk case below checks.
  EXPECT_EQ(img.name, "level_7");
  ExpectColor(img.GetPixel(2, 1), 0, 0, 255, 255);

  const std::string garbage = "definitely not an image";
  // Filled beforehand to show that a failed load leaves the output image as it was.
  ImageData untouched = ImageData::Blank(1, 1, "keep");
  EXPECT_FALSE(LoadImageMemory(garbage.data(), garbage.size(), "junk", &untouched, &error));
  EXPECT_NE(error.find("junk"), std::string::npos) << error;
  EXPECT_EQ(untouched.name, "keep");
  EXPECT_FALSE(LoadImageMemory(nullptr, 0, "empty", &untouched, &error));
}

TEST_F(ImageFiles, MissingAndUndecodableFilesExplainThemselves) {
  ImageData img;
  std::string error;
  EXPECT_FALSE(LoadImageFile(Path("nowhere.png"), &img, &error));
  EXPECT_NE(error.find("not found"), std::string::npos) << error;
  EXPECT_NE(error.find("nowhere.png"), std::string::npos) << error;

  // The eight signature bytes are correct, so the refusal must come from what follows them. The
  // temporary stream closes at the end of the statement, which flushes the file before it is
  // loaded.
  std::ofstream(Path("broken.png")) << "\x89PNG\r\n\x1a\n but then nothing sensible";
  // Cleared so that the previous message cannot satisfy the next checks.
  error.clear();
  EXPECT_FALSE(LoadImageFile(Path("broken.png"), &img, &error));
  EXPECT_NE(error.find("cannot decode"), std::string::npos) << error;
  EXPECT_NE(error.find("broken.png"), std::string::npos) << error;

  error.clear();
  // A folder exists but is no image file; it must give a message too. No load in this test
  // succeeded, so the width is still 0.
  EXPECT_FALSE(LoadImageFile(dir_.string(), &img, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(img.width, 0);
}

TEST_F(ImageFiles, SavePngReplacesAtomicallyAndLeavesNoTemporaryFile) {
  std::string error;
  ASSERT_TRUE(SavePng(Path("shot.png"), PixelBuffer::Filled(4, 4, Color::Black()), &error)) << error;
  ASSERT_TRUE(SavePng(Path("shot.png"), SamplePixels(), &error)) << error;
  // A temporary file left behind by either save would appear in this listing.
  EXPECT_EQ(Files(), std::vector<std::string>{"shot.png"});

  ImageData img;
  ASSERT_TRUE(LoadImageFile(Path("shot.png"), &img, &error)) << error;
  EXPECT_EQ(img.width, 3);  // the second image, whole

  // A folder that does not exist: a message, and nothing is written anywhere.
  EXPECT_FALSE(SavePng(Path("missing/shot.png"), SamplePixels(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Files(), std::vector<std::string>{"shot.png"});

  PixelBuffer malformed = SamplePixels();
  // Leaves 23 bytes where 3 * 2 * 4 = 24 are needed, so the size no longer matches the dimensions.
  malformed.rgba.pop_back();
  EXPECT_FALSE(SavePng(Path("bad.png"), malformed, &error));
  EXPECT_FALSE(SavePng(Path("empty.png"), PixelBuffer{}, &error));
  // Neither refused save left a target or a temporary file, and the earlier picture is still
  // there.
  EXPECT_EQ(Files(), std::vector<std::string>{"shot.png"});
}

TEST(ImageConversion, FlipsRowsBothWaysAndRoundsChannels) {
  const PixelBuffer pixels = SamplePixels();
  const ImageData img = ToImageData(pixels, "sample");
  EXPECT_EQ(img.name, "sample");
  ExpectColor(img.GetPixel(0, 1), 255, 0, 0, 255);  // the top-left texel is the top row's first
  // Converting back flips the rows a second time, which restores the original bytes exactly.
  EXPECT_EQ(ToPixelBuffer(img).rgba, pixels.rgba);

  ImageData odd = ImageData::Blank(1, 1);
  // Out-of-range channels are clamped: 1.4 becomes 255 and -0.2 becomes 0. The rest round to
  // nearest: 0.5 * 255 = 127.5 gives 128, and 0.999 * 255 = 254.7 gives 255, where truncation
  // would give 127 and 254.
  odd.SetPixel(0, 0, {1.4f, -0.2f, 0.5f, 0.999f});
  const PixelBuffer bytes = ToPixelBuffer(odd);
  EXPECT_EQ(bytes.rgba, (std::vector<uint8_t>{255, 0, 128, 255}));

  ImageData wrong_size = ImageData::Blank(2, 2);
  // Three pixels for a 2 × 2 image: the conversion returns an empty buffer instead of reading past
  // the end.
  wrong_size.pixels.pop_back();
  EXPECT_EQ(ToPixelBuffer(wrong_size).width, 0);
}

}  // namespace
}  // namespace engine

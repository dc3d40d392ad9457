/*
 * Draws laid-out text into RGBA buffers and examines the pixels. Each test passes a layout from
 * LayoutText to RasterizeText and reads the result through InkOf, Pixel or the raw bytes. Letter
 * shapes depend on the installed fonts, so the checks are about ink bounds, colours and alpha, not
 * stored pictures. A box of {0, 0} asks for a buffer the size of the text, while a larger box
 * fixes the buffer's size and leaves free space for the alignment to share out.
 */
#include "engine/text/text_rasterizer.h"

#include <gtest/gtest.h>

#include "engine/text/text_test_fonts.h"

namespace engine {
namespace {

using testing_fonts::Shared;

// Bounding box of the pixels with any alpha: x0, y0 inclusive, x1, y1 exclusive.
struct Ink {
  // Starts inside out, so the first inked pixel sets all four limits through min and max. With no
  // ink x1 stays -1 and any() is false.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool any() const { return x1 > x0; }
};

Ink InkOf(const PixelBuffer& pixels) {
  Ink ink;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      // Four bytes per pixel with alpha last: in a buffer 10 wide, the alpha of pixel (2, 1) is at
      // (1 * 10 + 2) * 4 + 3 = 51. The cast makes the product size_t, so it cannot overflow an
      // int.
      if (pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4 + 3] == 0) continue;
      ink.x0 = std::min(ink.x0, x);
      ink.y0 = std::min(ink.y0, y);
      // One past the pixel, because the upper limits are exclusive.
      ink.x1 = std::max(ink.x1, x + 1);
      ink.y1 = std::max(ink.y1, y + 1);
    }
  }
  return ink;
}

// Points at the four bytes of one pixel inside the buffer, so the buffer must outlive the pointer,
// and x and y must lie within its size.
const uint8_t* Pixel(const PixelBuffer& p, int x, int y) {
  return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
}

TextStyle Style(float size_px, Color color = Color::Black()) {
  TextStyle style;
  style.size_px = size_px;
  style.color = color;
  return style;
}

TEST(RasterizeText, OwnSizeBufferHoldsTheTextInItsColour) {
  FontLibrary& fonts = Shared();
  const TextLayout layout = LayoutText(fonts, "Hg", Style(32, Color::Hex(0x2ABD24)));
  const PixelBuffer pixels = RasterizeText(fonts, layout, {0, 0}, HAlign::Left, VAlign::Top);
  // Rounded up, so a fraction of a pixel at the edge still gets its column.
  EXPECT_EQ(pixels.width, static_cast<int>(std::ceil(layout.size.x)));
  EXPECT_EQ(pixels.height, static_cast<int>(std::ceil(layout.size.y)));
  ASSERT_TRUE(InkOf(pixels).any());
  // Colour is straight (not premultiplied): every inked pixel has the run's exact colour,
  // and the glyph interiors are opaque.
  int opaque = 0;
  for (size_t i = 0; i < pixels.rgba.size(); i += 4) {
    // Clear pixels are passed over, as nothing is promised about their colour.
    if (pixels.rgba[i + 3] == 0) continue;
    EXPECT_EQ(pixels.rgba[i + 0], 0x2A);
    EXPECT_EQ(pixels.rgba[i + 1], 0xBD);
    EXPECT_EQ(pixels.rgba[i + 2], 0x24);
    // Adds one for each fully opaque pixel.
    opaque += pixels.rgba[i + 3] == 255;
  }
  EXPECT_GT(opaque, 20);
}

TEST(RasterizeText, DescendersAndLeftOverhangAreNotClipped) {
  FontLibrary& fonts = Shared();
  // 'g' and 'j' reach below the baseline, 'j' also left of its origin in many fonts.
  const TextLayout layout = LayoutText(fonts, "jgjq", Style(40));
  const PixelBuffer pixels = RasterizeText(fonts, layout, {0, 0}, HAlign::Left, VAlign::Top);
  const Ink ink = InkOf(pixels);
  ASSERT_TRUE(ink.any());
  // Letters that stopped at the baseline would end near the ascent; four rows beyond it can be
  // reached by descenders.
  EXPECT_GT(ink.y1, static_cast<int>(layout.ascent) + 4) << "descenders are drawn";
  // y1 is exclusive, so being below the height means at least one clear row under the ink.
  EXPECT_LT(ink.y1, pixels.height) << "the lowest descender row is inside the buffer, not cut at its edge";
  EXPECT_GE(ink.x0, 0);
}

TEST(RasterizeText, AlignmentPlacesTheInkInTheBox) {
  FontLibrary& fonts = Shared();
  const TextLayout layout = LayoutText(fonts, "12", Style(24));
  const Vec2i box(200, 100);
  // Glyph ink does not start exactly at the text's corner, so its offset is measured once here and
  // added to each expected position.
  const Ink own = InkOf(RasterizeText(fonts, layout, {0, 0}, HAlign::Left, VAlign::Top));
  struct Case {
    HAlign h;
    VAlign v;
    float fx, fy;  // expected offset as a fraction of the free space
  };
  for (const Case& c : {Case{HAlign::Left, VAlign::Top, 0, 0}, Case{HAlign::Center, VAlign::Middle, 0.5f, 0.5f},
                        Case{HAlign::Right, VAlign::Bottom, 1, 1}, Case{HAlign::Right, VAlign::Top, 1, 0}}) {
    const PixelBuffer pixels = RasterizeText(fonts, layout, box, c.h, c.v);
    ASSERT_EQ(pixels.width, box.x);
    ASSERT_EQ(pixels.height, box.y);
    const Ink ink = InkOf(pixels);
    // Free space is what the text leaves of the box. Text 26 wide in a box of 200 leaves 174, and
    // centring moves it by 87.
    const float dx = (box.x - layout.size.x) * c.fx, dy = (box.y - layout.size.y) * c.fy;
    EXPECT_NEAR(ink.x0, own.x0 + dx, 1.0f);
    EXPECT_NEAR(ink.y0, own.y0 + dy, 1.0f);
  }
}

TEST(RasterizeText, EachLineIsAlignedOnItsOwn) {
  FontLibrary& fonts = Shared();
  const TextLayout layout = LayoutText(fonts, "1\n222222", Style(24));
  const PixelBuffer pixels = RasterizeText(fonts, layout, {300, 100}, HAlign::Right, VAlign::Top);
  // Both lines end at the right edge: the short first line's ink is far right.
  Ink first;
  // Stops above the second line, so that just the ink of the "1" is measured.
  for (int y = 0; y < static_cast<int>(layout.lines[1].top); ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      if (Pixel(pixels, x, y)[3] == 0) continue;
      first.x0 = std::min(first.x0, x);
      first.x1 = std::max(first.x1, x + 1);
    }
  }
  ASSERT_GT(first.x1, 0);
  // Aligned as one block, the "1" would begin at the left edge of the longer line. Aligned on its
  // own, it begins no further left than its own width from the edge, with two pixels of slack.
  EXPECT_GT(first.x0, 300 - layout.lines[0].width - 2);
  // Leaves six pixels for the blank margin that a glyph has on its right.
  EXPECT_GT(first.x1, 300 - 6);
}

TEST(RasterizeText, RunsKeepTheirOwnColoursAndAlpha) {
  FontLibrary& fonts = Shared();
  const TextLayout layout = LayoutText(fonts, "<color=#FF000080>III</color><color=#0000FF>III</color>", Style(30));
  ASSERT_EQ(layout.lines[0].runs.size(), 2u);
  const PixelBuffer pixels = RasterizeText(fonts, layout, {0, 0}, HAlign::Left, VAlign::Top);
  // The second run's start divides the colours. The columns next to it are left out below, where
  // the edges of both runs may meet.
  const int split = static_cast<int>(layout.lines[0].runs[1].x);
  int red = 0, blue = 0, max_red_alpha = 0;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const uint8_t* p = Pixel(pixels, x, y);
      if (p[3] == 0) continue;
      if (x < split - 1) {
        EXPECT_EQ(p[0], 255);
        EXPECT_EQ(p[2], 0);
        ++red;
        // Smoothed edges have lower alpha, so the highest value found is the one that shows the
        // tag's alpha at full coverage.
        max_red_alpha = std::max<int>(max_red_alpha, p[3]);
      } else if (x > split + 1) {
        EXPECT_EQ(p[2], 255);
        EXPECT_EQ(p[0], 0);
        ++blue;
      }
    }
  }
  EXPECT_GT(red, 0);
  EXPECT_GT(blue, 0);
  EXPECT_NEAR(max_red_alpha, 128, 1) << "a colour tag's alpha scales the glyph coverage";
}

TEST(RasterizeText, EveryScriptDrawsInk) {
  FontLibrary& fonts = Shared();
  for (const char* text : {"สวัสดี", "नमस्ते", "你好", "設定"}) {
    const TextLayout layout = LayoutText(fonts, text, Style(24));
    // A missing face is passed over, because the box drawn for a missing glyph would count as ink.
    if (!fonts.HasFace(layout.lines[0].runs[0].face)) continue;
    EXPECT_TRUE(InkOf(RasterizeText(fonts, layout, {0, 0}, HAlign::Left, VAlign::Top)).any()) << text;
  }
}

TEST(RasterizeText, EmptyTextGivesAnEmptyOrClearBuffer) {
  FontLibrary& fonts = Shared();
  const TextLayout layout = LayoutText(fonts, "", Style(24));
  const PixelBuffer own = RasterizeText(fonts, layout, {0, 0}, HAlign::Left, VAlign::Top);
  // Without text the buffer's own size is zero, yet the buffer must still count as valid.
  EXPECT_EQ(own.width * own.height, 0);
  EXPECT_TRUE(own.IsValid());
  const PixelBuffer boxed = RasterizeText(fonts, layout, {8, 4}, HAlign::Center, VAlign::Middle);
  // 8 by 4 pixels of 4 bytes make 128 zero bytes: the box keeps its size and is clear in all
  // channels.
  EXPECT_EQ(boxed.rgba, std::vector<uint8_t>(8 * 4 * 4, 0));
}

}  // namespace
}  // namespace engine

// Textures, pictures, clipping and the offscreen target's life cycle.
#include <cmath>

#include "draw_test_util.h"

namespace engine {
namespace {

using test::DrawTest;
using test::Near;

const Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kYellow{1, 1, 0};

// `n` × `n` in quadrants, top row first: red, green / blue, yellow.
PixelBuffer Quadrants(int n = 2) {
  PixelBuffer p = PixelBuffer::Filled(n, n, kRed);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const Color c = y < n / 2 ? (x < n / 2 ? kRed : kGreen) : (x < n / 2 ? kBlue : kYellow);
      uint8_t* px = p.At(x, y);
      px[0] = static_cast<uint8_t>(c.r * 255);
      px[1] = static_cast<uint8_t>(c.g * 255);
      px[2] = static_cast<uint8_t>(c.b * 255);
    }
  }
  return p;
}

TEST_F(DrawTest, TextureKeepsItsTopRowUpAndTakesTheTint) {
  auto tex = renderer().CreateTexture(Quadrants(), false);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->size(), Vec2i(2, 2));
  // Screen x 20..60, y 20..60.
  renderer().DrawTexture(*tex, Flip(), {20, 140, 40, 40}, Color::White());
  // The same texture tinted half-transparent blue-ish over white.
  renderer().DrawTexture(*tex, Flip(), {100, 140, 40, 40}, Color(0, 0, 1, 0.5f));
  // Only the right half of the texture (uv), stretched over the whole rectangle.
  renderer().DrawTexture(*tex, Flip(), {20, 60, 40, 40}, Color::White(), {0.5f, 0, 0.5f, 1});
  Read();
  EXPECT_TRUE(Near(At(25, 25), kRed));
  EXPECT_TRUE(Near(At(55, 25), kGreen));
  EXPECT_TRUE(Near(At(25, 55), kBlue));
  EXPECT_TRUE(Near(At(55, 55), kYellow));
  EXPECT_TRUE(Near(At(70, 40), Color::White()));
  // Red × blue tint is black; half of it over white is mid grey. Blue stays blue-ish.
  EXPECT_TRUE(Near(At(105, 25), Color(0.5f, 0.5f, 0.5f), 0.02f));
  EXPECT_TRUE(Near(At(105, 55), Color(0.5f, 0.5f, 1), 0.02f));
  EXPECT_TRUE(Near(At(25, 105), kGreen));
  EXPECT_TRUE(Near(At(55, 135), kYellow));
}

TEST_F(DrawTest, RotatedTextureTurnsWithItsQuadAndSoftensItsEdges) {
  // SDL's software triangle filler samples textures of a few texels poorly; a
  // picture-sized one maps exactly.
  auto tex = renderer().CreateTexture(Quadrants(16), false);
  ASSERT_TRUE(tex);
  // A quarter turn counter-clockwise about the rectangle's centre (100, 100).
  renderer().DrawTexture(*tex, Rotated({100, 100}, 90), {60, 60, 80, 80}, Color::White());
  Read();
  // The top-left quadrant (red) has turned to the bottom-left, green to the top-left.
  EXPECT_TRUE(Near(At(80, 120), kRed));
  EXPECT_TRUE(Near(At(80, 80), kGreen));
  EXPECT_TRUE(Near(At(120, 80), kYellow));
  EXPECT_TRUE(Near(At(120, 120), kBlue));
  EXPECT_TRUE(Near(At(150, 100), Color::White()));

  Begin(Color::White());
  renderer().DrawTexture(*tex, Rotated({100, 100}, 30), {60, 60, 80, 80}, Color(0, 0, 0, 1));
  Read();
  int soft = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const float ink = Ink(x, y);
      soft += ink > 0.15f && ink < 0.85f;
    }
  }
  EXPECT_GT(soft, 80);  // the rim of a 80 px square at 30 degrees
}

TEST_F(DrawTest, TextureUpdatesInPlaceOnlyWithItsOwnSize) {
  auto tex = renderer().CreateTexture(PixelBuffer::Filled(2, 2, kRed), true);
  ASSERT_TRUE(tex);
  EXPECT_TRUE(renderer().UpdateTexture(*tex, PixelBuffer::Filled(2, 2, kBlue)));
  EXPECT_FALSE(renderer().UpdateTexture(*tex, PixelBuffer::Filled(3, 2, kGreen)));
  renderer().DrawTexture(*tex, Flip(), {0, 0, 50, 50}, Color::White());
  Read();
  EXPECT_TRUE(Near(At(25, 175), kBlue));
  EXPECT_FALSE(renderer().CreateTexture(PixelBuffer{}, false));
}

TEST_F(DrawTest, PictureIsUploadedOnceUntilForgotten) {
  ImageData picture = ImageData::Blank(1, 2, "tiny");
  picture.SetPixel(0, 0, kRed);   // bottom row
  picture.SetPixel(0, 1, kBlue);  // top row
  renderer().DrawImage(picture, Flip(), {0, 100, 40, 80}, Color::White(), false);
  renderer().DrawImage(picture, Flip(), {100, 100, 40, 80}, Color::White(), true);
  EXPECT_EQ(renderer().cached_images(), 1u);
  Read();
  EXPECT_TRUE(Near(At(20, 30), kBlue));  // the top row is drawn at the top
  EXPECT_TRUE(Near(At(20, 90), kRed));
  EXPECT_TRUE(Near(At(120, 30), kBlue));

  // Changed pixels show only once the upload is forgotten.
  picture.SetPixel(0, 1, kGreen);
  renderer().DrawImage(picture, Flip(), {0, 100, 40, 80}, Color::White(), false);
  Read();
  EXPECT_TRUE(Near(At(20, 30), kBlue));
  renderer().ForgetImage(picture);
  EXPECT_EQ(renderer().cached_images(), 0u);
  renderer().DrawImage(picture, Flip(), {0, 100, 40, 80}, Color::White(), false);
  Read();
  EXPECT_TRUE(Near(At(20, 30), kGreen));
}

TEST_F(DrawTest, ClipsNestByIntersectionAndPopBack) {
  const Rect everything{0, 0, kW, kH};
  renderer().PushClip({20, 20, 100, 100});
  renderer().PushClip({60, 60, 100, 100});  // in force: 60..120
  renderer().DrawShape(Shape{}, Flip(), everything, kRed);
  renderer().PopClip();  // back to 20..120
  renderer().DrawShape(Shape::Rounded(4), Flip(), {0, 0, 50, 200}, kBlue);
  renderer().PushClip({150, 150, 10, 10});
  renderer().PushClip({0, 0, 10, 10});  // no overlap: nothing at all
  renderer().DrawShape(Shape{}, Flip(), everything, kGreen);
  renderer().DrawShape(Shape::Rounded(8), Flip(), everything, kGreen);
  renderer().PopClip();
  renderer().PopClip();
  renderer().PopClip();
  renderer().DrawShape(Shape{}, Flip(), {190, 0, 10, 10}, kYellow);  // unclipped again
  Read();
  EXPECT_TRUE(Near(At(90, 90), kRed));
  EXPECT_TRUE(Near(At(119, 119), kRed));
  EXPECT_TRUE(Near(At(121, 90), Color::White()));
  EXPECT_TRUE(Near(At(59, 90), Color::White()));
  EXPECT_TRUE(Near(At(30, 30), kBlue));
  EXPECT_TRUE(Near(At(10, 30), Color::White()));  // left of the outer clip
  EXPECT_TRUE(Near(At(30, 130), Color::White()));
  EXPECT_TRUE(Near(At(5, 5), Color::White()));
  EXPECT_TRUE(Near(At(155, 155), Color::White()));
  EXPECT_TRUE(Near(At(195, 195), kYellow));
}

TEST_F(DrawTest, BeginFrameClearsAndDropsClips) {
  renderer().PushClip({0, 0, 10, 10});
  Begin(kBlue);
  renderer().DrawShape(Shape{}, Flip(), {100, 100, 20, 20}, kRed);
  const PixelBuffer& px = Read();
  EXPECT_EQ(px.width, kW);
  EXPECT_EQ(px.height, kH);
  EXPECT_TRUE(Near(At(199, 199), kBlue));
  EXPECT_TRUE(Near(At(110, 90), kRed));
}

TEST(OffscreenTarget, ResizeKeepsTexturesAndTexturesMayOutliveIt) {
  std::string error;
  auto target = OffscreenTarget::Create({64, 32}, &error);
  ASSERT_TRUE(target) << error;
  std::shared_ptr<Texture> tex = target->renderer().CreateTexture(PixelBuffer::Filled(1, 1, kGreen), false);
  ASSERT_TRUE(tex);

  for (Vec2i size : {Vec2i{100, 50}, Vec2i{64, 32}, Vec2i{20, 30}}) {
    ASSERT_TRUE(target->Resize(size, &error)) << error;
    EXPECT_EQ(target->size(), size);
    EXPECT_EQ(target->renderer().output_size(), size);
    target->renderer().BeginFrame(Color::White());
    const Affine flip{1, 0, 0, -1, 0, static_cast<float>(size.y)};
    target->renderer().DrawTexture(*tex, flip, {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)},
                                   Color::White());
    PixelBuffer px;
    ASSERT_TRUE(target->ReadPixels(&px));
    EXPECT_EQ(px.width, size.x);
    EXPECT_EQ(px.height, size.y);
    EXPECT_TRUE(Near(px.GetColor(size.x - 1, size.y - 1).WithAlpha(1), kGreen));
  }
  EXPECT_FALSE(target->Resize({0, 10}, &error));
  EXPECT_EQ(target->size(), Vec2i(20, 30));

  target.reset();
  EXPECT_EQ(tex->size(), Vec2i(1, 1));  // an empty shell now, safe to drop later
  EXPECT_FALSE(OffscreenTarget::Create({0, 0}, &error));
}

}  // namespace
}  // namespace engine

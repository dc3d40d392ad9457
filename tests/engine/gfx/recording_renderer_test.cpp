// The recording renderer that draw-pass tests read back.
#include <gtest/gtest.h>

#include "engine/gfx/recording_renderer.h"

namespace engine {
namespace {

using Kind = DrawCall::Kind;

// Plays one small frame into the recorder, then reads the log back: the order of calls, the
// screen-space corners, and the clip in force at each draw.
TEST(RecordingRenderer, RecordsScreenQuadsClipsAndTextures) {
  RecordingRenderer rec({100, 200});
  EXPECT_EQ(rec.output_size(), Vec2i(100, 200));
  // Maps y to 200 - y and leaves x alone, turning y-up layout units into y-down screen pixels.
  const Affine flip{1, 0, 0, -1, 0, 200};

  rec.BeginFrame(Color::Black());
  rec.PushClip({0, 0, 50, 50});
  rec.PushClip({25, 25, 50, 50});
  rec.DrawShape(Shape::Rounded(3), flip, {10, 20, 30, 40}, Color(1, 0, 0));
  rec.PopClip();
  auto tex = rec.CreateTexture(PixelBuffer::Filled(8, 4, Color::White()), true);
  ASSERT_TRUE(tex);
  rec.DrawTexture(*tex, flip, {0, 0, 8, 4}, Color::White(), {0, 0, 0.5f, 1});
  rec.PopClip();
  ImageData picture = ImageData::Blank(5, 5);
  rec.DrawImage(picture, flip, {0, 0, 10, 10}, Color::White(), false);
  rec.ForgetImage(picture);
  rec.Present();

  ASSERT_EQ(rec.calls().size(), 10u);
  EXPECT_EQ(rec.Count(Kind::PushClip), 2u);
  // Both pushes were popped; a missing PopClip would leave a count here.
  EXPECT_EQ(rec.clip_depth(), 0u);

  // Index 3 because BeginFrame and the two PushClip calls come before it.
  const DrawCall& shape = rec.calls()[3];
  ASSERT_EQ(shape.kind, Kind::Shape);
  EXPECT_EQ(shape.shape.kind, Shape::Kind::RoundedRect);
  EXPECT_EQ(shape.shape.radius, 3);
  // Local top-left (10, 60) is screen (10, 140); bottom-right (40, 20) is (40, 180).
  EXPECT_EQ(shape.quad[0], Vec2(10, 140));
  EXPECT_EQ(shape.quad[2], Vec2(40, 180));
  EXPECT_EQ(shape.Bounds(), (Rect{10, 140, 30, 40}));
  ASSERT_TRUE(shape.clip.has_value());
  EXPECT_EQ(*shape.clip, (Rect{25, 25, 25, 25}));  // the two clips intersected

  // Keeps just the shape, texture and image draws, in call order.
  const std::vector<DrawCall> draws = rec.DrawCalls();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[1].kind, Kind::Texture);
  EXPECT_EQ(draws[1].texture_size, Vec2i(8, 4));
  EXPECT_EQ(draws[1].uv, (Rect{0, 0, 0.5f, 1}));
  // The inner clip was popped before this draw, so the outer one applies alone.
  EXPECT_EQ(*draws[1].clip, (Rect{0, 0, 50, 50}));
  // The recorded call still holds the picture's address after ForgetImage.
  EXPECT_EQ(draws[2].image, &picture);
  EXPECT_FALSE(draws[2].clip.has_value());
  EXPECT_EQ(rec.textures_created(), 1);

  PixelBuffer px;
  // Nothing is rasterised, so reading pixels reports failure.
  EXPECT_FALSE(rec.ReadPixels(&px));
  rec.Clear();
  EXPECT_TRUE(rec.calls().empty());
}

}  // namespace
}  // namespace engine

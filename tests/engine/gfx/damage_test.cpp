// Repainting only what changed: which rectangles a frame's changes damage, and
// that frames repainted that way look exactly like full redraws.
#include <cmath>
#include <cstring>
#include <vector>

#include "draw_test_util.h"
#include "engine/gfx/draw_list.h"

namespace engine {
namespace {

using test::DrawTest;
using K = Shape::Kind;

// A shape command covering [x, x + 10) × [y, y + 10) in colour `c`.
DrawCommand Box(int x, int y, Color c = Color::Black()) {
  DrawCommand d;
  d.local = {static_cast<float>(x), static_cast<float>(y), 10, 10};
  d.color = c;
  d.bounds = {x, y, x + 10, y + 10};
  d.Seal();
  return d;
}

long long Area(const std::vector<PixelRect>& rects) {
  long long a = 0;
  for (const PixelRect& r : rects) a += r.area();
  return a;
}

bool Covers(const std::vector<PixelRect>& rects, const PixelRect& what) {
  for (const PixelRect& r : rects)
    if (r.Contains(what)) return true;
  return false;
}

TEST(FindDamage, CoversWhatChangedAndLittleElse) {
  const PixelRect screen{0, 0, 400, 400};
  const Color red{1, 0, 0};
  struct Case {
    const char* name;
    std::vector<DrawCommand> before, after;
    std::vector<PixelRect> must_cover;
    long long max_area;
  };
  const std::vector<Case> cases = {
      {"nothing changed", {Box(0, 0), Box(50, 50)}, {Box(0, 0), Box(50, 50)}, {}, 0},
      {"a colour", {Box(0, 0), Box(50, 50)}, {Box(0, 0), Box(50, 50, red)}, {{50, 50, 60, 60}}, 100},
      {"a move covers both places", {Box(0, 0), Box(200, 200)}, {Box(0, 0), Box(300, 300)},
       {{200, 200, 210, 210}, {300, 300, 310, 310}}, 200},
      {"a new first call leaves the rest", {Box(100, 0), Box(200, 0)}, {Box(0, 0), Box(100, 0), Box(200, 0)},
       {{0, 0, 10, 10}}, 100},
      {"a removed call", {Box(0, 0), Box(100, 100), Box(200, 0)}, {Box(0, 0), Box(200, 0)}, {{100, 100, 110, 110}},
       100},
      // Overlapping calls that swap places paint their overlap the other way round.
      {"an order swap", {Box(0, 0), Box(5, 5, red), Box(300, 300)}, {Box(5, 5, red), Box(0, 0), Box(300, 300)},
       {{5, 5, 10, 10}}, 225},
  };
  for (const Case& c : cases) {
    const auto damage = FindDamage(c.before, c.after, screen);
    for (const PixelRect& r : c.must_cover) EXPECT_TRUE(Covers(damage, r)) << c.name;
    EXPECT_LE(Area(damage), c.max_area) << c.name;
  }
}

TEST(FindDamage, GrowsOverClipSensitiveCallsItTouches) {
  DrawCommand stretched = Box(0, 0);
  stretched.bounds = {0, 0, 100, 100};
  stretched.clip_sensitive = true;
  stretched.Seal();
  const auto damage = FindDamage({stretched, Box(90, 90)}, {stretched, Box(90, 90, {1, 0, 0})}, {0, 0, 400, 400});
  EXPECT_TRUE(Covers(damage, {0, 0, 100, 100}));
}

TEST(MergeDamage, JoinsNeighboursButNotFarApartOnes) {
  // A row of cells becomes one strip; a cell far away stays apart.
  std::vector<PixelRect> rects;
  for (int i = 0; i < 10; ++i) rects.push_back({i * 10, 0, i * 10 + 12, 12});
  rects.push_back({300, 300, 312, 312});
  MergeDamage(rects, 16);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_TRUE(Covers(rects, {0, 0, 102, 12}));
  // A cap on the count joins the cheapest pairs.
  std::vector<PixelRect> many;
  for (int i = 0; i < 30; ++i) many.push_back({i * 13, i * 13, i * 13 + 4, i * 13 + 4});
  MergeDamage(many, 8);
  EXPECT_LE(many.size(), 8u);
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(Covers(many, {i * 13, i * 13, i * 13 + 4, i * 13 + 4})) << i;
}

// A picture with detail everywhere, so a misplaced or resampled copy shows.
PixelBuffer Checker(int n) {
  PixelBuffer p = PixelBuffer::Filled(n, n, Color::White());
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      uint8_t* px = p.At(x, y);
      px[0] = static_cast<uint8_t>((x * 37 + y * 11) & 255);
      px[1] = static_cast<uint8_t>(((x ^ y) * 23) & 255);
      px[2] = static_cast<uint8_t>((x * y) & 255);
      px[3] = static_cast<uint8_t>(128 + ((x + y) & 127));
    }
  return p;
}

class DamageTest : public DrawTest {
 protected:
  void DrawScene(SdlRenderer& r, int t, const Texture& tex, const ImageData& image);
};

// Frame `t` of a small animated scene: still and moving shapes of every path the
// renderer takes (fills, frames, panels, cached icons, meshes), pictures stretched,
// flipped and turned, a moving clip, a call that comes and goes and two that swap.
void DamageTest::DrawScene(SdlRenderer& r, int t, const Texture& tex, const ImageData& image) {
  const Affine flip = Flip();
  r.BeginFrame(Color(0.95f, 0.96f, 0.98f));
  r.DrawShape(Shape::Rounded(12), flip, {4, 4, 192, 192}, Color(0.9f, 0.92f, 1));
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      const bool lit = (i + j + t / 3) % 7 == 0;
      r.DrawShape(Shape::Of(K::Cross, 3, true), flip, {12.f + i * 16, 100.f + j * 15, 12, 12},
                  lit ? Color(0.8f, 0.2f, 0.2f) : Color(0.2f, 0.2f, 0.3f));
      r.DrawShape(Shape::Outline(1), flip, {10.f + i * 16, 98.f + j * 15, 16, 15}, Color(0.5f, 0.5f, 0.6f, 0.5f));
    }
  r.DrawShape(Shape::Of(K::Ellipse), flip, {20 + t * 1.37f, 40 + std::sin(t * 0.3f) * 9, 18, 14},
              Color(0.1f, 0.6f, 0.3f, 0.8f));
  r.DrawShape(Shape::Of(K::Star), Rotated({150, 150}, t * 7.f), {135, 135, 30, 30}, Color(1, 0.8f, 0, 0.9f));
  const float grow = 20 + t * 0.9f;
  r.DrawTexture(tex, flip, {110, 20, grow, grow}, Color::White());                // stretched
  r.DrawTexture(tex, {-1, 0, 0, -1, 190, 200}, {60, 150, 24, 24}, Color::White());  // mirrored
  r.DrawImage(image, Rotated({60, 60}, t * 5.f), {48, 48, 24, 24}, Color(1, 1, 1, 0.7f), t % 2 == 0);
  r.PushClip({static_cast<float>(t % 30) * 3.3f, 120, 60, 40});
  r.DrawShape(Shape::Rounded(6), flip, {0, 30, 200, 70}, Color(0.3f, 0.4f, 0.9f, 0.6f));
  r.PopClip();
  if (t % 4 < 2) r.DrawShape(Shape::Of(K::Heart), flip, {160, 60, 20, 20}, Color(0.9f, 0.1f, 0.4f));
  const Rect a{90, 140, 20, 20}, b{100, 150, 20, 20};
  r.DrawShape(Shape::Box(), flip, t % 6 < 3 ? a : b, Color(0, 0, 0.7f));
  r.DrawShape(Shape::Box(), flip, t % 6 < 3 ? b : a, Color(0.7f, 0, 0));
}

TEST_F(DamageTest, RepaintedFramesLookExactlyLikeFullRedraws) {
  ASSERT_TRUE(renderer().set_damage_tracking(true));
  auto tex = renderer().CreateTexture(Checker(16), true);
  ASSERT_TRUE(tex);
  ImageData image = ImageData::Blank(12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) image.SetPixel(x, y, Color(x / 12.f, y / 12.f, 0.8f, (x + y) % 3 ? 1.f : 0.5f));
  int partial = 0;
  for (int t = 0; t < 48; ++t) {
    DrawScene(renderer(), t, *tex, image);
    const PixelBuffer repainted = Read();
    partial += !renderer().stats().full_redraw;
    renderer().RedrawShown();
    const PixelBuffer& full = Read();
    ASSERT_EQ(repainted.rgba.size(), full.rgba.size());
    int differing = 0;
    for (size_t i = 0; i < full.rgba.size(); i += 4)
      differing += std::memcmp(&repainted.rgba[i], &full.rgba[i], 4) != 0;
    EXPECT_EQ(differing, 0) << "frame " << t;
  }
  EXPECT_GT(partial, 40);  // the frames really were repainted in part
}

TEST_F(DamageTest, AFrameThatChangesNothingRepaintsNothing) {
  ASSERT_TRUE(renderer().set_damage_tracking(true));
  // (The ring's second sighting puts it in the shape cache: a new look, drawn once more.)
  for (int i = 0; i < 3; ++i) {
    Begin(Color::White());
    renderer().DrawShape(Shape::Of(K::Ring), Flip(), {20, 20, 50, 50}, Color::Black());
    Read();
  }
  EXPECT_EQ(renderer().stats().damage_rects, 0);
  EXPECT_EQ(renderer().stats().shapes, 0);
  // A lost output is drawn whole again.
  renderer().InvalidateFrame();
  Begin(Color::White());
  renderer().DrawShape(Shape::Of(K::Ring), Flip(), {20, 20, 50, 50}, Color::Black());
  Read();
  EXPECT_TRUE(renderer().stats().full_redraw);
}

}  // namespace
}  // namespace engine

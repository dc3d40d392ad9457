// Shapes drawn headlessly: where their ink lands, how much of it, and that
// edges are anti-aliased without translucent parts being blended twice.
#include <cmath>
#include <vector>

#include "draw_test_util.h"

namespace engine {
namespace {

using test::DrawTest;
using test::Near;
using K = Shape::Kind;

constexpr float kPi = 3.14159265f;

TEST_F(DrawTest, RoundedRectFillsInsideKeepsCornersAndSoftensEdges) {
  const Color red{1, 0, 0};
  // Screen x 40.3..160.3, y 59.4..139.4; corner arcs centred 20 px in from each corner.
  renderer().DrawShape(Shape::Rounded(20), Flip(), {40.3f, 60.6f, 120, 80}, red);
  Read();
  EXPECT_TRUE(Near(At(100, 100), red));
  EXPECT_TRUE(Near(At(60, 79), red));     // the corner arc's centre
  EXPECT_TRUE(Near(At(20, 20), Color::White()));
  EXPECT_TRUE(Near(At(163, 100), Color::White()));
  EXPECT_TRUE(Near(At(41, 60), Color::White()));    // inside the bounds, outside the rounding
  EXPECT_TRUE(Near(At(159, 138), Color::White()));

  // Walking out of the top-left arc at 45 degrees passes a partly covered pixel.
  int soft = 0;
  for (float t = 14; t <= 26; t += 0.5f) {
    const float ink = Ink(static_cast<int>(60.3f - t * 0.7071f), static_cast<int>(79.4f - t * 0.7071f), red);
    if (ink > 0.1f && ink < 0.9f) ++soft;
  }
  EXPECT_GE(soft, 1);
  // So does the straight left edge.
  int soft_edge = 0;
  for (int x = 37; x <= 44; ++x) {
    const float ink = Ink(x, 100, red);
    if (ink > 0.1f && ink < 0.9f) ++soft_edge;
  }
  EXPECT_GE(soft_edge, 1);
}

// A shape laid out in an 80 × 60 rectangle and the share of it its ink should cover.
struct CoverageCase {
  const char* name;
  Shape shape;
  float expected;
  float tolerance = 0.025f;
};

Shape Make(K kind, float thickness = 0, float radius = 0, bool round = false, float sweep = 1) {
  Shape s;
  s.kind = kind;
  s.thickness = thickness;
  s.radius = radius;
  s.round_caps = round;
  s.sweep = sweep;
  return s;
}

const std::vector<CoverageCase>& CoverageCases() {
  // Areas of the exact figures in an 80 × 60 rectangle (4800 units).
  static const std::vector<CoverageCase> cases = {
      {"rect", Make(K::Rect), 1.f},
      {"rounded rect", Make(K::RoundedRect, 0, 15), 1 - (4 - kPi) * 225 / 4800},
      {"capsule", Make(K::RoundedRect, 0, 100), 1 - (4 - kPi) * 900 / 4800},
      {"ellipse", Make(K::Ellipse), kPi / 4},
      {"frame", Make(K::Frame, 8), 1 - 64.f * 44 / 4800},
      {"rounded frame", Make(K::RoundedFrame, 8, 15),
       ((4800 - (4 - kPi) * 225) - (64 * 44 - (4 - kPi) * 49)) / 4800},
      {"ring", Make(K::Ring, 8), kPi / 4 * (80 * 60 - 64 * 44) / 4800},
      {"pie quarter", Make(K::Pie, 0, 0, false, 0.25f), kPi / 16},
      {"pie three quarters", Make(K::Pie, 0, 0, false, 0.75f), 3 * kPi / 16},
      {"arc half", Make(K::Arc, 8, 0, false, 0.5f), kPi / 8 * (80 * 60 - 64 * 44) / 4800},
      {"minus", Make(K::Minus, 10), 10.f / 60},
      {"minus round", Make(K::Minus, 10, 0, true), (70 * 10 + kPi * 25) / 4800},
      {"plus", Make(K::Plus, 10), (800.f + 600 - 100) / 4800},
      {"triangle", Make(K::Triangle), 0.5f},
      {"diamond", Make(K::Diamond), 0.5f},
      {"star", Make(K::Star), 0.4014f},
      {"heart", Make(K::Heart), 0.6679f},
      {"arrow", Make(K::Arrow), (32.f * 20 + 48 * 60 / 2) / 4800},
      // Two strokes along the diagonals, ends pulled in to stay inside, minus their overlap.
      {"cross", Make(K::Cross, 10), (2 * 86.67f * 10 - 104.2f) / 4800},
      {"cross round", Make(K::Cross, 10, 0, true), (2 * (83.33f * 10 + kPi * 25) - 104.2f) / 4800},
      {"check", Make(K::Check, 10), 0.28f, 0.1f},
      {"chevron", Make(K::Chevron, 10, 0, true), 0.3f, 0.12f},
  };
  return cases;
}

// Sum of ink over the frame, in pixels.
float TotalInk(const PixelBuffer& px) {
  float sum = 0;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) sum += std::max(0.f, 1 - px.GetColor(x, y).r);
  return sum;
}

TEST_F(DrawTest, EveryShapeCoversItsAreaInsideItsRectangle) {
  const Rect local{60.3f, 70.6f, 80, 60};
  for (float degrees : {0.f, 30.f}) {
    const Affine xf = degrees == 0 ? Flip() : Rotated(local.center(), degrees);
    const Affine to_local = xf.Inverse();
    for (const CoverageCase& c : CoverageCases()) {
      SCOPED_TRACE(std::string(c.name) + (degrees == 0 ? "" : " rotated"));
      Begin(Color::White());
      renderer().DrawShape(c.shape, xf, local, Color::Black());
      const PixelBuffer& px = Read();
      EXPECT_NEAR(TotalInk(px) / (local.w * local.h), c.expected, c.tolerance);
      int outside = 0;
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          if (Ink(x, y) < 0.02f) continue;
          const Vec2 p = to_local.Apply({x + 0.5f, y + 0.5f});
          if (p.x < local.x - 1.5f || p.x > local.x + local.w + 1.5f || p.y < local.y - 1.5f ||
              p.y > local.y + local.h + 1.5f) {
            ++outside;
          }
        }
      }
      EXPECT_EQ(outside, 0);
    }
  }
}

TEST_F(DrawTest, TranslucentShapesAreBlendedOnce) {
  // Overlapping triangles (fans folding at sharp tips, fringes crossing in a notch)
  // would show as pixels darker than one layer of half-transparent black.
  for (float size : {80.f, 18.f}) {
    for (float degrees : {0.f, 25.f, 70.f}) {
      for (const CoverageCase& c : CoverageCases()) {
        SCOPED_TRACE(std::string(c.name) + " size " + std::to_string(size) + " at " + std::to_string(degrees));
        const Rect local{100 - size / 2 + 0.3f, 100 - size * 0.375f + 0.6f, size, size * 0.75f};
        Begin(Color::White());
        renderer().DrawShape(c.shape, Rotated(local.center(), degrees), local, Color(0, 0, 0, 0.5f));
        Read();
        float darkest = 0;
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) darkest = std::max(darkest, Ink(x, y));
        EXPECT_LE(darkest, 0.5f + 3 / 255.f);
        EXPECT_GE(darkest, 0.45f);
      }
    }
  }
}

TEST_F(DrawTest, AxisAlignedRectsSnapToPixelsAndHairlinesKeepTheirInk) {
  renderer().DrawShape(Shape{}, Flip(), {20.4f, 20.3f, 30.2f, 10.4f}, Color::Black());
  // A line a third of a pixel thin still shows, as faint as it is thin.
  renderer().DrawShape(Shape{}, Flip(), {20, 100.1f, 50, 0.3f}, Color::Black());
  Read();
  // Edges at x 20.4 / 50.6 and y 169.3 / 179.7 round to whole pixels: no partial pixels.
  for (int x = 18; x < 53; ++x) {
    for (int y = 167; y < 182; ++y) {
      const bool inside = x >= 20 && x < 51 && y >= 169 && y < 180;
      EXPECT_NEAR(Ink(x, y), inside ? 1 : 0, 0.02) << x << "," << y;
    }
  }
  float line_ink = 0;
  for (int y = 95; y < 105; ++y)
    for (int x = 0; x < kW; ++x) line_ink += Ink(x, y);
  EXPECT_NEAR(line_ink, 50 * 0.3f, 1.f);
}

TEST_F(DrawTest, FramesAreOutlinesOnly) {
  renderer().DrawShape(Shape::Outline(3), Flip(), {50, 50, 100, 100}, Color::Black());
  renderer().DrawShape(Shape::Outline(3, 10), Rotated({100, 100}, 20), {70, 70, 60, 60}, Color::Black());
  Read();
  EXPECT_NEAR(Ink(100, 51), 1, 0.02);   // the top band
  EXPECT_NEAR(Ink(51, 100), 1, 0.02);   // the left band
  EXPECT_NEAR(Ink(80, 80), 0, 0.02);    // between the two frames
  EXPECT_NEAR(Ink(100, 100), 0, 0.02);  // inside the rotated one
}

TEST_F(DrawTest, CachedShapesLookLikeDirectlyDrawnOnes) {
  const Shape cross = Make(K::Cross, 4, 0, true);
  auto draw_row = [&](float x0, float y0) {
    Begin(Color::White());
    for (int i = 0; i < 6; ++i) renderer().DrawShape(cross, Flip(), {x0 + i * 31, y0, 24, 24}, Color::Black());
  };
  // On whole pixels a copy from the cache is the very same drawing.
  renderer().set_shape_cache(false);
  draw_row(10, 100);
  EXPECT_EQ(renderer().stats().cached_shapes, 0);
  const PixelBuffer direct = Read();
  renderer().set_shape_cache(true);
  draw_row(10, 100);  // the first cross is a first sighting; the rest come from the cache
  EXPECT_EQ(renderer().stats().cached_shapes, 5);
  EXPECT_EQ(renderer().cached_shapes(), 1u);
  const PixelBuffer& cached = Read();
  int differing = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) differing += !Near(direct.GetColor(x, y), cached.GetColor(x, y));
  EXPECT_EQ(differing, 0);

  // Between pixels the copy lands on the nearest whole pixel: the same ink, each
  // cross still in its own cell.
  draw_row(10.3f, 100.6f);
  const float ink = TotalInk(Read());
  EXPECT_NEAR(ink, TotalInk(direct), ink * 0.1f);
  for (int i = 0; i < 6; ++i) {
    EXPECT_GT(Ink(22 + i * 31, 88), 0.9f) << i;
    EXPECT_NEAR(Ink(37 + i * 31, 88), 0, 0.02) << i;
  }
  // A different colour is a different drawing.
  renderer().DrawShape(cross, Flip(), {10, 10, 24, 24}, Color(1, 0, 0));
  renderer().DrawShape(cross, Flip(), {40, 10, 24, 24}, Color(1, 0, 0));
  EXPECT_EQ(renderer().cached_shapes(), 2u);
}

}  // namespace
}  // namespace engine

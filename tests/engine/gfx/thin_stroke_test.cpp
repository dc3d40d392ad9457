// Thin strokes and outlines drawn as the board draws its marks: small, upright,
// at any sub-pixel position, through the software renderer (whole-pixel vertices)
// with and without its cache of ready-drawn shapes.
#include <algorithm>
#include <string>
#include <vector>

#include "draw_test_util.h"

namespace engine {
namespace {

using test::DrawTest;
using K = Shape::Kind;

// A point of the shape's square, as a fraction of its side (y up).
struct Probe {
  float u, v;
};

struct ThinCase {
  const char* name;
  Shape shape;
  std::vector<Probe> inked;  // on the stroke
  std::vector<Probe> clear;  // well away from it
  bool stroke;               // a stroke (drawn faded on the board) rather than an outline
};

// The shape's square is 26.4 units: a cross's share of a 60-unit board cell.
constexpr float kSide = 60 * 0.44f;

std::vector<ThinCase> Cases(float width) {
  // Both diagonals, the centre where they cross, and the middles of the four sides,
  // which lie in the notches between the arms.
  const std::vector<Probe> diagonals = {{0.5f, 0.5f},  {0.2f, 0.2f},  {0.35f, 0.35f}, {0.65f, 0.65f},
                                        {0.8f, 0.8f},  {0.2f, 0.8f},  {0.35f, 0.65f}, {0.65f, 0.35f},
                                        {0.8f, 0.2f}};
  const std::vector<Probe> notches = {{0.5f, 0.12f}, {0.5f, 0.88f}, {0.12f, 0.5f}, {0.88f, 0.5f}};
  // The middle of each side of an outline, and its hollow inside.
  const float mid = width * 0.5f / kSide;
  const std::vector<Probe> sides = {{0.5f, mid}, {0.5f, 1 - mid}, {mid, 0.5f}, {1 - mid, 0.5f}};
  const std::vector<Probe> hollow = {{0.5f, 0.5f}, {0.5f, 0.3f}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.7f}};
  return {
      {"cross", Shape::Of(K::Cross, width, false), diagonals, notches, true},
      {"cross round", Shape::Of(K::Cross, width, true), diagonals, notches, true},
      {"rounded frame", Shape::Outline(width, kSide * 0.2f), sides, hollow, false},
      {"ring", Shape::Of(K::Ring, width), sides, hollow, false},
  };
}

TEST_F(DrawTest, ThinStrokesKeepTheirShapeAtEverySizeAndOffset) {
  constexpr int kGrid = 4;      // shapes per row and column
  constexpr float kPitch = 48;  // pixels between them
  for (float cell_px : {20.f, 28.f, 36.f, 45.f, 60.f, 75.f, 100.f}) {
    const float scale = cell_px / 60;
    for (float width : {1.f, 1.75f, 2.5f, 3.25f, 4.f}) {
      const float width_px = width * scale;
      // Anti-aliased, a line a pixel or two wide spreads over two pixels at half ink;
      // thinner than a pixel, it is as faint as it is thin.
      const float want = std::min(0.4f, 0.45f * width_px);
      for (const ThinCase& c : Cases(width)) {
        // Under half a pixel an outline's points merge and it may break up.
        if (!c.stroke && width_px < 0.5f) continue;
        // Drawn directly and from the cache; strokes also half transparent, as the
        // board's faded crosses, where a pixel covered twice would show darker.
        for (int pass = 0; pass < (c.stroke ? 4 : 2); ++pass) {
          const bool cache = pass % 2 == 1;
          const float alpha = pass < 2 ? 1.f : 0.5f;
          SCOPED_TRACE(std::string(c.name) + ", cell " + std::to_string(cell_px) + " px, width " +
                       std::to_string(width) + (cache ? ", cached" : "") + (alpha < 1 ? ", translucent" : ""));
          renderer().set_shape_cache(cache);
          Begin(Color::White());
          std::vector<Affine> placed;
          for (int i = 0; i < kGrid * kGrid; ++i) {
            // Sixteen different sub-pixel positions.
            const float fx = static_cast<float>(i) / 16, fy = static_cast<float>((i * 7 + 5) % 16) / 16;
            const float left = 4 + static_cast<float>(i % kGrid) * kPitch + fx;
            const float top = 4 + static_cast<float>(i / kGrid) * kPitch + fy;
            placed.push_back({scale, 0, 0, -scale, left, top + kSide * scale});
            renderer().DrawShape(c.shape, placed.back(), {0, 0, kSide, kSide}, Color(0, 0, 0, alpha));
          }
          Read();
          float darkest = 0;
          for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) darkest = std::max(darkest, Ink(x, y));
          EXPECT_LE(darkest, alpha + 3 / 255.f);
          int faults = 0;  // reported: the first few
          for (size_t i = 0; i < placed.size(); ++i) {
            auto pixel = [&](Probe p) {
              const Vec2 s = placed[i].Apply({p.u * kSide, p.v * kSide});
              return Vec2i{static_cast<int>(s.x), static_cast<int>(s.y)};
            };
            for (Probe p : c.inked) {
              // The line may pass a pixel to the side of the exact point.
              const Vec2i at = pixel(p);
              float ink = 0;
              for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) ink = std::max(ink, Ink(at.x + dx, at.y + dy));
              if (ink < want * alpha && ++faults <= 3) {
                ADD_FAILURE() << "ink " << ink << " at " << p.u << "," << p.v << " of shape " << i;
              }
            }
            for (Probe p : c.clear) {
              const Vec2i at = pixel(p);
              if (Ink(at.x, at.y) > 0.05f && ++faults <= 3) {
                ADD_FAILURE() << "ink " << Ink(at.x, at.y) << " at " << p.u << "," << p.v << " of shape " << i;
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace engine

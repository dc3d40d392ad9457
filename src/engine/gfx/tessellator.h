// Turns a Shape into a triangle mesh in screen pixels, ready for
// SDL_RenderGeometry. Every outer edge gets an alpha ramp (the fringe) one
// pixel wide, centred on the true edge: anti-aliasing that works the same on
// every SDL back end. Used by SdlRenderer; the buffers are reused between calls.
#pragma once

#include <SDL2/SDL_render.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/base/math.h"
#include "engine/gfx/shape.h"

namespace engine {

class Tessellator {
 public:
  // Width of the alpha ramp in pixels, and whether to round positions to whole
  // pixels (SDL's software renderer truncates them; rounding first puts its edges
  // where the other back ends put them, and lets fans be checked for fold-overs).
  void Configure(float fringe_px, bool snap_to_pixels) {
    fringe_ = fringe_px;
    snap_ = snap_to_pixels;
  }

  // Builds the mesh of `shape` laid out in `local` and mapped by `to_screen`;
  // false when the shape covers nothing. A RoundedRect may leave out `core`, a
  // rectangle of its interior (local units) that the caller fills itself.
  bool Build(const Shape& shape, const Affine& to_screen, const Rect& local, Color color,
             const Rect* core = nullptr);

  // The mesh of the last Build.
  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  // Interior triangles first (`fill_index_count` of them), then the fringe's.
  const std::vector<int>& indices() const { return indices_; }
  // Number of leading entries of indices() that belong to the interior.
  int fill_index_count() const { return fill_count_; }

  // Segments for a curve of `radius_px` on screen spanning `turns` of a full circle:
  // enough that no chord strays more than a fifth of a pixel from the curve.
  static int CurveSegments(float radius_px, float turns);

 private:
  // Triangles in tris_ that came from one fan or one strip of quads.
  struct Run {
    size_t begin = 0, end = 0;  // range in tris_
    bool fan = true;            // false: quads, pushed as (a, b, c) (a, c, d)
    bool piece = false;         // a fan from a point of its own convex outline (FanConvex)
  };
  struct Contour {
    int begin = 0, end = 0;  // range in rings_
    bool hole = false;       // the filled side is outside this ring
    bool fringe = true;      // false: an inner seam with a caller's fill, no alpha ramp
  };

  void Reset(const Affine& to_screen);
  int Point(Vec2 local);           // an interior point (no fringe)
  void BeginContour(bool hole, bool fringe = true);
  int ContourPoint(Vec2 local);    // the next point of the open contour
  void EndContour();
  void Tri(int a, int b, int c) { tris_.insert(tris_.end(), {a, b, c}); }
  void Finish(Color color);

  // Appends arc points to the open contour and their indices to `out`, one entry per
  // generated point; a closed arc repeats its first index at the end.
  void ArcPoints(Vec2 centre, float rx, float ry, float a0, float a1, int segments,
                 std::vector<int>* out, bool closed = false);
  void RoundedRectPoints(const Rect& r, float radius, int corner_segments, std::vector<int>* out);
  // Triangles from `centre` to each ring edge; the ring points are inset towards it.
  void FanFrom(int centre, const std::vector<int>& ring, bool closed);
  // Triangles of a convex piece of a contour, fanned from one of its own points and
  // leaving the insets as they are. Shapes that are not convex are filled this way,
  // piece by piece: a snapped fan drops points that turn backwards, and the side
  // that closes the gap stays inside the shape only where the dropped point is convex.
  // No point is added inside, which snapping could push out of a thin piece.
  void FanConvex(const std::vector<int>& piece);
  // Insets the ring points towards `centre` (when they are triangulated otherwise).
  void AnchorTo(int centre, const std::vector<int>& ring);
  // Quads between two rings of equal length; partners are inset towards each other
  // (only the outer ones when `inset_inner` is false).
  void Strip(const std::vector<int>& outer, const std::vector<int>& inner, bool closed,
             bool inset_inner = true);
  // Where point i's fill vertex goes: `half` a fringe inwards.
  Vec2 InsetPoint(int i, float half) const;

  // Shape builders (local space).
  void BuildRect(const Rect& r);
  void BuildRoundedRect(const Rect& r, float radius, const Rect* core = nullptr);
  void BuildEllipse(const Rect& r);
  void BuildFrame(const Rect& r, float thickness, float radius);
  void BuildRing(const Rect& r, float thickness, float sweep);
  void BuildPie(const Rect& r, float sweep);
  void BuildPolygon(Vec2 centre, std::initializer_list<Vec2> points);
  void BuildArms(Vec2 centre, const Vec2* dirs, const float* lengths, int count, float half,
                 bool round);
  void BuildCross(const Rect& r, float thickness, bool round);
  void BuildPlus(const Rect& r, float thickness, bool round);
  void BuildMinus(const Rect& r, float thickness, bool round);
  void BuildStroke(const Rect& r, Vec2 p0, Vec2 p1, Vec2 p2, float thickness, bool round);
  void BuildHeart(const Rect& r);
  void BuildStar(const Rect& r);
  void BuildArrow(const Rect& r, float thickness);
  // Fits scratch_ (and `centre`) into `r` and fans it from the centre.
  void EmitFitted(const Rect& r, Vec2 centre);
  // Fits scratch_ into `r` as one contour and fills it as the convex pieces listed in
  // pieces_ (scratch_ indices in order round each piece; piece_ends_ closes each).
  void EmitPieces(const Rect& r);

  // A screen position as handed to SDL.
  Vec2 Output(Vec2 p) const {
    return snap_ ? Vec2{std::floor(p.x + 0.5f), std::floor(p.y + 0.5f)} : p;
  }
  template <typename Emit>
  void EmitSnappedFan(const Run& fan, const Emit& emit);
  template <typename Emit>
  bool EmitSnappedPiece(const Run& piece, const Emit& emit);
  template <typename Pos, typename Emit>
  static void SplitQuad(int a, int b, int c, int d, const Pos& pos, const Emit& emit);

  float fringe_ = 1.f;
  bool snap_ = false;
  Affine xf_;
  float scale_ = 1.f;  // largest axis scale of xf_, pixels per local unit

  std::vector<Vec2> pts_;      // screen positions
  std::vector<Vec2> normals_;  // outward miter normal per point (zero for interior points)
  struct Anchor {
    int index;    // the point a ring point is inset towards (-1: along its normal)
    float limit;  // the largest share of the distance to it the inset may take
  };
  std::vector<Anchor> anchors_;
  std::vector<Vec2> inset_;    // fill position per point
  std::vector<int> alias_;     // a point merged into another one
  std::vector<int> rings_;
  std::vector<Contour> contours_;
  std::vector<Run> runs_;
  std::vector<int> tris_;

  std::vector<int> list_a_, list_b_;  // scratch index lists
  std::vector<Vec2> scratch_;         // scratch local polygon
  std::vector<int> pieces_;           // convex pieces of scratch_, see EmitPieces
  std::vector<size_t> piece_ends_;
  std::vector<int> map_;              // scratch_ index to point index
  std::vector<int> fan_;              // scratch piece for FanConvex and EmitSnappedPiece
  std::vector<Vec2> snapped_;         // EmitSnappedPiece: fan_'s points in whole pixels
  std::vector<int> clipped_;          // EmitSnappedPiece: the triangles found
  std::vector<int> cap_a_, cap_b_, bend_;  // arcs of a stroke's ends and bend

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int fill_count_ = 0;
};

}  // namespace engine

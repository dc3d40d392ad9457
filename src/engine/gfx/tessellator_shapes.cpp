// The shapes a Tessellator builds, in local space: filled and outlined
// primitives, strokes, and outlines fitted into their rectangle.
#include <algorithm>
#include <cmath>

#include "engine/gfx/geometry.h"
#include "engine/gfx/tessellator.h"

namespace engine {

using namespace geometry;

// --- Filled and outlined primitives -----------------------------------------

void Tessellator::BuildPolygon(Vec2 centre, std::initializer_list<Vec2> points) {
  list_a_.clear();
  BeginContour(false);
  for (Vec2 p : points) list_a_.push_back(ContourPoint(p));
  EndContour();
  FanFrom(Point(centre), list_a_, true);
}

void Tessellator::BuildRect(const Rect& r) {
  BuildPolygon(r.center(), {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
}

void Tessellator::BuildRoundedRect(const Rect& r, float radius, const Rect* core) {
  const float rad = std::clamp(radius, 0.f, std::min(r.w, r.h) * 0.5f);
  if (rad * scale_ < 0.3f && !core) return BuildRect(r);
  // The outline joined to an inner rectangle by a strip: each corner becomes a small
  // fan around its inner corner and each side a band. The inner rectangle is either
  // the corners' centres (filled here by two triangles) or the caller's core. Big
  // panels cost the software renderer far less this way than as one fan, whose
  // triangles each span half the panel.
  const Rect inner = core ? *core : Rect{r.x + rad, r.y + rad, r.w - 2 * rad, r.h - 2 * rad};
  const int segs = rad * scale_ >= 0.3f ? CurveSegments(rad * scale_, 0.25f) : 1;
  list_a_.clear();
  list_b_.clear();
  BeginContour(false);
  RoundedRectPoints(r, rad, segs, &list_a_);
  EndContour();
  BeginContour(true, false);
  RoundedRectPoints(inner, 0, segs, &list_b_);
  EndContour();
  Strip(list_a_, list_b_, true, false);
  if (!core) {
    const size_t step = static_cast<size_t>(segs) + 1;
    const int c0 = list_b_[0], c1 = list_b_[step], c2 = list_b_[2 * step], c3 = list_b_[3 * step];
    Tri(c0, c1, c2);
    Tri(c0, c2, c3);
  }
}

void Tessellator::BuildEllipse(const Rect& r) {
  const float rx = r.w * 0.5f, ry = r.h * 0.5f;
  int segs = CurveSegments(std::max(rx, ry) * scale_, 1);
  segs += segs % 2;
  list_a_.clear();
  BeginContour(false);
  ArcPoints(r.center(), rx, ry, kTop, kTop - kTwoPi, segs, &list_a_, true);
  EndContour();
  AnchorTo(Point(r.center()), list_a_);
  // Bands between mirrored points, top to bottom: every triangle is about as wide as
  // the ellipse and as tall as a segment, so none covers much outside itself.
  const size_t n = static_cast<size_t>(segs);
  for (size_t k = 0; k < n / 2; ++k) {
    const int a = list_a_[k], b = list_a_[k + 1], c = list_a_[n - k - 1], d = list_a_[n - k];
    Tri(a, b, c);
    Tri(a, c, d);
  }
}

void Tessellator::BuildFrame(const Rect& r, float t, float radius) {
  const float min_side = std::min(r.w, r.h);
  const float rad = std::clamp(radius, 0.f, min_side * 0.5f);
  if (t * 2 >= min_side) return rad > 0 ? BuildRoundedRect(r, rad) : BuildRect(r);
  const Rect inner{r.x + t, r.y + t, r.w - 2 * t, r.h - 2 * t};
  const int segs = rad * scale_ >= 0.3f ? CurveSegments(rad * scale_, 0.25f) : 1;
  list_a_.clear();
  list_b_.clear();
  BeginContour(false);
  RoundedRectPoints(r, rad, segs, &list_a_);
  EndContour();
  BeginContour(true);
  RoundedRectPoints(inner, std::max(rad - t, 0.f), segs, &list_b_);
  EndContour();
  Strip(list_a_, list_b_, true);
}

void Tessellator::BuildRing(const Rect& r, float t, float sweep) {
  const float rx = r.w * 0.5f, ry = r.h * 0.5f;
  const Vec2 c = r.center();
  if (sweep <= 0) return;
  if (sweep >= 1 && t >= std::min(rx, ry)) return BuildEllipse(r);
  const float turns = std::min(sweep, 1.f);
  const int segs = CurveSegments(std::max(rx, ry) * scale_, turns);
  const float a1 = kTop - kTwoPi * turns;
  const float irx = std::max(rx - t, 0.f), iry = std::max(ry - t, 0.f);
  list_a_.clear();
  list_b_.clear();
  if (sweep >= 1) {
    BeginContour(false);
    ArcPoints(c, rx, ry, kTop, a1, segs, &list_a_, true);
    EndContour();
    BeginContour(true);
    ArcPoints(c, irx, iry, kTop, a1, segs, &list_b_, true);
    EndContour();
  } else {
    // One ring: out along the outer arc, back along the inner one.
    BeginContour(false);
    ArcPoints(c, rx, ry, kTop, a1, segs, &list_a_);
    ArcPoints(c, irx, iry, a1, kTop, segs, &list_b_);
    EndContour();
    std::reverse(list_b_.begin(), list_b_.end());
  }
  Strip(list_a_, list_b_, false);
}

void Tessellator::BuildPie(const Rect& r, float sweep) {
  if (sweep <= 0) return;
  if (sweep >= 1) return BuildEllipse(r);
  const float rx = r.w * 0.5f, ry = r.h * 0.5f;
  const Vec2 c = r.center();
  list_a_.clear();
  BeginContour(false);
  list_a_.push_back(ContourPoint(c));
  ArcPoints(c, rx, ry, kTop, kTop - kTwoPi * sweep, CurveSegments(std::max(rx, ry) * scale_, sweep),
            &list_a_);
  EndContour();
  // Fan from a point halfway out along the middle of the sector: the sector is
  // star-shaped around it even when it is more than half a turn.
  const float mid = kTop - kPi * sweep;
  const float reach = std::min(rx, ry) * 0.5f;
  FanFrom(Point(c + Vec2{std::cos(mid) * reach, std::sin(mid) * reach}), list_a_, true);
}

// --- Strokes and fitted outlines --------------------------------------------

void Tessellator::BuildArms(Vec2 centre, const Vec2* dirs, const float* lengths, int count,
                            float half, bool round) {
  // Arms run counter-clockwise; between two arms lies the corner where the
  // left edge of one meets the right edge of the next.
  list_a_.clear();
  piece_ends_.clear();  // per arm: where its closing corner sits in list_a_
  BeginContour(false);
  const int cap_segs = CurveSegments(half * scale_, 0.5f);
  for (int i = 0; i < count; ++i) {
    const Vec2 d = dirs[i], l = Left(d);
    const Vec2 tip = centre + d * lengths[i];
    if (round) {
      const float a = Angle(d);
      ArcPoints(tip, half, half, a - kTop, a + kTop, cap_segs, &list_a_);
    } else {
      list_a_.push_back(ContourPoint(tip - l * half));
      list_a_.push_back(ContourPoint(tip + l * half));
    }
    const Vec2 dn = dirs[(i + 1) % count];
    const Vec2 a = centre + l * half, b = centre - Left(dn) * half;
    const float den = Cross(d, dn);
    const Vec2 corner = std::fabs(den) < 1e-4f ? a : a + d * (Cross(b - a, dn) / den);
    piece_ends_.push_back(list_a_.size());
    list_a_.push_back(ContourPoint(corner));
  }
  EndContour();
  // Filled as convex pieces: each arm from the corners on either side of it out to
  // its end, and the middle between the corners. (One fan from the centre reaches
  // across the notches between the arms: once thin arms are snapped to whole pixels,
  // a corner landing on the centre's pixel drops out of it, and the next triangle
  // fills the notch, drawing a box or a wedge instead of an X.)
  for (int i = 0; i < count; ++i) {
    const size_t from = piece_ends_[(i + count - 1) % count];
    const size_t first = i == 0 ? 0 : from + 1;
    list_b_.assign(1, list_a_[from]);
    list_b_.insert(list_b_.end(), list_a_.begin() + static_cast<std::ptrdiff_t>(first),
                   list_a_.begin() + static_cast<std::ptrdiff_t>(piece_ends_[i]) + 1);
    FanConvex(list_b_);
  }
  list_b_.clear();
  for (size_t end : piece_ends_) list_b_.push_back(list_a_[end]);
  FanConvex(list_b_);
  // Every point is inset towards the centre, as in one fan from there.
  AnchorTo(Point(centre), list_a_);
}

void Tessellator::BuildCross(const Rect& r, float t, bool round) {
  const float diag = std::sqrt(r.w * r.w + r.h * r.h);
  const float dx = r.w / diag, dy = r.h / diag;
  // Pulling the ends in until the caps' outermost points touch the rectangle costs
  // `per_half` per unit of half thickness; the inner corners reach `spread` per unit
  // along the arms. Strokes too fat for the inner corners to stay on the arms would
  // make the outline cross itself, so they are thinned to the fattest that fits.
  const float spread = std::max(dy / dx, dx / dy);
  const float per_half = round ? std::max(1 / dx, 1 / dy) : spread;
  const float half = std::min(t * 0.5f, diag * 0.5f / (spread + per_half));
  const float inset = half * per_half;
  const float len = std::max(diag * 0.5f - inset, 0.f);
  const Vec2 dirs[4] = {{dx, dy}, {-dx, dy}, {-dx, -dy}, {dx, -dy}};
  const float lengths[4] = {len, len, len, len};
  BuildArms(r.center(), dirs, lengths, 4, half, round);
}

void Tessellator::BuildPlus(const Rect& r, float t, bool round) {
  // Round ends need room on each arm beyond the inner corners (see BuildCross).
  const float half = round ? std::min(t * 0.5f, std::min(r.w, r.h) * 0.25f) : t * 0.5f;
  const float lx = std::max(r.w * 0.5f - (round ? half : 0), 0.f);
  const float ly = std::max(r.h * 0.5f - (round ? half : 0), 0.f);
  const Vec2 dirs[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  const float lengths[4] = {lx, ly, lx, ly};
  BuildArms(r.center(), dirs, lengths, 4, half, round);
}

void Tessellator::BuildMinus(const Rect& r, float t, bool round) {
  const Rect bar{r.x, r.y + (r.h - t) * 0.5f, r.w, t};
  if (round) return BuildRoundedRect(bar, t * 0.5f);
  BuildRect(bar);
}

void Tessellator::BuildStroke(const Rect& r, Vec2 p0, Vec2 p1, Vec2 p2, float t, bool round) {
  // The outline of a two-segment polyline, filled as convex pieces that share their
  // cut edges: the two legs and, with round ends, the wedge of the bend. (A fan from
  // the bend itself would be all slivers along the inner edges.)
  const float h = t * 0.5f;
  const Vec2 d0 = Normalized(p1 - p0), d1 = Normalized(p2 - p1);
  const float turn = Cross(d0, d1) >= 0 ? 1.f : -1.f;  // +1: the bend's inside is on the left
  const Vec2 in0 = Left(d0) * turn, in1 = Left(d1) * turn;
  const Vec2 miter = (in0 + in1) * (h / std::max(1 + Dot(in0, in1), 0.1f));
  scratch_.clear();
  pieces_.clear();
  piece_ends_.clear();
  auto add = [&](Vec2 p) {
    scratch_.push_back(p);
    return static_cast<int>(scratch_.size()) - 1;
  };
  // Points strictly between `from` and `to` (offsets from `c`), clockwise when the
  // bend turns left and the other way otherwise, so the walk keeps one direction.
  auto arc_between = [&](Vec2 c, Vec2 from, Vec2 to, std::vector<int>* out) {
    out->clear();
    float sweep = std::atan2(Cross(from, to), Dot(from, to));
    if (std::fabs(sweep) > kPi - 1e-3f) sweep = -kPi * turn;
    const int segs = CurveSegments(h * scale_, std::fabs(sweep) / kTwoPi);
    const float a0 = Angle(from);
    for (int k = 1; k < segs; ++k) {
      const float a = a0 + sweep * static_cast<float>(k) / static_cast<float>(segs);
      out->push_back(add(c + Vec2{std::cos(a), std::sin(a)} * h));
    }
  };
  auto piece = [&](std::initializer_list<int> head, const std::vector<int>& middle,
                   std::initializer_list<int> tail) {
    pieces_.insert(pieces_.end(), head);
    pieces_.insert(pieces_.end(), middle.begin(), middle.end());
    pieces_.insert(pieces_.end(), tail);
    piece_ends_.push_back(pieces_.size());
  };
  // The walk: round the start from the outer to the inner side, down the inner side
  // to the end, round the end, and back up the outer side through the bend.
  std::vector<int>& start_cap = cap_a_;
  std::vector<int>& end_cap = cap_b_;
  std::vector<int>& bend = bend_;
  start_cap.clear();
  end_cap.clear();
  const int start_out = add(p0 - in0 * h);
  if (round) arc_between(p0, -in0, in0, &start_cap);
  const int start_in = add(p0 + in0 * h);
  const int inner = add(p1 + miter);
  const int end_in = add(p2 + in1 * h);
  if (round) arc_between(p2, in1, -in1, &end_cap);
  const int end_out = add(p2 - in1 * h);
  if (round) {
    const int out1 = add(p1 - in1 * h);
    arc_between(p1, -in1, -in0, &bend);
    const int out0 = add(p1 - in0 * h);
    piece({start_out}, start_cap, {start_in, inner, out0});
    piece({inner, end_in}, end_cap, {end_out, out1});
    std::reverse(bend.begin(), bend.end());
    piece({inner, out0}, bend, {out1});
  } else {
    const int outer = add(p1 - miter);
    piece({start_out, start_in, inner, outer}, start_cap, {});
    piece({inner, end_in, end_out, outer}, end_cap, {});
  }
  EmitPieces(r);
}

namespace {

// The map stretching the bounds of `points` onto `r`; empty when they have no area.
struct Fit {
  Vec2 lo, scale, origin;
  bool ok = false;
  Fit(const std::vector<Vec2>& points, const Rect& r) {
    if (points.empty()) return;
    lo = points[0];
    Vec2 hi = points[0];
    for (Vec2 p : points) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Vec2 span = hi - lo;
    ok = span.x > 0 && span.y > 0;
    if (ok) scale = {r.w / span.x, r.h / span.y};
    origin = r.min();
  }
  Vec2 operator()(Vec2 p) const { return origin + (p - lo).Scaled(scale); }
};

}  // namespace

void Tessellator::EmitPieces(const Rect& r) {
  const Fit fit(scratch_, r);
  if (!fit.ok) return;
  map_.clear();
  BeginContour(false);
  for (Vec2 p : scratch_) map_.push_back(ContourPoint(fit(p)));
  EndContour();
  size_t begin = 0;
  for (size_t end : piece_ends_) {
    Vec2 sum;
    list_a_.clear();
    for (size_t k = begin; k < end; ++k) {
      list_a_.push_back(map_[pieces_[k]]);
      sum += fit(scratch_[pieces_[k]]);
    }
    if (end > begin) {
      AnchorTo(Point(sum / static_cast<float>(end - begin)), list_a_);  // insets head for its middle
      FanConvex(list_a_);
    }
    begin = end;
  }
}

void Tessellator::EmitFitted(const Rect& r, Vec2 centre) {
  const Fit fit(scratch_, r);
  if (!fit.ok || scratch_.size() < 3) return;
  list_a_.clear();
  BeginContour(false);
  for (Vec2 p : scratch_) list_a_.push_back(ContourPoint(fit(p)));
  EndContour();
  FanFrom(Point(fit(centre)), list_a_, true);
}

void Tessellator::BuildHeart(const Rect& r) {
  // Two overlapping circles for the lobes and their tangents down to the point. The
  // cleft is an honest corner, not a cusp (a cusp's fringe folds over itself), and
  // the outline is star-shaped around the origin, which lies in both circles.
  constexpr float kOffset = 0.72f;  // circle centres at (±kOffset, 0), radius 1
  constexpr float kTipY = -2.15f;
  const Vec2 centre{kOffset, 0}, tip{0, kTipY};
  const float cleft = std::atan2(std::sqrt(1 - kOffset * kOffset), -kOffset);
  const Vec2 to_tip = tip - centre;
  const float tangent = Angle(to_tip) + std::acos(1 / to_tip.Length());
  const float radius_px = std::max(r.w, r.h) * scale_ / 3;
  scratch_.clear();
  auto arc = [&](Vec2 c, float a0, float a1) {
    const int segs = CurveSegments(radius_px, std::fabs(a1 - a0) / kTwoPi);
    for (int k = 0; k <= segs; ++k) {
      const float a = a0 + (a1 - a0) * static_cast<float>(k) / static_cast<float>(segs);
      scratch_.push_back(c + Vec2{std::cos(a), std::sin(a)});
    }
  };
  arc(centre, cleft, tangent);                                   // right lobe, clockwise
  scratch_.push_back(tip);
  arc({-kOffset, 0}, kPi - tangent, kPi - cleft);               // left lobe, mirrored
  EmitFitted(r, {0, 0});
}

void Tessellator::BuildStar(const Rect& r) {
  constexpr float kInner = 0.47f;  // inner radius / outer radius: a friendly, full star
  scratch_.clear();
  for (int k = 0; k < 10; ++k) {
    const float a = kTop + kPi * static_cast<float>(k) / 5;
    const float rad = k % 2 == 0 ? 1.f : kInner;
    scratch_.push_back(Vec2{std::cos(a), std::sin(a)} * rad);
  }
  EmitFitted(r, {0, 0});
}

void Tessellator::BuildArrow(const Rect& r, float t) {
  const float half = std::min(t, r.h) * 0.5f;
  const float x0 = r.x, x1 = r.x + r.w, y0 = r.y, y1 = r.y + r.h, cy = r.y + r.h * 0.5f;
  const float base = std::max(x0, x1 - std::min(r.w * 0.6f, r.h));
  // Two convex pieces, the shaft and the head, sharing the shaft's end.
  scratch_ = {{x0, cy - half}, {base, cy - half}, {base, y0}, {x1, cy},
              {base, y1},      {base, cy + half}, {x0, cy + half}};
  pieces_ = {0, 1, 5, 6, 1, 2, 3, 4, 5};
  piece_ends_ = {4, 9};
  if (base <= x0) {
    pieces_ = {1, 2, 3, 4, 5};
    piece_ends_ = {5};
  }
  EmitPieces(r);
}

}  // namespace engine

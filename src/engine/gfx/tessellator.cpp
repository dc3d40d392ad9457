// Index: curve resolution · mesh bookkeeping (points, contours, fringe) ·
// filled and outlined primitives · strokes and fitted outlines · dispatch.
#include "engine/gfx/tessellator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;
constexpr float kTop = kPi / 2;  // angle of "up" in the local y-up space
// Squared pixels: closer ring points are one point. Merging points under half a
// pixel apart keeps thin slivers out of fans, which snapping to whole pixels
// (the software renderer) could fold over their neighbours.
constexpr float kMergeDist2 = 0.25f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 Normalized(Vec2 v) {
  const float len = v.Length();
  return len > 0 ? v / len : Vec2{};
}
Vec2 Left(Vec2 d) { return {-d.y, d.x}; }
float Angle(Vec2 v) { return std::atan2(v.y, v.x); }
float Dist2(Vec2 a, Vec2 b) { return Dot(a - b, a - b); }
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); }

}  // namespace

// --- Curve resolution --------------------------------------------------------

int Tessellator::CurveSegments(float radius_px, float turns) {
  if (turns <= 0) return 1;
  constexpr float kTolerance = 0.2f;  // pixels between a chord and its arc
  int full = 8;
  if (radius_px > kTolerance) {
    const float step = 2 * std::acos(1 - kTolerance / radius_px);
    full = static_cast<int>(std::ceil(kTwoPi / step));
  }
  full = std::clamp(full, 8, 256);
  return std::max(1, static_cast<int>(std::ceil(full * std::min(turns, 1.f))));
}

// --- Mesh bookkeeping --------------------------------------------------------

void Tessellator::Reset(const Affine& to_screen) {
  xf_ = to_screen;
  scale_ = std::max(Vec2{to_screen.a, to_screen.b}.Length(), Vec2{to_screen.c, to_screen.d}.Length());
  pts_.clear();
  normals_.clear();
  anchors_.clear();
  alias_.clear();
  rings_.clear();
  contours_.clear();
  runs_.clear();
  tris_.clear();
}

int Tessellator::Point(Vec2 local) {
  const int index = static_cast<int>(pts_.size());
  pts_.push_back(xf_.Apply(local));
  normals_.push_back({});
  anchors_.push_back({-1, 0});
  alias_.push_back(index);
  return index;
}

void Tessellator::BeginContour(bool hole, bool fringe) {
  const int at = static_cast<int>(rings_.size());
  contours_.push_back({at, at, hole, fringe});
}

int Tessellator::ContourPoint(Vec2 local) {
  Contour& c = contours_.back();
  const Vec2 p = xf_.Apply(local);
  // Collapsed arcs (zero radii, capsules) repeat points; a ring needs distinct neighbours.
  if (c.end > c.begin) {
    const int last = rings_[c.end - 1];
    if (Dist2(pts_[last], p) < kMergeDist2) return last;
  }
  const int index = static_cast<int>(pts_.size());
  pts_.push_back(p);
  normals_.push_back({});
  anchors_.push_back({-1, 0});
  alias_.push_back(index);
  rings_.push_back(index);
  ++c.end;
  return index;
}

void Tessellator::EndContour() {
  Contour& c = contours_.back();
  if (c.end - c.begin >= 2) {
    const int first = rings_[c.begin], last = rings_[c.end - 1];
    if (Dist2(pts_[first], pts_[last]) < kMergeDist2) {
      alias_[last] = first;
      rings_.pop_back();
      --c.end;
    }
  }
}

void Tessellator::Finish(Color color) {
  // Miter normals pointing away from the filled side, one per ring point.
  for (const Contour& c : contours_) {
    const int n = c.end - c.begin;
    if (n < 3 || !c.fringe) continue;
    auto at = [&](int k) { return pts_[rings_[c.begin + (k % n)]]; };
    float area = 0;
    for (int k = 0; k < n; ++k) area += Cross(at(k), at(k + 1));
    if (area == 0) continue;
    const float side = (area > 0 ? 1.f : -1.f) * (c.hole ? -1.f : 1.f);
    auto edge_normal = [&](int k) {
      const Vec2 d = Normalized(at(k + 1) - at(k));
      return Vec2{d.y, -d.x} * side;
    };
    Vec2 prev = edge_normal(n - 1);
    for (int k = 0; k < n; ++k) {
      const Vec2 next = edge_normal(k);
      Vec2 m = (prev + next) * 0.5f;
      const float len2 = Dot(m, m);
      // A sharp tip would push its miter far out; cap it at a few pixels.
      m = len2 > 1e-6f ? m * std::min(1.f / len2, 5.f) : Vec2{};
      normals_[rings_[c.begin + k]] = m;
      prev = next;
    }
  }

  const float half = fringe_ * 0.5f;
  const SDL_Color solid{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  const SDL_Color clear{solid.r, solid.g, solid.b, 0};
  inset_.resize(pts_.size());
  for (size_t i = 0; i < pts_.size(); ++i) inset_[i] = InsetPoint(static_cast<int>(i), half);
  auto vertex = [&](Vec2 p, SDL_Color c) {
    const Vec2 q = Output(p);
    vertices_.push_back({{q.x, q.y}, c, {0, 0}});
  };

  // Interior triangles get vertices of their own. SDL's software renderer turns two
  // same-coloured triangles that share an indexed edge into a filled rectangle when
  // their corners look axis-aligned, and gets that wrong for fans; unshared vertices
  // keep it from trying.
  vertices_.clear();
  indices_.clear();
  auto fill_pos = [&](int i) { return Output(inset_[i]); };
  auto emit = [&](int a, int b, int c) {
    if (a == b || b == c || a == c) return;
    if (snap_ && Cross(fill_pos(b) - fill_pos(a), fill_pos(c) - fill_pos(a)) == 0) return;
    for (int i : {a, b, c}) {
      indices_.push_back(static_cast<int>(vertices_.size()));
      vertex(inset_[i], solid);
    }
  };
  size_t next_run = 0;
  for (size_t t = 0; t + 2 < tris_.size();) {
    if (snap_ && next_run < runs_.size() && runs_[next_run].begin == t) {
      const Run& run = runs_[next_run++];
      if (run.fan) {
        EmitSnappedFan(run, emit);
      } else {
        // Quads were pushed as (a, b, c) (a, c, d).
        for (size_t q = run.begin; q + 5 < run.end; q += 6) {
          SplitQuad(alias_[tris_[q]], alias_[tris_[q + 1]], alias_[tris_[q + 2]], alias_[tris_[q + 5]],
                    fill_pos, emit);
        }
      }
      t = run.end;
      continue;
    }
    emit(alias_[tris_[t]], alias_[tris_[t + 1]], alias_[tris_[t + 2]]);
    t += 3;
  }
  fill_count_ = static_cast<int>(indices_.size());

  // The fringe: each ring point once at full alpha (inset) and once transparent (outset).
  const int inner_base = static_cast<int>(vertices_.size());
  const int ring_count = static_cast<int>(rings_.size());
  for (int k = 0; k < ring_count; ++k) vertex(inset_[rings_[k]], solid);
  for (int k = 0; k < ring_count; ++k) {
    const int i = rings_[k];
    vertex(pts_[i] + normals_[i] * half, clear);
  }
  const int outer_base = inner_base + ring_count;
  auto vertex_pos = [&](int v) { return Vec2{vertices_[v].position.x, vertices_[v].position.y}; };
  auto fringe_tri = [&](int a, int b, int c) {
    if (snap_ && Cross(vertex_pos(b) - vertex_pos(a), vertex_pos(c) - vertex_pos(a)) == 0) return;
    indices_.insert(indices_.end(), {a, b, c});
  };
  for (const Contour& c : contours_) {
    const int n = c.end - c.begin;
    if (n < 3 || !c.fringe) continue;
    for (int k = 0; k < n; ++k) {
      const int k1 = c.begin + k, k2 = c.begin + (k + 1) % n;
      const int i = inner_base + k1, j = inner_base + k2;
      const int oi = outer_base + k1, oj = outer_base + k2;
      if (snap_) {
        SplitQuad(i, j, oj, oi, vertex_pos, fringe_tri);
      } else {
        indices_.insert(indices_.end(), {i, j, oj, i, oj, oi});
      }
    }
  }
}

template <typename Pos, typename Emit>
void Tessellator::SplitQuad(int a, int b, int c, int d, const Pos& pos, const Emit& emit) {
  // Snapped to whole pixels a thin quad can fold, or three of its corners can fall
  // on one line; one of its two diagonals then still gives two triangles the same
  // way round (or one and nothing). A quad twisted both ways is left out: what is
  // left of it is thinner than a pixel, and any triangle of it would overlap its
  // neighbours.
  auto area = [&](int p, int q, int r) { return Cross(pos(q) - pos(p), pos(r) - pos(p)); };
  const float a1 = area(a, b, c), a2 = area(a, c, d);
  const float sign = a1 + a2 >= 0 ? 1.f : -1.f;
  if (a1 * sign >= 0 && a2 * sign >= 0) {
    emit(a, b, c);
    emit(a, c, d);
    return;
  }
  const float b1 = area(a, b, d), b2 = area(b, c, d);
  if (b1 * sign >= 0 && b2 * sign >= 0) {
    emit(a, b, d);
    emit(b, c, d);
  }
}

template <typename Emit>
void Tessellator::EmitSnappedFan(const Run& fan, const Emit& emit) {
  // Snapped to whole pixels, a thin triangle next to a sharp tip can turn over and
  // cover its neighbour twice (visible through translucent colours). Walk the fan
  // and leave out every point that would turn the wrong way once snapped.
  const int centre = alias_[tris_[fan.begin]];
  const Vec2 c = inset_[centre], sc = Output(c);
  float orientation = 0;
  for (size_t t = fan.begin; t < fan.end; t += 3) {
    orientation += Cross(inset_[alias_[tris_[t + 1]]] - c, inset_[alias_[tris_[t + 2]]] - c);
  }
  const float sign = orientation >= 0 ? 1.f : -1.f;
  int last = alias_[tris_[fan.begin + 1]];
  for (size_t t = fan.begin; t < fan.end; t += 3) {
    const int b = alias_[tris_[t + 2]];
    const float turn = Cross(Output(inset_[last]) - sc, Output(inset_[b]) - sc) * sign;
    if (turn > 0) emit(centre, last, b);
    // On the same ray the point still matters as the corner the next triangle
    // starts from; only a point that turned backwards is left out.
    if (turn >= 0) last = b;
  }
}

Vec2 Tessellator::InsetPoint(int i, float half) const {
  const Vec2 p = pts_[i];
  const Vec2 m = normals_[i];
  const Anchor& anchor = anchors_[i];
  if (anchor.index < 0) return p - m * half;  // interior points, and rings nothing fans to
  // Move the point towards its anchor, not along its normal: points then keep their
  // order around a fan centre (or stay apart from their partner across a strip),
  // so triangles never fold over each other at tips thinner than the fringe.
  const Vec2 to = pts_[anchor.index] - p;
  const float dist = to.Length();
  if (dist <= 0) return p;
  const Vec2 u = to / dist;
  const float mlen = m.Length();
  const float cosine = mlen > 0 ? -Dot(u, m) / mlen : 1.f;
  const float t = std::min(half * (mlen > 0 ? mlen : 1.f) / std::max(cosine, 0.3f), dist * anchor.limit);
  return p + u * t;
}

void Tessellator::ArcPoints(Vec2 centre, float rx, float ry, float a0, float a1, int segments,
                            std::vector<int>* out, bool closed) {
  // Rotating a unit vector step by step costs one sin/cos pair per arc, not per point.
  const float step = (a1 - a0) / static_cast<float>(segments);
  const float cs = std::cos(step), sn = std::sin(step);
  float c = std::cos(a0), s = std::sin(a0);
  const size_t first = out->size();
  // A closed loop ends on its own first point, not on a float-drifted copy of it.
  const int last = closed ? segments - 1 : segments;
  for (int k = 0; k <= last; ++k) {
    out->push_back(ContourPoint({centre.x + c * rx, centre.y + s * ry}));
    const float nc = c * cs - s * sn;
    s = s * cs + c * sn;
    c = nc;
  }
  if (closed) out->push_back((*out)[first]);
}

void Tessellator::RoundedRectPoints(const Rect& r, float radius, int segs, std::vector<int>* out) {
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
  ArcPoints({x1 - radius, y0 + radius}, radius, radius, -kTop, 0, segs, out);
  ArcPoints({x1 - radius, y1 - radius}, radius, radius, 0, kTop, segs, out);
  ArcPoints({x0 + radius, y1 - radius}, radius, radius, kTop, kPi, segs, out);
  ArcPoints({x0 + radius, y0 + radius}, radius, radius, kPi, kPi + kTop, segs, out);
}

void Tessellator::AnchorTo(int centre, const std::vector<int>& ring) {
  for (int i : ring) {
    if (i != centre) anchors_[i] = {centre, 1.f};
  }
}

void Tessellator::FanFrom(int centre, const std::vector<int>& ring, bool closed) {
  AnchorTo(centre, ring);
  if (ring.size() < 2) return;
  const size_t begin = tris_.size();
  for (size_t k = 0; k + 1 < ring.size(); ++k) Tri(centre, ring[k], ring[k + 1]);
  if (closed) Tri(centre, ring.back(), ring.front());
  runs_.push_back({begin, tris_.size(), true});
}

void Tessellator::Strip(const std::vector<int>& outer, const std::vector<int>& inner, bool closed,
                        bool inset_inner) {
  const size_t n = std::min(outer.size(), inner.size());
  for (size_t k = 0; k < n; ++k) {
    // Partners may move at most halfway towards each other, so a hairline stays a hairline.
    if (outer[k] != inner[k]) {
      anchors_[outer[k]] = {inner[k], inset_inner ? 0.5f : 1.f};
      if (inset_inner) anchors_[inner[k]] = {outer[k], 0.5f};
    }
  }
  auto quad = [&](size_t a, size_t b) {
    Tri(outer[a], outer[b], inner[b]);
    Tri(outer[a], inner[b], inner[a]);
  };
  const size_t begin = tris_.size();
  for (size_t k = 0; k + 1 < n; ++k) quad(k, k + 1);
  if (closed && n > 1) quad(n - 1, 0);
  runs_.push_back({begin, tris_.size(), false});
}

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
    list_a_.push_back(ContourPoint(corner));
  }
  EndContour();
  FanFrom(Point(centre), list_a_, true);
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

void Tessellator::ScratchArc(Vec2 centre, float radius, float a0, float a1) {
  const int segs = CurveSegments(radius * scale_, std::fabs(a1 - a0) / kTwoPi);
  for (int k = 0; k <= segs; ++k) {
    const float a = a0 + (a1 - a0) * static_cast<float>(k) / static_cast<float>(segs);
    scratch_.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
}

void Tessellator::BuildStroke(const Rect& r, Vec2 p0, Vec2 p1, Vec2 p2, float t, bool round) {
  // The outline of a two-segment polyline, walked down its left side, round the
  // far end, back up its right side and round the start. The bend's inner side
  // is a miter point; its outer side is a miter or, with round caps, an arc.
  const float h = t * 0.5f;
  const Vec2 d0 = Normalized(p1 - p0), d1 = Normalized(p2 - p1);
  const Vec2 l0 = Left(d0), l1 = Left(d1);
  const float turn = Cross(d0, d1);
  const float denom = std::max(1 + Dot(l0, l1), 0.1f);
  const Vec2 miter = (l0 + l1) * (h / denom);
  auto join = [&](Vec2 from, Vec2 to) {
    ScratchArc(p1, h, Angle(from), Angle(from) + std::atan2(Cross(from, to), Dot(from, to)));
  };
  scratch_.clear();
  scratch_.push_back(p0 + l0 * h);
  if (turn <= 0 && round) {
    join(l0, l1);
  } else {
    scratch_.push_back(p1 + miter);
  }
  scratch_.push_back(p2 + l1 * h);
  if (round) {
    ScratchArc(p2, h, Angle(l1), Angle(l1) - kPi);
  } else {
    scratch_.push_back(p2 - l1 * h);
  }
  if (turn > 0 && round) {
    join(-l1, -l0);
  } else {
    scratch_.push_back(p1 - miter);
  }
  scratch_.push_back(p0 - l0 * h);
  if (round) ScratchArc(p0, h, Angle(-l0), Angle(-l0) - kPi);
  EmitFitted(r, p1);
}

void Tessellator::EmitFitted(const Rect& r, Vec2 centre) {
  if (scratch_.size() < 3) return;
  Vec2 lo = scratch_[0], hi = scratch_[0];
  for (Vec2 p : scratch_) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const Vec2 span = hi - lo;
  if (span.x <= 0 || span.y <= 0) return;
  auto fit = [&](Vec2 p) {
    return Vec2{r.x + (p.x - lo.x) * r.w / span.x, r.y + (p.y - lo.y) * r.h / span.y};
  };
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
  list_a_.clear();
  BeginContour(false);
  for (Vec2 p : {Vec2{x0, cy - half}, Vec2{base, cy - half}, Vec2{base, y0}, Vec2{x1, cy},
                 Vec2{base, y1}, Vec2{base, cy + half}, Vec2{x0, cy + half}}) {
    list_a_.push_back(ContourPoint(p));
  }
  EndContour();
  FanFrom(Point({base, cy}), list_a_, true);
}

// --- Dispatch ----------------------------------------------------------------

bool Tessellator::Build(const Shape& shape, const Affine& to_screen, const Rect& r, Color color,
                        const Rect* core) {
  Reset(to_screen);
  vertices_.clear();
  indices_.clear();
  fill_count_ = 0;
  if (!(r.w > 0 && r.h > 0) || ToByte(color.a) == 0) return false;
  const float min_side = std::min(r.w, r.h);
  const float outline = std::min(shape.thickness > 0 ? shape.thickness : min_side * 0.1f, min_side);
  const float stroke = std::min(shape.thickness > 0 ? shape.thickness : min_side * 0.2f, min_side);
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
  const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
  using K = Shape::Kind;
  switch (shape.kind) {
    case K::Rect: BuildRect(r); break;
    case K::RoundedRect: BuildRoundedRect(r, shape.radius, core); break;
    case K::Ellipse: BuildEllipse(r); break;
    case K::Frame: BuildFrame(r, outline, 0); break;
    case K::RoundedFrame: BuildFrame(r, outline, shape.radius); break;
    case K::Ring: BuildRing(r, outline, 1); break;
    case K::Arc: BuildRing(r, outline, shape.sweep); break;
    case K::Pie: BuildPie(r, shape.sweep); break;
    case K::Cross: BuildCross(r, stroke, shape.round_caps); break;
    case K::Plus: BuildPlus(r, stroke, shape.round_caps); break;
    case K::Minus: BuildMinus(r, stroke, shape.round_caps); break;
    case K::Check:
      BuildStroke(r, {x0, y0 + r.h * 0.5f}, {x0 + r.w * 0.37f, y0 + r.h * 0.12f},
                  {x1, y0 + r.h * 0.88f}, stroke, shape.round_caps);
      break;
    case K::Chevron: BuildStroke(r, {x0, y1}, {x1, cy}, {x0, y0}, stroke, shape.round_caps); break;
    case K::Heart: BuildHeart(r); break;
    case K::Triangle: BuildPolygon({cx, y0 + r.h / 3}, {{x0, y0}, {x1, y0}, {cx, y1}}); break;
    case K::Diamond: BuildPolygon({cx, cy}, {{cx, y0}, {x1, cy}, {cx, y1}, {x0, cy}}); break;
    case K::Star: BuildStar(r); break;
    case K::Arrow: BuildArrow(r, shape.thickness > 0 ? shape.thickness : r.h / 3); break;
  }
  if (tris_.empty()) return false;
  Finish(color);
  return true;
}

}  // namespace engine

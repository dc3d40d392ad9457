// Index: curve resolution · mesh bookkeeping (points, contours) · the finished
// mesh (fringe, snapping) · point lists and triangulations · dispatch.
// The shapes themselves are built in tessellator_shapes.cpp.
#include "engine/gfx/tessellator.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/geometry.h"

namespace engine {

using namespace geometry;

namespace {

// Squared pixels: closer ring points are one point. Merging points under half a
// pixel apart keeps thin slivers out of fans, which snapping to whole pixels
// (the software renderer) could fold over their neighbours.
constexpr float kMergeDist2 = 0.25f;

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

// --- The finished mesh -------------------------------------------------------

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
      if (run.piece) {
        if (!EmitSnappedPiece(run, emit)) EmitSnappedFan(run, emit);
      } else if (run.fan) {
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
    const Vec2 from = Output(inset_[last]) - sc, to = Output(inset_[b]) - sc;
    const float turn = Cross(from, to) * sign;
    if (turn > 0) emit(centre, last, b);
    // A point on the same ray, or one snapped a hair backwards, still matters as the
    // corner the next triangle starts from when it lies farther out; a nearer one
    // that turned backwards is left out.
    if (turn > 0 || (turn == 0 && Dot(from, to) > 0) || Dot(to, to) > Dot(from, from)) last = b;
  }
}

template <typename Emit>
bool Tessellator::EmitSnappedPiece(const Run& piece, const Emit& emit) {
  // A convex piece fanned from its own outline has thin triangles next to its apex,
  // which snapping turns over easily; leaving one out, as a fan from inside does, would
  // cut a corner off the outline its fringe runs along and overlap the fringe. Such a
  // piece is cut into triangles as snapped instead: ear by ear, in whole pixels,
  // exactly filling the outline the fringe starts from. False when the snapped
  // outline is too tangled for that.
  fan_.clear();
  fan_.push_back(alias_[tris_[piece.begin]]);
  for (size_t t = piece.begin; t < piece.end; t += 3) fan_.push_back(alias_[tris_[t + 1]]);
  fan_.push_back(alias_[tris_[piece.end - 1]]);
  snapped_.clear();
  for (int i : fan_) snapped_.push_back(Output(inset_[i]));
  // The turning sense of the unsnapped outline; a piece snapped inside out is left out.
  const Vec2 origin = inset_[fan_[0]];
  double orientation = 0;
  for (size_t k = 1; k + 1 < fan_.size(); ++k) {
    orientation += Cross(inset_[fan_[k]] - origin, inset_[fan_[k + 1]] - origin);
  }
  const double sign = orientation >= 0 ? 1 : -1;
  // Whole pixels: these products are exact.
  auto turn = [&](size_t a, size_t b, size_t c) {
    const Vec2 p = snapped_[a], q = snapped_[b], r = snapped_[c];
    return (static_cast<double>(q.x - p.x) * (r.y - p.y) - static_cast<double>(q.y - p.y) * (r.x - p.x)) * sign;
  };
  const size_t count = fan_.size();
  bool clean = true;
  for (size_t k = 1; k + 1 < count && clean; ++k) clean = turn(0, k, k + 1) > 0;
  if (clean) {
    for (size_t k = 1; k + 1 < count; ++k) emit(fan_[0], fan_[k], fan_[k + 1]);
    return true;
  }
  auto same = [&](size_t a, size_t b) { return snapped_[a] == snapped_[b]; };
  clipped_.clear();
  while (fan_.size() >= 3) {
    const size_t n = fan_.size();
    // A point on its neighbour, or in line with both (a straight run, or a spike out
    // and back), goes first and without a triangle; it would only fool the ear test.
    size_t cut = n;
    for (size_t k = 0; k < n && cut == n; ++k) {
      const size_t kp = (k + n - 1) % n, kn = (k + 1) % n;
      if (same(k, kn) || turn(kp, k, kn) == 0) cut = k;
    }
    // Then an ear: a corner turning the right way with no other point inside or on it.
    for (size_t k = 0; k < n && cut == n; ++k) {
      const size_t kp = (k + n - 1) % n, kn = (k + 1) % n;
      if (turn(kp, k, kn) <= 0) continue;
      bool ear = true;
      for (size_t j = 0; j < n && ear; ++j) {
        if (same(j, kp) || same(j, k) || same(j, kn)) continue;
        ear = !(turn(kp, k, j) >= 0 && turn(k, kn, j) >= 0 && turn(kn, kp, j) >= 0);
      }
      if (ear) {
        clipped_.insert(clipped_.end(), {fan_[kp], fan_[k], fan_[kn]});
        cut = k;
      }
    }
    if (cut == n) {
      // What is left may be a sliver snapping turned inside out: it covers nothing.
      double area = 0;
      for (size_t k = 1; k + 1 < n; ++k) area += turn(0, k, k + 1);
      if (area > 0) return false;
      break;
    }
    fan_.erase(fan_.begin() + static_cast<std::ptrdiff_t>(cut));
    snapped_.erase(snapped_.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  for (size_t t = 0; t + 2 < clipped_.size(); t += 3) emit(clipped_[t], clipped_[t + 1], clipped_[t + 2]);
  return true;
}

Vec2 Tessellator::InsetPoint(int i, float half) const {
  const Vec2 p = pts_[i];
  const Vec2 m = normals_[i];
  const Anchor& anchor = anchors_[i];
  if (anchor.index < 0) return p - m * half;  // interior points, and rings nothing fans to
  // A sharp tip moves towards its anchor, not along its normal: points then keep
  // their order around a fan centre (or stay apart from their partner across a
  // strip), so triangles do not fold over each other where the tip is thinner
  // than the fringe.
  const Vec2 to = pts_[anchor.index] - p;
  const float dist = to.Length();
  if (dist <= 0) return p;
  const Vec2 u = to / dist;
  const float mlen = m.Length();
  const float cosine = mlen > 0 ? -Dot(u, m) / mlen : 1.f;
  if (mlen < 2 || cosine < 0.7f) {
    // A blunt corner, or an anchor well off the inward direction (an inner corner, a
    // point at the end of a long piece): the miter is right, kept short of the anchor.
    const float t = std::min(half * mlen, dist * anchor.limit);
    return mlen > 0 ? p - m * (t / mlen) : p;
  }
  const float t = std::min(half * mlen / cosine, dist * anchor.limit);
  return p + u * t;
}

// --- Point lists and triangulations -------------------------------------------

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

void Tessellator::FanConvex(const std::vector<int>& piece) {
  fan_.clear();
  for (int i : piece) {
    if (fan_.empty() || alias_[fan_.back()] != alias_[i]) fan_.push_back(i);
  }
  while (fan_.size() > 1 && alias_[fan_.back()] == alias_[fan_.front()]) fan_.pop_back();
  const size_t n = fan_.size();
  if (n < 3) return;
  // Three points in a row on one straight side: a fan from either end of the row
  // would have a long side through the middle one, which the neighbouring piece's
  // triangles meet only at that point; snapped to pixels, the two would overlap.
  auto straight = [&](size_t a, size_t b, size_t c) {
    const Vec2 u = pts_[fan_[b % n]] - pts_[fan_[a % n]], v = pts_[fan_[c % n]] - pts_[fan_[b % n]];
    return std::fabs(Cross(u, v)) <= 1e-3f * u.Length() * v.Length();
  };
  size_t apex = 0;
  for (size_t k = 0; k < n; ++k) {
    if (!straight(k + n - 2, k + n - 1, k) && !straight(k, k + 1, k + 2)) {
      apex = k;
      break;
    }
  }
  const size_t begin = tris_.size();
  for (size_t k = 1; k + 1 < n; ++k) Tri(fan_[apex], fan_[(apex + k) % n], fan_[(apex + k + 1) % n]);
  runs_.push_back({begin, tris_.size(), true, true});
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

// --- Dispatch ----------------------------------------------------------------

bool Tessellator::Build(const Shape& shape, const Affine& to_screen, const Rect& r, Color color,
                        const Rect* core) {
  Reset(to_screen);
  vertices_.clear();
  indices_.clear();
  fill_count_ = 0;
  if (!(r.w > 0 && r.h > 0) || ToByte(color.a) == 0) return false;
  const float min_side = std::min(r.w, r.h);
  // Thinner than a pixel, a stroke is drawn a pixel wide and as faint as it is thin:
  // the same ink, on geometry wide enough for its fringe. (Narrower, the fringes of
  // its two sides overlap once snapped, and its ends' points merge.) Outlines are
  // strips, whose sides already stop halfway towards each other.
  const float px_per_unit =
      std::min(Vec2{to_screen.a, to_screen.b}.Length(), Vec2{to_screen.c, to_screen.d}.Length());
  float faint = 1;
  auto at_least_a_pixel = [&](float width) {
    const float px = width * px_per_unit;
    if (!(px > 0 && px < 1)) return width;
    faint = px;
    return width / px;
  };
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
    case K::Cross: BuildCross(r, at_least_a_pixel(stroke), shape.round_caps); break;
    case K::Plus: BuildPlus(r, at_least_a_pixel(stroke), shape.round_caps); break;
    case K::Minus: BuildMinus(r, at_least_a_pixel(stroke), shape.round_caps); break;
    case K::Check:
      BuildStroke(r, {x0, y0 + r.h * 0.5f}, {x0 + r.w * 0.37f, y0 + r.h * 0.12f},
                  {x1, y0 + r.h * 0.88f}, at_least_a_pixel(stroke), shape.round_caps);
      break;
    case K::Chevron:
      BuildStroke(r, {x0, y1}, {x1, cy}, {x0, y0}, at_least_a_pixel(stroke), shape.round_caps);
      break;
    case K::Heart: BuildHeart(r); break;
    case K::Triangle: BuildPolygon({cx, y0 + r.h / 3}, {{x0, y0}, {x1, y0}, {cx, y1}}); break;
    case K::Diamond: BuildPolygon({cx, cy}, {{cx, y0}, {x1, cy}, {cx, y1}, {x0, cy}}); break;
    case K::Star: BuildStar(r); break;
    case K::Arrow: BuildArrow(r, shape.thickness > 0 ? shape.thickness : r.h / 3); break;
  }
  if (tris_.empty() || ToByte(color.a * faint) == 0) return false;
  Finish(color.WithAlpha(color.a * faint));
  return true;
}

}  // namespace engine

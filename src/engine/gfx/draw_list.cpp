#include "engine/gfx/draw_list.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace engine {

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void DrawCommand::Seal() {
  size_t n = 0;
  auto put = [&](uint32_t v) { signature[n++] = v; };
  auto put_f = [&](float v) { put(std::bit_cast<uint32_t>(v)); };
  put(static_cast<uint32_t>(kind) | static_cast<uint32_t>(shape.kind) << 8 | (shape.round_caps ? 1u << 16 : 0u) |
      (smooth ? 1u << 17 : 0u) | (picture ? 1u << 18 : 0u) | (clipped ? 1u << 19 : 0u) |
      static_cast<uint32_t>(path) << 24);
  put_f(shape.radius);
  put_f(shape.thickness);
  put_f(shape.sweep);
  for (float v : {to_screen.a, to_screen.b, to_screen.c, to_screen.d, to_screen.tx, to_screen.ty}) put_f(v);
  for (float v : {local.x, local.y, local.w, local.h}) put_f(v);
  for (float v : {color.r, color.g, color.b, color.a}) put_f(v);
  for (float v : {uv.x, uv.y, uv.w, uv.h}) put_f(v);
  put(static_cast<uint32_t>(texture_id));
  put(static_cast<uint32_t>(texture_id >> 32));
  if (clipped)
    for (float v : {clip.x, clip.y, clip.w, clip.h}) put_f(v);
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < n; ++i) h = (h ^ signature[i]) * 1099511628211ull;
  hash = h;
}

namespace {

bool CheapTogether(const PixelRect& a, const PixelRect& b) {
  const long long joined = a.Union(b).area();
  // Painting the gap between them costs less than a second pass over the scene's
  // commands would save, up to a quarter more pixels (and always when they overlap).
  return joined <= (a.area() + b.area()) * 5 / 4;
}

struct SameSignature {
  bool operator()(const DrawCommand* a, const DrawCommand* b) const { return a->signature == b->signature; }
};
struct SignatureHash {
  size_t operator()(const DrawCommand* c) const { return static_cast<size_t>(c->hash); }
};

}  // namespace

void MergeDamage(std::vector<PixelRect>& rects, size_t max_rects) {
  std::vector<PixelRect> out;
  out.reserve(rects.size());
  for (PixelRect r : rects) {
    if (r.empty()) continue;
    for (size_t j = 0; j < out.size();) {
      if (CheapTogether(out[j], r)) {
        r = r.Union(out[j]);
        out[j] = out.back();
        out.pop_back();
        j = 0;  // the larger rectangle may now join ones passed before
      } else {
        ++j;
      }
    }
    out.push_back(r);
  }
  while (out.size() > std::max<size_t>(max_rects, 1)) {
    size_t bi = 0, bj = 1;
    long long best = -1;
    for (size_t i = 0; i < out.size(); ++i)
      for (size_t j = i + 1; j < out.size(); ++j) {
        const long long growth = out[i].Union(out[j]).area() - out[i].area() - out[j].area();
        if (best < 0 || growth < best) best = growth, bi = i, bj = j;
      }
    out[bi] = out[bi].Union(out[bj]);
    out[bj] = out.back();
    out.pop_back();
  }
  rects = std::move(out);
}

namespace {

bool Same(const DrawCommand& a, const DrawCommand& b) { return a.hash == b.hash && a.signature == b.signature; }

}  // namespace

std::vector<PixelRect> FindDamage(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                                  const PixelRect& screen, size_t max_rects) {
  std::vector<PixelRect> rects;
  // Commonly only looks change, not the number of calls: then each call is kept when
  // it looks as it did at its place, which keeps the order too.
  if (before.size() == after.size()) {
    for (size_t i = 0; i < after.size(); ++i)
      if (!Same(before[i], after[i])) {
        rects.push_back(before[i].bounds);
        rects.push_back(after[i].bounds);
      }
  } else {
    // Calls came or went: the same start and end are kept as they are; in between, a
    // new command is kept when an unused old one looks the same and comes after the
    // last kept one, so kept commands paint in the same order as before.
    size_t head = 0, tail = 0;
    while (head < before.size() && head < after.size() && Same(before[head], after[head])) ++head;
    while (tail < before.size() - head && tail < after.size() - head &&
           Same(before[before.size() - 1 - tail], after[after.size() - 1 - tail]))
      ++tail;
    const size_t old_end = before.size() - tail, new_end = after.size() - tail;
    // Old commands by look, each look's positions in drawing order.
    struct Positions {
      std::vector<int> at;
      size_t next = 0;
    };
    std::unordered_map<const DrawCommand*, Positions, SignatureHash, SameSignature> old_by_look;
    old_by_look.reserve(old_end - head);
    for (size_t i = head; i < old_end; ++i) old_by_look[&before[i]].at.push_back(static_cast<int>(i));
    std::vector<char> kept(before.size(), 0);
    int last = -1;
    for (size_t j = head; j < new_end; ++j) {
      const DrawCommand& c = after[j];
      auto it = old_by_look.find(&c);
      int match = -1;
      if (it != old_by_look.end()) {
        Positions& p = it->second;
        while (p.next < p.at.size() && p.at[p.next] <= last) ++p.next;
        if (p.next < p.at.size()) match = p.at[p.next++];
      }
      if (match < 0) {
        rects.push_back(c.bounds);
        continue;
      }
      kept[match] = 1;
      last = match;
    }
    for (size_t i = head; i < old_end; ++i)
      if (!kept[i]) rects.push_back(before[i].bounds);
  }
  if (rects.empty()) return rects;

  // Grow the damage over clip-sensitive commands it touches, until none is cut.
  for (int round = 0;; ++round) {
    MergeDamage(rects, max_rects);
    if (round == 16) return {screen};
    bool grew = false;
    for (const DrawCommand& c : after) {
      if (!c.clip_sensitive) continue;
      for (PixelRect& r : rects)
        if (r.Intersects(c.bounds) && !r.Contains(c.bounds)) {
          r = r.Union(c.bounds);
          grew = true;
        }
    }
    if (!grew) break;
  }
  for (PixelRect& r : rects) r = r.Intersect(screen);
  std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
  return rects;
}

}  // namespace engine

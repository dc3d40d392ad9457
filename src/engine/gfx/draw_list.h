// A frame's drawing kept as a list of commands, so the next frame repaints
// only what differs. Comparing the lists (not listening for changes) finds
// every change, whoever made it: a command is its whole look (shape or
// texture, transform, colour, clip and the path the renderer takes for it),
// so an unchanged command draws the same pixels again.
//
// A pixel outside the damage is covered by the same commands in the same
// order in both frames: commands kept from the last frame keep their order,
// and every other command, old or new, has its bounds in the damage.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/gfx/shape.h"

namespace engine {

class Texture;

// A rectangle of whole pixels [x0, x1) × [y0, y1), y down.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool Intersects(const PixelRect& o) const {
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1 && !empty() && !o.empty();
  }
  bool Contains(const PixelRect& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
  PixelRect Intersect(const PixelRect& o) const;
  PixelRect Union(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

// One recorded drawing call.
struct DrawCommand {
  enum class Kind : uint8_t { Shape, Texture };
  Kind kind = Kind::Shape;
  Shape shape;
  Affine to_screen;
  Rect local;
  Color color;          // fill colour or tint
  Rect uv{0, 0, 1, 1};  // textures
  const Texture* texture = nullptr;  // textures; never read from an old frame
  std::shared_ptr<Texture> keep;     // pictures: their upload, kept while the command may draw
  uint64_t texture_id = 0;     // the texture's serial and content version, for the comparison
  bool smooth = false;         // pictures: the filtering asked for
  bool picture = false;        // drawn through DrawImage (its filtering is set before the draw)
  int path = 0;                // how the renderer draws it (shapes: fast path, cache, mesh)
  bool clipped = false;        // drawn under a clip
  Rect clip;                   // that clip, in screen pixels as given
  PixelRect bounds;            // every pixel it may touch, clipped to the clip and the output
  // Clipping would change its pixels (a stretched or flipped copy): it is only
  // repainted whole, so any damage touching it grows to its bounds.
  bool clip_sensitive = false;

  // Fills the signature from the fields above (call once they are set).
  void Seal();
  // Everything that decides the command's pixels, as plain words.
  std::array<uint32_t, 32> signature{};
  uint64_t hash = 0;
};

// Where `after` differs from `before` on an output of `screen`: rectangles
// that together hold every changed pixel (they may overlap), at most
// `max_rects` of them, grown so that no clip-sensitive command is cut.
std::vector<PixelRect> FindDamage(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                                  const PixelRect& screen, size_t max_rects = 16);

// Joins rectangles that cost little more painted together than apart, then
// the cheapest pairs until at most `max_rects` are left.
void MergeDamage(std::vector<PixelRect>& rects, size_t max_rects);

}  // namespace engine

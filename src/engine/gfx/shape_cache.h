// Ready-drawn small shapes for SDL's software renderer. There, every blended
// triangle of an alpha fringe costs about a microsecond, so an icon drawn a
// hundred times a frame (the crosses on a board) is far cheaper drawn once
// into a texture and copied. A shape is only kept once it has been seen
// twice with the same look, so animated shapes (fading, growing) never churn
// the cache. Used by SdlRenderer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/math.h"
#include "engine/gfx/shape.h"

struct SDL_Texture;

namespace engine {

class ShapeCache {
 public:
  // Everything that decides a cached shape's pixels: the shape, its local size, the
  // transform without its translation, and the colour.
  struct Key {
    std::array<int32_t, 11> v{};
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  // A cached drawing: the texture and its size in pixels.
  struct Entry {
    SDL_Texture* texture = nullptr;
    Vec2i size;
  };

  explicit ShapeCache(size_t capacity = 384) : capacity_(capacity) {}
  ~ShapeCache() { Clear(); }
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // The key of a shape drawn in `local` through the linear part of `to_screen`, in `color`.
  static Key MakeKey(const Shape& shape, const Affine& to_screen, const Rect& local, Color color);

  // The cached drawing, or null; counts as a use.
  Entry* Find(const Key& key);
  // The cached drawing, or null, without counting as a use (drawing what was planned).
  Entry* Peek(const Key& key);
  // Notes a shape that was not found; true when it was noted before (worth caching now).
  bool SeenBefore(const Key& key);
  // Takes ownership of a drawing (its texture may come later, see Plan), dropping the
  // least recently used one when full.
  void Insert(const Key& key, Entry entry);
  // Decides whether a shape is drawn from the cache, keeping the books as a draw
  // would: true when it is cached or seen before (then it is entered, its texture
  // still to be drawn). The decision depends only on the shapes planned so far, so
  // a frame that repaints part of the screen decides as a full redraw would.
  bool Plan(const Key& key);
  // Frees every texture (before the renderer goes).
  void Clear();
  // Number of cached drawings.
  size_t size() const { return entries_.size(); }

 private:
  using Lru = std::list<Key>;
  struct Slot {
    Entry entry;
    Lru::iterator lru;
  };

  size_t capacity_;
  std::unordered_map<Key, Slot, KeyHash> entries_;
  Lru lru_;  // most recently used first
  std::unordered_set<Key, KeyHash> seen_;
};

}  // namespace engine

/*
 * Keeps finished drawings as textures under a key of rounded look values and evicts the least
 * recently used. Plan enters a key on its second sighting with a null texture, to be filled in
 * later through the pointer Find or Peek returns. Each map slot holds its key's position in the
 * recency list, so the two must change together.
 */
#include "engine/gfx/shape_cache.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace engine {

namespace {

// Steps of 1/1024: 0.5 becomes 512, and values that round to the same step share a drawing.
int32_t Quantize(float v) { return static_cast<int32_t>(std::lround(v * 1024.f)); }
int32_t Byte(float v) { return static_cast<int32_t>(std::lround(Clamp01(v) * 255.f)); }

}  // namespace

size_t ShapeCache::KeyHash::operator()(const Key& k) const {
  size_t h = 1469598103934665603ull;
  for (int32_t x : k.v) h = (h ^ static_cast<uint32_t>(x)) * 1099511628211ull;
  return h;
}

ShapeCache::Key ShapeCache::MakeKey(const Shape& s, const Affine& xf, const Rect& local, Color c) {
  Key key;
  key.v = {static_cast<int32_t>(s.kind) | (s.round_caps ? 0x100 : 0),
           Quantize(s.radius),
           Quantize(s.thickness),
           Quantize(s.sweep),
           Quantize(local.w),
           Quantize(local.h),
           Quantize(xf.a),
           Quantize(xf.b),
           Quantize(xf.c),
           Quantize(xf.d),
           (Byte(c.r) << 24) | (Byte(c.g) << 16) | (Byte(c.b) << 8) | Byte(c.a)};
  return key;
}

ShapeCache::Entry* ShapeCache::Find(const Key& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  // Splicing moves the node itself, so the iterator stored in the slot stays valid.
  lru_.splice(lru_.begin(), lru_, it->second.lru);
  return &it->second.entry;
}

ShapeCache::Entry* ShapeCache::Peek(const Key& key) {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second.entry;
}

bool ShapeCache::Plan(const Key& key) {
  if (Find(key)) return true;
  if (!SeenBefore(key)) return false;
  Insert(key, {});
  return true;
}

// Clearing comes before the insert, so at capacity 384 a call that finds 3073 sightings reports
// its key as new.
bool ShapeCache::SeenBefore(const Key& key) {
  // Sightings are only a hint; forgetting them all now and then bounds their memory.
  if (seen_.size() > 8 * capacity_) seen_.clear();
  return !seen_.insert(key).second;
}

void ShapeCache::Insert(const Key& key, Entry entry) {
  // The stored entry wins, even one still without a texture; the incoming texture is destroyed.
  if (entries_.count(key)) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    return;
  }
  while (entries_.size() >= capacity_ && !lru_.empty()) {
    auto victim = entries_.find(lru_.back());
    if (victim->second.entry.texture) SDL_DestroyTexture(victim->second.entry.texture);
    entries_.erase(victim);
    lru_.pop_back();
  }
  lru_.push_front(key);
  entries_.emplace(key, Slot{entry, lru_.begin()});
  // Once evicted, a key needs two fresh sightings before Plan enters it again.
  seen_.erase(key);
}

void ShapeCache::Clear() {
  for (auto& [key, slot] : entries_)
    if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
  entries_.clear();
  lru_.clear();
  seen_.clear();
}

}  // namespace engine

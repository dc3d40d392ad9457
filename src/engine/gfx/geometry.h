// Small vector helpers shared by the tessellator's source files.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/base/math.h"

namespace engine::geometry {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;
constexpr float kTop = kPi / 2;  // angle of "up" in the local y-up space

// z of the 3D cross product: positive when b turns counter-clockwise from a (y up).
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline Vec2 Normalized(Vec2 v) {
  const float len = v.Length();
  return len > 0 ? v / len : Vec2{};
}
// The direction turned a quarter counter-clockwise.
inline Vec2 Left(Vec2 d) { return {-d.y, d.x}; }
inline float Angle(Vec2 v) { return std::atan2(v.y, v.x); }
inline float Dist2(Vec2 a, Vec2 b) { return Dot(a - b, a - b); }
// A channel 0..1 as a byte.
inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); }

}  // namespace engine::geometry

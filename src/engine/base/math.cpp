/*
 * Turns colours into hex text and back, and builds and inverts 2D affine transforms.
 */
#include "engine/base/math.h"

#include <cstdio>

namespace engine {

namespace {
int ToByte(float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.f)); }
int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}
}  // namespace

std::string ToHexRGBA(const Color& c) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  return buf;
}

// Writes `out` only after every digit has passed, so a failed parse leaves it alone; six digits
// keep alpha at 1.
bool ParseHexRGBA(const std::string& hex, Color* out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  float ch[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    ch[i] = (hi * 16 + lo) / 255.f;
  }
  *out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

// A zero determinant yields the identity; otherwise the translation is run through the inverted
// matrix and negated.
Affine Affine::Inverse() const {
  float det = a * d - b * c;
  if (det == 0) return {};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::TRS(Vec2 t, float rotation_deg, Vec2 s) {
  // Skipping sine and cosine keeps b and c exactly 0, as IsAxisAligned needs.
  if (rotation_deg == 0) return {s.x, 0, 0, s.y, t.x, t.y};
  float r = rotation_deg * 3.14159265358979f / 180.f;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

}  // namespace engine

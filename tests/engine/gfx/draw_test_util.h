// A headless drawing surface for the renderer tests, with pixel probes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gfx/offscreen_target.h"

namespace engine::test {

// An offscreen target whose layout space is y-up with its origin at the bottom-left.
class DrawTest : public ::testing::Test {
 protected:
  static constexpr int kW = 200, kH = 200;

  void SetUp() override {
    std::string error;
    target_ = OffscreenTarget::Create({kW, kH}, &error);
    ASSERT_TRUE(target_) << error;
    Begin(Color::White());
  }

  SdlRenderer& renderer() { return target_->renderer(); }
  // Layout units (y up) to screen pixels (y down).
  static Affine Flip() { return {1, 0, 0, -1, 0, static_cast<float>(kH)}; }
  // Flip() after a rotation of `degrees` about `centre` (layout units).
  static Affine Rotated(Vec2 centre, float degrees) {
    return Flip() * Affine::TRS(centre, degrees, {1, 1}) * Affine::TRS(-centre, 0, {1, 1});
  }

  void Begin(Color clear) { renderer().BeginFrame(clear); }
  // Reads the frame drawn so far.
  const PixelBuffer& Read() {
    EXPECT_TRUE(target_->ReadPixels(&pixels_));
    return pixels_;
  }
  // Colour of screen pixel (x, y) of the last Read(); alpha is ignored (the software
  // renderer does not keep it exactly).
  Color At(int x, int y) const { return pixels_.GetColor(x, y).WithAlpha(1); }
  // How far a pixel of the last Read() is from white towards `ink`, 0..1, by the
  // channel that differs most between the two.
  float Ink(int x, int y, Color ink = Color::Black()) const {
    const Color c = At(x, y);
    const float dr = 1 - ink.r, dg = 1 - ink.g, db = 1 - ink.b;
    if (dr >= dg && dr >= db) return (1 - c.r) / dr;
    if (dg >= db) return (1 - c.g) / dg;
    return (1 - c.b) / db;
  }

  std::unique_ptr<OffscreenTarget> target_;
  PixelBuffer pixels_;
};

// True when two colours match within `tol` per channel (0..1).
inline bool Near(const Color& a, const Color& b, float tol = 3 / 255.f) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

}  // namespace engine::test

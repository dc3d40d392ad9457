// Checks that a screen's parts are laid out: each inside the screen and
// clear of the others.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace nonogram::testing {

// Whether two screen rectangles overlap; touching edges do not count, as
// rectangles that share a side are laid out one after another.
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  constexpr float e = 0.5f;
  return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

// Every part lies inside a screen of `screen` pixels and clear of the parts before it.
inline void ExpectOnScreenAndApart(const std::vector<engine::SceneObject*>& parts, engine::Vec2i screen) {
  std::vector<engine::Rect> placed;
  for (const engine::SceneObject* obj : parts) {
    ASSERT_NE(obj, nullptr);
    const std::string& name = obj->name();
    const engine::Rect r = obj->rect().ScreenRect();
    EXPECT_GE(r.x, 0) << name;
    EXPECT_GE(r.y, 0) << name;
    EXPECT_LE(r.x + r.w, screen.x + 0.5f) << name;
    EXPECT_LE(r.y + r.h, screen.y + 0.5f) << name;
    for (const engine::Rect& other : placed) EXPECT_FALSE(Overlap(r, other)) << name << " overlaps an earlier part";
    placed.push_back(r);
  }
}

}  // namespace nonogram::testing

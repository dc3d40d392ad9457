// The RectTransform shortcuts: each animates its property to the end value,
// targets the RectTransform, and punches return to where they began.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/scene/scene.h"
#include "engine/tween/rect_tweens.h"

namespace engine {
namespace {

// Runs the RectTransform shortcuts against a real scene object and checks where each property ends
// up. The constructor gives the panel a known pose whose values differ from the end values used
// for moves, scales, sizes and pivots, so a tween that did nothing would be noticed. The table
// test copies that pose to a new object per case, while the kill test animates the panel itself.
// Time passes only through explicit updates of the fixture's own manager.
class RectTweensTest : public ::testing::Test {
 protected:
  RectTweensTest() : scene(clock), rt(scene.CreateObject("panel")->rect()) {
    rt.set_anchored_position({10, 20});
    rt.set_scale(Vec2{1, 1});
    rt.set_pivot({0.5f, 0.5f});
    rt.set_size_delta({100, 50});
  }
  void Step(float dt) { tweens.Update(dt, dt, dt); }
  Clock clock;
  // Members are initialised in declaration order: the scene is built from the clock and rt from
  // the scene, so these three must keep their order.
  Scene scene;
  RectTransform& rt;
  TweenManager tweens;  // its own, so the scene's tweens do not interfere
};

TEST_F(RectTweensTest, EachShortcutReachesItsEndAndTargetsTheRectTransform) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Tween>(TweenManager&, RectTransform&)> make;
    std::function<bool(const RectTransform&)> reached;
  };
  // Single-axis shortcuts are checked on both axes, so MoveAnchoredX to 0 must give {0, 20} with y
  // kept. The punches list the starting pose as their end.
  const Case cases[] = {
      {"MoveAnchored", [](TweenManager& m, RectTransform& r) { return MoveAnchored(m, r, {-5, 7}, 0.5f); },
       [](const RectTransform& r) { return r.anchored_position() == Vec2{-5, 7}; }},
      {"MoveAnchoredX", [](TweenManager& m, RectTransform& r) { return MoveAnchoredX(m, r, 0, 0.5f); },
       [](const RectTransform& r) { return r.anchored_position() == Vec2{0, 20}; }},
      {"MoveAnchoredY", [](TweenManager& m, RectTransform& r) { return MoveAnchoredY(m, r, 150, 0.5f); },
       [](const RectTransform& r) { return r.anchored_position() == Vec2{10, 150}; }},
      {"Scale", [](TweenManager& m, RectTransform& r) { return Scale(m, r, 2.f, 0.5f); },
       [](const RectTransform& r) { return r.scale() == Vec2{2, 2}; }},
      {"Scale per axis", [](TweenManager& m, RectTransform& r) { return Scale(m, r, Vec2{2, 3.5f}, 0.5f); },
       [](const RectTransform& r) { return r.scale() == Vec2{2, 3.5f}; }},
      {"ScaleY", [](TweenManager& m, RectTransform& r) { return ScaleY(m, r, 0, 0.5f); },
       [](const RectTransform& r) { return r.scale() == Vec2{1, 0}; }},
      {"Size", [](TweenManager& m, RectTransform& r) { return Size(m, r, {28, 28}, 0.5f); },
       [](const RectTransform& r) { return r.size_delta() == Vec2{28, 28}; }},
      {"PivotTo", [](TweenManager& m, RectTransform& r) { return PivotTo(m, r, {0, 1}, 0.5f); },
       [](const RectTransform& r) { return r.pivot() == Vec2{0, 1}; }},
      {"Rotate", [](TweenManager& m, RectTransform& r) { return Rotate(m, r, -60, 0.5f); },
       [](const RectTransform& r) { return r.rotation() == -60.f; }},
      {"PunchScale", [](TweenManager& m, RectTransform& r) { return PunchScale(m, r, {0.4f, 0.4f}, 0.5f); },
       [](const RectTransform& r) { return r.scale() == Vec2{1, 1}; }},
      {"PunchAnchored", [](TweenManager& m, RectTransform& r) { return PunchAnchored(m, r, {0, 30}, 0.5f, 0); },
       [](const RectTransform& r) { return r.anchored_position() == Vec2{10, 20}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object per case keeps one shortcut's result out of the next case's start.
    RectTransform& r = scene.CreateObject(c.name)->rect();
    r.CopyFrom(rt);
    auto t = c.make(tweens, r);
    EXPECT_EQ(t->target(), &r);
    // Half of the 0.5 s duration. For the punches, not having reached the end means being away
    // from the start at this moment.
    tweens.Update(0.25f, 0.25f, 0.25f);
    EXPECT_FALSE(c.reached(r));  // under way
    tweens.Update(0.25f, 0.25f, 0.25f);
    EXPECT_TRUE(c.reached(r));
  }
}

TEST_F(RectTweensTest, KillingTheRectTransformStopsItsTweens) {
  MoveAnchored(tweens, rt, {0, 0}, 1);
  PunchScale(tweens, rt, {0.2f, 0.2f}, 1);
  Step(0.5f);
  EXPECT_TRUE(tweens.IsTweening(&rt));
  // Both tweens are found through their shared target, hence 2. Completing them puts the move at
  // its end, {0, 0}, but the punch back at its starting scale, {1, 1}.
  EXPECT_EQ(tweens.Kill(&rt, true), 2);
  EXPECT_EQ(rt.anchored_position(), (Vec2{0, 0}));
  EXPECT_EQ(rt.scale(), (Vec2{1, 1}));
  EXPECT_FALSE(tweens.IsTweening(&rt));
}

}  // namespace
}  // namespace engine

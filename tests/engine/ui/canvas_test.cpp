// Canvas scaling, the layout-to-pixel transform and anchors in a resized canvas.
#include <gtest/gtest.h>

#include "case_names.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_context.h"
#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

// Checks how a canvas turns a screen size into a scale factor, and how rectangles laid out in
// canvas units land on pixels. A table of these cases feeds the parameterised test; the other
// tests build small trees by hand and compare corners on screen. The usual path is to set the
// scaler, call ApplyScreen, then read the scale and the resolved rectangles. Layout y points up
// and screen y down, so the expected values flip it. The later tests cover what a nested or copied
// canvas takes from its root and from the bound context.
struct ScaleCase {
  Canvas::ScaleMode mode;
  Vec2 reference;
  float match;
  Vec2i screen;
  float expected;
};

class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};
using CanvasTest = UiTest;

TEST_P(CanvasScaleTest, ScaleFactorFollowsScaler) {
  const ScaleCase& c = GetParam();
  Canvas* canvas = MakeCanvas("Screen");
  canvas->set_scale_mode(c.mode);
  canvas->set_reference_resolution(c.reference);
  canvas->set_match(c.match);
  // Set in every case, so the cases that scale with the screen also show that this factor has no
  // effect on them.
  canvas->set_constant_scale_factor(2);
  canvas->ApplyScreen(c.screen);
  EXPECT_NEAR(canvas->scale_factor(), c.expected, 1e-4f);
  // The root fills the screen in layout units.
  Vec2 size = canvas->object().rect().size();
  // The size is in layout units, so it shrinks as the scale grows: at 0.64 a 720 pixel width is
  // 720 / 0.64 = 1125 units.
  EXPECT_NEAR(size.x * canvas->scale_factor(), c.screen.x, 1e-2f);
  EXPECT_NEAR(size.y * canvas->scale_factor(), c.screen.y, 1e-2f);
}

using M = Canvas::ScaleMode;
// Match 0 takes the width ratio, 720 / 1125 = 0.64, and match 1 the height ratio, 1280 / 1334 =
// 0.9595. At 0.5 the result is sqrt(0.64 × 0.9595) = 0.7836. For 2000 × 500 the ratios are 2 and
// 0.5, which give 1, where a plain average would give 1.25. When both ratios are 2, match makes no
// difference.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{M::ScaleWithScreenSize, {1125, 1334}, 0, {1125, 1334}, 1.f},
                      ScaleCase{M::ScaleWithScreenSize, {1125, 1334}, 0.3f, {2250, 2668}, 2.f},
                      ScaleCase{M::ScaleWithScreenSize, {1125, 1334}, 0, {720, 1280}, 0.64f},
                      ScaleCase{M::ScaleWithScreenSize, {1125, 1334}, 1, {720, 1280}, 1280.f / 1334.f},
                      // Half way in log space: the geometric mean of the two ratios.
                      ScaleCase{M::ScaleWithScreenSize, {1125, 1334}, 0.5f, {720, 1280}, 0.78365f},
                      ScaleCase{M::ScaleWithScreenSize, {1000, 1000}, 0.5f, {2000, 500}, 1.f},
                      ScaleCase{M::ScaleWithScreenSize, {3072, 1536}, 0, {1920, 1080}, 0.625f},
                      ScaleCase{M::ConstantScale, {1125, 1334}, 0, {720, 1280}, 2.f}),
    [](const ::testing::TestParamInfo<ScaleCase>& p) {
      const ScaleCase& c = p.param;
      auto size = [](float x, float y) { return std::to_string(int(x)) + "x" + std::to_string(int(y)); };
      // Test names must be unique within the suite. Two cases share reference, match and screen
      // and differ only in mode, so the "Constant " prefix is what keeps them apart.
      return test_names::FromText((c.mode == M::ConstantScale ? "Constant " : "") + size(c.reference.x, c.reference.y) +
                                  " match " + std::to_string(int(c.match * 100)) + " on " +
                                  size(float(c.screen.x), float(c.screen.y)));
    });

TEST_F(CanvasTest, RootTransformMapsLayoutCornersToScreenCorners) {
  Canvas* canvas = MakeCanvas("Screen");
  canvas->set_scale_mode(Canvas::ScaleMode::ScaleWithScreenSize);
  canvas->set_reference_resolution({360, 640});
  // Both ratios are 2 here. The screen corners must come out the same for either pivot, so moving
  // the root's pivot must not shift the canvas on screen.
  for (Vec2 pivot : {Vec2{0.5f, 0.5f}, Vec2{0, 1}}) {
    canvas->object().rect().set_pivot(pivot);
    canvas->ApplyScreen({720, 1280});
    const RectTransform& rt = canvas->object().rect();
    Affine t = rt.LocalToScreen();
    Rect r = rt.rect();
    Vec2 bottom_left = t.Apply(r.min()), top_right = t.Apply(r.max());
    EXPECT_NEAR(bottom_left.x, 0, 1e-3f);
    EXPECT_NEAR(bottom_left.y, 1280, 1e-3f);
    EXPECT_NEAR(top_right.x, 720, 1e-3f);
    EXPECT_NEAR(top_right.y, 0, 1e-3f);
  }
}

// A corner box and a stretched band, resolved after the screen turns to landscape.
TEST_F(CanvasTest, AnchorsResolveAgainstTheResizedCanvas) {
  Canvas* canvas = MakeCanvas("Screen");
  canvas->set_scale_mode(Canvas::ScaleMode::ScaleWithScreenSize);
  canvas->set_reference_resolution({720, 1280});
  SceneObject* corner = canvas->object().AddChild("Corner");
  // Both anchors and the pivot are the top right corner, so the position is the gap from that
  // corner: 10 units in and 10 down. The left edge is then 10 + 100 = 110 units from the right
  // side, or 1440 - 220 = 1220 pixels at scale 2.
  corner->rect().set_anchors({1, 1}, {1, 1});
  corner->rect().set_pivot({1, 1});
  corner->rect().set_size_delta({100, 50});
  corner->rect().set_anchored_position({-10, -10});
  SceneObject* band = canvas->object().AddChild("Band");
  band->rect().set_anchors({0.25f, 0.5f}, {0.75f, 1});
  // With no size of its own the band is exactly the area between its anchors, so its pixels depend
  // on the screen and not on the scale. At 1280 × 720 it starts at x 320 and is 640 wide and 360
  // high.
  band->rect().set_size_delta({0, 0});

  auto screen_rect = [](SceneObject* o) {
    Affine t = o->rect().LocalToScreen();
    Rect r = o->rect().rect();
    Vec2 a = t.Apply({r.x, r.y + r.h}), b = t.Apply({r.x + r.w, r.y});  // top-left, bottom-right
    return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
  };
  struct Expect {
    Vec2i screen;
    float scale;
  };
  // The landscape case expects the width ratio, 1.778, and not the height ratio of 0.5625, so it
  // also pins the default match. The same objects go through all three screens, so nothing may be
  // left over from the one before.
  for (Expect e : {Expect{{720, 1280}, 1.f}, Expect{{1440, 2560}, 2.f}, Expect{{1280, 720}, 1280.f / 720.f}}) {
    canvas->ApplyScreen(e.screen);
    ASSERT_NEAR(canvas->scale_factor(), e.scale, 1e-4f);
    Rect c = screen_rect(corner);
    EXPECT_NEAR(c.x, e.screen.x - 110 * e.scale, 1e-2f);
    EXPECT_NEAR(c.y, 10 * e.scale, 1e-2f);
    EXPECT_NEAR(c.w, 100 * e.scale, 1e-2f);
    EXPECT_NEAR(c.h, 50 * e.scale, 1e-2f);
    Rect b = screen_rect(band);
    EXPECT_NEAR(b.x, e.screen.x * 0.25f, 1e-2f);
    EXPECT_NEAR(b.y, 0, 1e-2f);
    EXPECT_NEAR(b.w, e.screen.x * 0.5f, 1e-2f);
    EXPECT_NEAR(b.h, e.screen.y * 0.5f, 1e-2f);
  }
}

TEST_F(CanvasTest, NestedCanvasSharesScaleAndContext) {
  Canvas* root = MakeCanvas("Screen");
  root->set_scale_mode(Canvas::ScaleMode::ConstantScale);
  root->set_constant_scale_factor(3);
  SceneObject* inner = root->object().AddChild("Inner");
  auto* nested = inner->AddComponent<Canvas>();
  nested->set_constant_scale_factor(7);  // ignored: a nested canvas uses its root's scale
  EXPECT_FALSE(nested->is_root());
  EXPECT_EQ(nested->root_canvas(), root);
  EXPECT_FLOAT_EQ(nested->scale_factor(), 3);
  EXPECT_EQ(nested->context(), &ctx);
  EXPECT_EQ(nested->screen_size(), ctx.screen_size);
}

// Templates are often inactive when the runtime binds the context; copies
// made later must still find their fonts and fill the screen at once.
TEST_F(CanvasTest, BoundContextReachesInactiveTemplatesAndTheirCopies) {
  SceneObject* tpl = scene.CreateObject("Template");
  tpl->SetActive(false);
  auto* canvas = tpl->AddComponent<Canvas>();
  canvas->set_scale_mode(Canvas::ScaleMode::ScaleWithScreenSize);
  canvas->set_reference_resolution({360, 640});
  // Set before binding, as the scale expected below comes from it: 1080 / 360 and 1920 / 640 are
  // both 3. The copy gets no bind or ApplyScreen call of its own.
  ctx.screen_size = {1080, 1920};
  BindUiContext(scene, ctx);
  EXPECT_EQ(canvas->context(), &ctx);

  SceneObject* copy = scene.Instantiate(*tpl);
  copy->SetActive(true);
  auto* cc = copy->GetComponent<Canvas>();
  EXPECT_EQ(cc->context(), &ctx);
  EXPECT_FLOAT_EQ(cc->scale_factor(), 3);
  EXPECT_NEAR(copy->rect().size().x, 360, 1e-3f);
  EXPECT_NEAR(copy->rect().size().y, 640, 1e-3f);
}

}  // namespace
}  // namespace engine::testing_ui

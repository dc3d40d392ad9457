// The draw pass: order, canvas-group opacity, masks and skipped graphics.
#include <gtest/gtest.h>

#include "engine/gfx/recording_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_draw.h"
#include "ui_fixture.h"

namespace engine::testing_ui {
namespace {

// Runs the draw pass into a recording renderer and checks the list of draw calls it leaves: their
// order, colour, clip and bounds. Tagged adds an image whose red channel carries a number, Draw
// records one pass, and Ids turns the calls back into those numbers, so order and skipped images
// can be read from a short list. Tests about opacity, clipping or position look at the calls
// themselves.
class DrawTest : public UiTest {
 protected:
  std::vector<DrawCall> Draw() {
    // Without this, a second Draw in the same test would also return the calls of the first.
    renderer.Clear();
    DrawScene(scene, renderer, ctx);
    return renderer.DrawCalls();
  }
  // Each draw call's colour red channel: images below carry their id in it.
  std::vector<int> Ids() {
    std::vector<int> ids;
    // Tenths are not exact in a float, so the value is rounded rather than cut off: id 3 is stored
    // as 0.3 and comes back as 3.
    for (const DrawCall& c : Draw()) ids.push_back(static_cast<int>(std::lround(c.color.r * 10)));
    return ids;
  }
  Image* Tagged(SceneObject* parent, int id, Vec2 center = {0, 0}) {
    SceneObject* o = MakeBox(parent, "I" + std::to_string(id), center, {50, 50});
    auto* img = o->AddComponent<Image>();
    img->set_color({id / 10.f, 0, 0, 1});
    return img;
  }
  RecordingRenderer renderer{{720, 1280}};
};

TEST_F(DrawTest, CanvasesBySortOrderThenTreeOrderGraphicsInHierarchyOrder) {
  Canvas* top = MakeCanvas("Top", 5);
  Canvas* low = MakeCanvas("Low", 0);
  Canvas* same = MakeCanvas("Same", 0);
  Tagged(&top->object(), 1);
  Image* parent = Tagged(&low->object(), 2);
  Tagged(&parent->object(), 3);
  Tagged(&low->object(), 4);
  Tagged(&same->object(), 5);
  EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 4, 5, 1}));

  // A nested canvas draws in its own turn, with its own order.
  SceneObject* nested_obj = MakeBox(&top->object(), "Nested", {}, {10, 10});
  // Its parent canvas has order 5 and draws last, yet -1 puts this one ahead of every other
  // canvas. Sort order is compared across the whole scene, not within the parent.
  nested_obj->AddComponent<Canvas>()->set_sort_order(-1);
  Tagged(nested_obj, 6);
  EXPECT_EQ(Ids(), (std::vector<int>{6, 2, 3, 4, 5, 1}));
}

TEST_F(DrawTest, HiddenDisabledAndTransparentGraphicsAreSkipped) {
  Canvas* c = MakeCanvas("Screen");
  Tagged(&c->object(), 1)->set_enabled(false);
  Tagged(&c->object(), 2)->object().SetActive(false);
  // Red is still 0.3, so a 3 would show up in the list if alpha 0 did not skip the image.
  Tagged(&c->object(), 3)->set_color({0.3f, 0, 0, 0});
  Tagged(&c->object(), 4);
  EXPECT_EQ(Ids(), (std::vector<int>{4}));
  c->set_enabled(false);
  EXPECT_TRUE(Ids().empty());
}

TEST_F(DrawTest, CanvasGroupAlphaMultipliesDownTheTree) {
  Canvas* c = MakeCanvas("Screen");
  SceneObject* outer = MakeBox(&c->object(), "Outer", {}, {200, 200});
  outer->AddComponent<CanvasGroup>()->set_alpha(0.5f);
  SceneObject* inner = MakeBox(outer, "Inner", {}, {100, 100});
  auto* inner_group = inner->AddComponent<CanvasGroup>();
  inner_group->set_alpha(0.5f);
  Image* img = Tagged(inner, 1);
  img->set_color({0.1f, 0, 0, 0.8f});
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(img->object()), 0.25f);

  std::vector<DrawCall> calls = Draw();
  ASSERT_EQ(calls.size(), 1u);
  // Both groups and the image's own alpha multiply: 0.5 × 0.5 × 0.8 = 0.2. Once the inner group
  // ignores its parents, 0.5 × 0.8 = 0.4 is left.
  EXPECT_NEAR(calls[0].color.a, 0.2f, 1e-6f);

  inner_group->set_ignore_parent_groups(true);
  calls = Draw();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0].color.a, 0.4f, 1e-6f);

  inner_group->set_alpha(0);
  EXPECT_TRUE(Draw().empty());
}

TEST_F(DrawTest, MaskClipsChildrenToItsScreenRectangle) {
  Canvas* c = MakeCanvas("Screen");
  SceneObject* view = MakeBox(&c->object(), "View", {0, 0}, {100, 40});
  view->AddComponent<RectMask>();
  // This image covers y 515..565, wholly outside the mask's 620..660. It is still recorded, with
  // the mask as its clip.
  Tagged(view, 1, {0, 100});
  Tagged(&c->object(), 2);
  std::vector<DrawCall> calls = Draw();
  ASSERT_EQ(calls.size(), 2u);
  ASSERT_TRUE(calls[0].clip.has_value());
  EXPECT_EQ(*calls[0].clip, (Rect{310, 620, 100, 40}));
  EXPECT_FALSE(calls[1].clip.has_value());
  // Every clip that was pushed must be popped again, or later drawing would be cut too.
  EXPECT_EQ(renderer.clip_depth(), 0u);
}

TEST_F(DrawTest, GraphicsLandWhereTheirRectanglesAre) {
  Canvas* c = MakeCanvas("Screen");
  c->set_scale_mode(Canvas::ScaleMode::ConstantScale);
  c->set_constant_scale_factor(2);
  c->ApplyScreen({720, 1280});
  Tagged(&c->object(), 1, {10, 20});  // 50 × 50 units, 10 right and 20 up of the centre
  std::vector<DrawCall> calls = Draw();
  ASSERT_EQ(calls.size(), 1u);
  Rect b = calls[0].Bounds();
  // The left edge is 360 + 2 × (10 - 25) = 330. The top is 640 - 2 × (20 + 25) = 550, as up in
  // layout means a smaller y on screen.
  EXPECT_NEAR(b.x, 360 + 2 * (10 - 25), 1e-3f);
  EXPECT_NEAR(b.y, 640 - 2 * (20 + 25), 1e-3f);
  EXPECT_NEAR(b.w, 100, 1e-3f);
  EXPECT_NEAR(b.h, 100, 1e-3f);
}

}  // namespace
}  // namespace engine::testing_ui

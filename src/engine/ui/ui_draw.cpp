// Sections: collecting canvases · walking a canvas's tree · the pass.
#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine {

namespace {

// The opacity after the groups on `obj`, given the opacity above it.
float GroupAlpha(const SceneObject& obj, float inherited) {
  float own = 1;
  for (auto& c : obj.components()) {
    auto* g = dynamic_cast<const CanvasGroup*>(c.get());
    if (!g || g->destroyed() || !g->enabled()) continue;
    if (g->ignore_parent_groups()) inherited = 1;
    own *= g->alpha();
  }
  return inherited * own;
}

const RectMask* MaskOn(const SceneObject& obj) {
  for (auto& c : obj.components())
    if (auto* m = dynamic_cast<const RectMask*>(c.get()); m && !m->destroyed() && m->enabled()) return m;
  return nullptr;
}

float PixelScale(const Affine& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

// Maps `local` onto whole screen pixels (axis-aligned transforms only).
Affine SnapToPixels(const Affine& t, const Rect& local) {
  if (!t.IsAxisAligned() || local.w == 0 || local.h == 0) return t;
  Vec2 p0 = t.Apply(local.min()), p1 = t.Apply(local.max());
  Vec2 q0{std::round(p0.x), std::round(p0.y)}, q1{std::round(p1.x), std::round(p1.y)};
  float a = (q1.x - q0.x) / local.w, d = (q1.y - q0.y) / local.h;
  return {a, 0, 0, d, q0.x - a * local.x, q0.y - d * local.y};
}

// --- Walking one canvas's tree.

struct Walker {
  Renderer& renderer;
  UiContext& context;
  const SceneObject* canvas_obj;
  bool pixel_perfect;

  void Draw(SceneObject& obj, const Affine& to_screen, const Rect& rect, float alpha) {
    if (!obj.active_in_hierarchy()) return;
    // One look at each component says what it is: most are graphics, and every
    // failed cast costs a walk of the type's bases.
    const RectMask* mask = nullptr;
    bool has_group = false, has_graphic = false, canvas_seen = false;
    for (auto& c : obj.components()) {
      Component* comp = c.get();
      if (dynamic_cast<Graphic*>(comp)) {
        has_graphic = true;
        continue;
      }
      if (dynamic_cast<CanvasGroup*>(comp)) {
        has_group = true;
      } else if (auto* m = dynamic_cast<RectMask*>(comp)) {
        if (!mask && !m->destroyed() && m->enabled()) mask = m;
      } else if (auto* cv = dynamic_cast<Canvas*>(comp); cv && !cv->destroyed() && !canvas_seen) {
        canvas_seen = true;
        if (&obj != canvas_obj && cv->enabled()) return;  // a nested canvas draws in its own turn
      }
    }
    if (has_group) alpha = GroupAlpha(obj, alpha);
    if (alpha <= 0) return;  // nothing below can show
    if (mask) renderer.PushClip(mask->ScreenRect());
    for (size_t i = 0; has_graphic && i < obj.components().size(); ++i) {
      auto* g = dynamic_cast<Graphic*>(obj.components()[i].get());
      if (!g || !g->IsActiveAndEnabled()) continue;
      if (g->DrawColor().a * alpha <= 0) continue;
      GraphicDrawArgs args{renderer, &context, pixel_perfect ? SnapToPixels(to_screen, rect) : to_screen, rect,
                           alpha, PixelScale(to_screen), pixel_perfect};
      g->Draw(args);
    }
    for (size_t i = 0; i < obj.child_count(); ++i) {
      SceneObject& ch = *obj.child(i);
      const RectTransform& rt = ch.rect();
      Vec2 size = rt.SizeIn(rect.size());
      Rect child_rect{-rt.pivot().x * size.x, -rt.pivot().y * size.y, size.x, size.y};
      Draw(ch, to_screen * rt.LocalToParentIn(rect), child_rect, alpha);
    }
    if (mask) renderer.PopClip();
  }
};

}  // namespace

// --- The pass.

void DrawScene(Scene& scene, Renderer& renderer, UiContext& context) {
  std::vector<Canvas*> canvases = Canvas::InDrawOrder(scene);
  for (Canvas* c : canvases) {
    Canvas& canvas = *c;
    if (canvas.is_root()) {
      if (!canvas.context()) canvas.set_context(&context);
      if (canvas.screen_size() != context.screen_size) canvas.ApplyScreen(context.screen_size);
    }
  }
  for (Canvas* c : canvases) {
    Canvas& canvas = *c;
    SceneObject& obj = canvas.object();
    // A nested canvas keeps the opacity and the masks of the tree above it.
    float alpha = obj.parent() ? CanvasGroup::AlphaOf(*obj.parent()) : 1.f;
    std::vector<const RectMask*> masks;
    for (const SceneObject* p = obj.parent(); p; p = p->parent())
      if (const RectMask* m = MaskOn(*p)) masks.push_back(m);
    for (auto it = masks.rbegin(); it != masks.rend(); ++it) renderer.PushClip((*it)->ScreenRect());
    bool snap = canvas.pixel_perfect() || canvas.root_canvas()->pixel_perfect();
    Walker w{renderer, context, &obj, snap};
    w.Draw(obj, obj.rect().LocalToScreen(), obj.rect().rect(), alpha);
    for (size_t i = 0; i < masks.size(); ++i) renderer.PopClip();
  }
}

}  // namespace engine

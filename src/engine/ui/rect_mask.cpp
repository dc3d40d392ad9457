/*
 * Gives a mask's bounds on screen and tests points against the masks on an object and its
 * ancestors. One enabled mask that leaves the point out is enough to reject it, so nested masks
 * intersect.
 */
#include "engine/ui/rect_mask.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

Rect RectMask::ScreenRect() const {
  const RectTransform& rt = object().rect();
  Affine t = rt.LocalToScreen();
  Rect r = rt.rect();
  // Rotation can make any corner the extreme one, so all four are mapped: a 100×100 square turned
  // by 45 degrees has bounds of about 141×141.
  Vec2 corners[4] = {t.Apply(r.min()), t.Apply({r.x + r.w, r.y}), t.Apply(r.max()), t.Apply({r.x, r.y + r.h})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& p : corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectMask::PassesMasks(const SceneObject& obj, Vec2 screen_point) {
  for (const SceneObject* o = &obj; o; o = o->parent())
    for (auto& c : o->components()) {
      auto* m = dynamic_cast<const RectMask*>(c.get());
      if (m && !m->destroyed() && m->enabled() && !m->ScreenRect().Contains(screen_point)) return false;
    }
  return true;
}

void RectMask::OnEnable() { scene().MarkDirty(); }
void RectMask::OnDisable() { scene().MarkDirty(); }

}  // namespace engine

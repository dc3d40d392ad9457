#include "engine/ui/graphic.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

void Graphic::set_color(const Color& c) {
  if (color_ == c) return;
  color_ = c;
  SetDirty();
}

void Graphic::set_tint(const Color& c) {
  if (tint_ == c) return;
  tint_ = c;
  SetDirty();
}

Color Graphic::DrawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

void Graphic::CrossFadeTint(const Color& target, float /*duration*/) {
  set_tint(target);
}

Canvas* Graphic::canvas() const { return Canvas::Of(object()); }

bool Graphic::Raycast(Vec2 screen_point) const {
  const RectTransform& rt = object().rect();
  return rt.rect().Contains(rt.ScreenToLocal(screen_point));
}

void Graphic::SetDirty() { scene().MarkDirty(); }

void Graphic::OnDestroy() {}

}  // namespace engine

/*
 * Keeps the two colours whose product is drawn, and marks the scene for a redraw when either
 * really changes. A fade writes the tint through its setter, so its steps mark the scene too.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_manager.h"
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

// The fade's target is the tint's own address, not the graphic's: the
// game's `Kill(graphic)` stops its colour animations, never a button's fade.
void Graphic::CrossFadeTint(const Color& target, float duration) {
  TweenManager& tweens = scene().tweens();
  // An older fade must end first, or it would go on writing the tint over the value set directly
  // below or fight the new tween.
  tweens.Kill(&tint_);
  if (duration <= 0 || !IsActiveAndEnabled() || gone() || tint_ == target) {
    set_tint(target);
    return;
  }
  tweens.To(&tint_, [this] { return tint_; }, [this](Color c) { set_tint(c); }, target, duration)
      ->SetEase(Ease::Linear)
      .SetUpdate(TweenClock::Unscaled);
}

Canvas* Graphic::canvas() const { return Canvas::Of(object()); }

bool Graphic::Raycast(Vec2 screen_point) const {
  const RectTransform& rt = object().rect();
  return rt.rect().Contains(rt.ScreenToLocal(screen_point));
}

void Graphic::SetDirty() { scene().MarkDirty(); }

// The fade's lambdas capture this graphic, so the tween must not outlive it.
void Graphic::OnDestroy() {
  scene().tweens().Kill(&tint_);
}

}  // namespace engine

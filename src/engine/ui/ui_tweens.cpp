/*
 * Builds each tween from a getter, a setter, an end value and a duration, and hands it to the
 * tween manager of the component's own scene. The lambdas hold the raw pointer, so the component
 * must be non-null here and alive whenever they run.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

std::shared_ptr<ValueTween<Color>> ColorTo(Graphic* graphic, const Color& end, float duration) {
  TweenManager& tweens = graphic->scene().tweens();
  return tweens.To(
      graphic, [graphic] { return graphic->color(); }, [graphic](Color c) { graphic->set_color(c); }, end,
      duration);
}

std::shared_ptr<ValueTween<float>> FadeTo(Graphic* graphic, float alpha, float duration) {
  TweenManager& tweens = graphic->scene().tweens();
  // The setter reads the colour afresh and replaces only its alpha, so a change to red, green or
  // blue made meanwhile survives.
  return tweens.To(
      graphic, [graphic] { return graphic->color().a; },
      [graphic](float a) { graphic->set_color(graphic->color().WithAlpha(a)); }, alpha, duration);
}

std::shared_ptr<ValueTween<float>> FadeTo(CanvasGroup* group, float alpha, float duration) {
  TweenManager& tweens = group->scene().tweens();
  return tweens.To(
      group, [group] { return group->alpha(); }, [group](float a) { group->set_alpha(a); }, alpha, duration);
}

}  // namespace engine

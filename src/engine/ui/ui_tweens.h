// Tween shortcuts for UI components, built on the scene's tween manager.
// Each tween takes the component's address as its target, so
// `tweens.Kill(graphic)` stops exactly the animations of that graphic, and
// they die with the component.
#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/tween/value_tween.h"

namespace engine {

class Graphic;
class CanvasGroup;

// Animates the graphic's colour to `end`.
std::shared_ptr<ValueTween<Color>> ColorTo(Graphic* graphic, const Color& end, float duration);
// Animates only the alpha of the graphic's colour.
std::shared_ptr<ValueTween<float>> FadeTo(Graphic* graphic, float alpha, float duration);
// Animates the group's opacity.
std::shared_ptr<ValueTween<float>> FadeTo(CanvasGroup* group, float alpha, float duration);

}  // namespace engine

// Shortcuts that tween the properties of a RectTransform. The target of
// each tween is the RectTransform's own address, so
// tweens.Kill(&object->rect()) stops them, and the runtime must report that
// address when the object is destroyed.
#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class RectTransform;

// Moves the anchored position to `to`.
std::shared_ptr<ValueTween<Vec2>> MoveAnchored(TweenManager& tweens, RectTransform& rt, Vec2 to, float duration);
// Moves one coordinate of the anchored position; the other is left alone.
std::shared_ptr<ValueTween<float>> MoveAnchoredX(TweenManager& tweens, RectTransform& rt, float to, float duration);
std::shared_ptr<ValueTween<float>> MoveAnchoredY(TweenManager& tweens, RectTransform& rt, float to, float duration);
// Scales to `to` (per axis, or the same on both).
std::shared_ptr<ValueTween<Vec2>> Scale(TweenManager& tweens, RectTransform& rt, Vec2 to, float duration);
std::shared_ptr<ValueTween<Vec2>> Scale(TweenManager& tweens, RectTransform& rt, float to, float duration);
// Scales one axis; the other is left alone.
std::shared_ptr<ValueTween<float>> ScaleX(TweenManager& tweens, RectTransform& rt, float to, float duration);
std::shared_ptr<ValueTween<float>> ScaleY(TweenManager& tweens, RectTransform& rt, float to, float duration);
// Changes size_delta (the size added to the anchored span) to `to`.
std::shared_ptr<ValueTween<Vec2>> Size(TweenManager& tweens, RectTransform& rt, Vec2 to, float duration);
// Moves the pivot to `to`.
std::shared_ptr<ValueTween<Vec2>> PivotTo(TweenManager& tweens, RectTransform& rt, Vec2 to, float duration);
// Turns to `degrees` (counter-clockwise).
std::shared_ptr<ValueTween<float>> Rotate(TweenManager& tweens, RectTransform& rt, float degrees, float duration);
// Punches the scale by `punch` and returns to the scale it had.
std::shared_ptr<PunchTween<Vec2>> PunchScale(TweenManager& tweens, RectTransform& rt, Vec2 punch, float duration,
                                             int vibrato = 10, float elasticity = 1);
// Punches the anchored position by `punch` and returns to where it was.
std::shared_ptr<PunchTween<Vec2>> PunchAnchored(TweenManager& tweens, RectTransform& rt, Vec2 punch, float duration,
                                                int vibrato = 10, float elasticity = 1);

}  // namespace engine

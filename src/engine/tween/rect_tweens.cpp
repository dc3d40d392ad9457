/*
 * Builds tweens for single RectTransform properties by handing the TweenManager a getter, a setter
 * and an end value or punch strength. The closures hold a raw pointer to the RectTransform and do
 * not keep it alive, so the tween must be stopped before the object goes. The same pointer is
 * passed as the tween's target, which is what lets the manager find it. Tweens of different
 * properties can run side by side, while two on the same property overwrite each other.
 */
#include "engine/tween/rect_tweens.h"

#include "engine/scene/rect_transform.h"

namespace engine {

std::shared_ptr<ValueTween<Vec2>> MoveAnchored(TweenManager& tweens, RectTransform& rt, Vec2 to, float duration) {
  RectTransform* r = &rt;
  return tweens.To(
      r, [r] { return r->anchored_position(); }, [r](Vec2 v) { r->set_anchored_position(v); }, to, duration);
}

// The setter reads the current y on each write instead of keeping the one from the start. A
// MoveAnchoredY running at the same time therefore keeps its progress.
std::shared_ptr<ValueTween<float>> MoveAnchoredX(TweenManager& tweens, RectTransform& rt, float to, float duration) {
  RectTransform* r = &rt;
  return tweens.To(
      r, [r] { return r->anchored_position().x; },
      [r](float x) { r->set_anchored_position({x, r->anchored_position().y}); }, to, duration);
}

std::shared_ptr<ValueTween<float>> MoveAnchoredY(TweenManager& tweens, RectTransform& rt, float to, float duration) {
  RectTransform* r = &rt;
  return tweens.To(
      r, [r] { return r->anchored_position().y; },
      [r](float y) { r->set_anchored_position({r->anchored_position().x, y}); }, to, duration);
}

std::shared_ptr<ValueTween<Vec2>> Scale(TweenManager& tweens, RectTransform& rt, Vec2 to, float duration) {
  RectTransform* r = &rt;
  return tweens.To(
      r, [r] { return r->scale(); }, [r](Vec2 v) { r->set_scale(v); }, to, duration);
}

// Uses the per-axis overload with the same end value twice, so 1.5 becomes (1.5, 1.5). Axes that
// start out different still end equal.
std::shared_ptr<ValueTween<Vec2>> Scale(TweenManager& tweens, RectTransform& rt, float to, float duration) {
  return Scale(tweens, rt, Vec2{to, to}, duration);
}

// Rereads the y scale on each write, so it can run together with ScaleY.
std::shared_ptr<ValueTween<float>> ScaleX(TweenManager& tweens, RectTransform& rt, float to, float duration) {
  RectTransform* r = &rt;
  return tweens.To(
      r, [r] { return r->scale().x; }, [r](float x) { r->set_scale(Vec2{x, r->scale().y}); }, to, duration);
}

std::shared_ptr<ValueTween<float>> ScaleY(TweenManager& tweens, RectTransform& rt, float to, float duration) {
  RectTransform* r = &rt;
  return tweens.To(
      r, [r] { return r->scale().y; }, [r](float y) { r->set_scale(Vec2{r->scale().x, y}); }, to, duration);
}

std::shared_ptr<ValueTween<Vec2>> Size(TweenManager& tweens, RectTransform& rt, Vec2 to, float duration) {
  RectTransform* r = &rt;
  return tweens.To(
      r, [r] { return r->size_delta(); }, [r](Vec2 v) { r->set_size_delta(v); }, to, duration);
}

// Writes only the pivot; no other property is adjusted here to make up for the change.
std::shared_ptr<ValueTween<Vec2>> PivotTo(TweenManager& tweens, RectTransform& rt, Vec2 to, float duration) {
  RectTransform* r = &rt;
  return tweens.To(
      r, [r] { return r->pivot(); }, [r](Vec2 v) { r->set_pivot(v); }, to, duration);
}

// The angle is passed on as given, without wrapping to one turn: 370 and 10 are different end
// values.
std::shared_ptr<ValueTween<float>> Rotate(TweenManager& tweens, RectTransform& rt, float degrees, float duration) {
  RectTransform* r = &rt;
  return tweens.To(
      r, [r] { return r->rotation(); }, [r](float d) { r->set_rotation(d); }, degrees, duration);
}

// Here punch is an offset and not an end value, so (0.2, 0.2) does not mean scaling to 0.2.
std::shared_ptr<PunchTween<Vec2>> PunchScale(TweenManager& tweens, RectTransform& rt, Vec2 punch, float duration,
                                             int vibrato, float elasticity) {
  RectTransform* r = &rt;
  return tweens.Punch(
      r, [r] { return r->scale(); }, [r](Vec2 v) { r->set_scale(v); }, punch, duration, vibrato, elasticity);
}

std::shared_ptr<PunchTween<Vec2>> PunchAnchored(TweenManager& tweens, RectTransform& rt, Vec2 punch, float duration,
                                                int vibrato, float elasticity) {
  RectTransform* r = &rt;
  return tweens.Punch(
      r, [r] { return r->anchored_position(); }, [r](Vec2 v) { r->set_anchored_position(v); }, punch, duration,
      vibrato, elasticity);
}

}  // namespace engine

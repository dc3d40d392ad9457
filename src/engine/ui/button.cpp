/*
 * Derives the shown state from the button's flags and the canvas groups above it, then pushes it
 * to the target graphic as a tint. Pointer handlers change a flag first and then call
 * RefreshState, which recomputes the state and skips the transition if nothing changed, unless
 * told to be instant. The state is cached, so a change in a canvas group shows only after
 * RefreshState runs. The press scale is tracked separately, with its own flag and saved scale.
 */
#include "engine/ui/button.h"

#include "engine/ui/component_liveness.h"

#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {


Color Button::ColorBlock::For(State state) const {
  switch (state) {
    case State::Normal: return normal;
    case State::Highlighted: return highlighted;
    case State::Pressed: return pressed;
    case State::Disabled: return disabled;
  }
  return normal;
}

void Button::set_interactable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) pressed_ = false;
  RefreshState();
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(object()); }

void Button::set_target_graphic(Graphic* g) {
  target_graphic_ = g;
  // Instant forces the tint through even though the state is the same, as the new graphic has not
  // received it yet.
  RefreshState(true);
}

void Button::set_colors(const ColorBlock& c) {
  colors_ = c;
  RefreshState(true);
}

Button::State Button::ComputeState() const {
  if (!IsInteractable()) return State::Disabled;
  // Pressed shows only while the finger is still over the button.
  if (pressed_ && hovered_) return State::Pressed;
  if (hovered_ && !pressed_) return State::Highlighted;
  // A held press that slid off the button also ends here.
  return State::Normal;
}

void Button::RefreshState(bool instant) {
  State s = ComputeState();
  if (s == state_ && !instant) return;
  state_ = s;
  if (IsActiveAndEnabled()) DoStateTransition(s, instant);
}

void Button::DoStateTransition(State state, bool instant) {
  if (transition_ != Transition::ColorTint || !target_graphic_) return;
  // A graphic that fails this test is forgotten, so later transitions stop at the null check
  // above.
  if (!IsLiveComponent(scene(), target_graphic_)) {
    target_graphic_ = nullptr;
    return;
  }
  Color c = colors_.For(state);
  float m = colors_.color_multiplier;
  // Clamped after multiplying: a channel of 0.8 with multiplier 1.5 gives 1, not 1.2.
  Color tinted{Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)};
  target_graphic_->CrossFadeTint(tinted, instant ? 0.f : colors_.fade_duration);
}

void Button::ApplyPressScale(bool pressed) {
  // Testing scaled_ too lets a scale already applied be undone after press_scale_ was set back to
  // 1.
  if (press_scale_ == 1 && !scaled_) return;
  RectTransform& rt = object().rect();
  if (pressed && !scaled_) {
    // Saved only while unscaled; a second press would otherwise record the pressed scale as the
    // rest scale.
    rest_scale_ = rt.scale();
    rt.set_scale(rest_scale_ * press_scale_);
    scaled_ = true;
  } else if (!pressed && scaled_) {
    rt.set_scale(rest_scale_);
    scaled_ = false;
  }
}

void Button::OnPointerDown(PointerEventData& e) {
  if (e.button != 0 || !IsInteractable()) return;
  pressed_ = true;
  hovered_ = true;  // a touch is over what it presses, with or without an enter first
  RefreshState();
  ApplyPressScale(true);
}

void Button::OnPointerUp(PointerEventData& e) {
  if (e.button != 0) return;
  // Interactability is not checked, so a press still ends if the button was switched off
  // meanwhile.
  pressed_ = false;
  RefreshState();
  ApplyPressScale(false);
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  RefreshState();
}

void Button::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  RefreshState();
}

void Button::Awake() {
  // A copy of a template starts untouched, whatever the template was doing.
  pressed_ = hovered_ = scaled_ = false;
  if (!target_graphic_) target_graphic_ = object().GetComponent<Graphic>();
}

void Button::OnEnable() {
  state_ = ComputeState();
  DoStateTransition(state_, true);
}

void Button::OnDisable() {
  pressed_ = hovered_ = false;
  ApplyPressScale(false);
  state_ = State::Normal;
  // Called directly, since RefreshState would recompute the state and skips the transition on an
  // inactive button.
  DoStateTransition(State::Normal, true);
}


}  // namespace engine

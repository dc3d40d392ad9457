// A push button: it raises `onClick` when pressed and released over it,
// while it is interactable (its own flag and every canvas group above it).
// Its look follows its state through a colour tint on a target graphic,
// faded over a short time, and an optional scale while pressed.
#pragma once

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"

namespace engine {


class Button : public Cloneable<Button>,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  // The look a button shows.
  enum class State { Normal, Highlighted, Pressed, Disabled };
  // How a state reaches the target graphic.
  enum class Transition { None, ColorTint };
  // Tint colours per state and the fade between them.
  struct ColorBlock {
    Color normal = Color::White();
    Color highlighted = Color::Hex(0xF5F5F5);
    Color pressed = Color::Hex(0xC8C8C8);
    Color disabled = Color::Hex(0xC8C8C8, 0.5f);
    float color_multiplier = 1;
    float fade_duration = 0.1f;
    // The tint of `state` (before the multiplier).
    Color For(State state) const;
  };

  // Raised on a click. Listeners are copied when the button is cloned: bind
  // per-copy listeners after cloning.
  Event<> onClick;

  // The button's own switch; a non-interactable button shows its disabled look.
  bool interactable() const { return interactable_; }
  void set_interactable(bool on);
  // Own flag and every canvas group above.
  bool IsInteractable() const;

  // The graphic whose tint shows the state (default: a graphic on the button's object).
  Graphic* target_graphic() const { return target_graphic_; }
  void set_target_graphic(Graphic* g);
  // How states are shown (default: colour tint).
  Transition transition() const { return transition_; }
  void set_transition(Transition t) { transition_ = t; }
  // The tint per state and the fade time.
  const ColorBlock& colors() const { return colors_; }
  void set_colors(const ColorBlock& c);
  // Scale of the button's object while pressed (1: no scaling).
  float press_scale() const { return press_scale_; }
  void set_press_scale(float s) { press_scale_ = s; }

  // The state shown now.
  State state() const { return state_; }
  // Re-applies the look of the current state (after the canvas groups changed).
  void RefreshState(bool instant = false);

  // Pointer handling: only the primary button presses and clicks.
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  // Lifecycle: picks the default target graphic, shows the state at once on enable, resets on disable.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Shows a state; subclasses that tint several graphics override it.
  virtual void DoStateTransition(State state, bool instant);

 private:
  State ComputeState() const;
  void ApplyPressScale(bool pressed);

  Ref<Graphic> target_graphic_{this};
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  float press_scale_ = 1;
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  bool scaled_ = false;
  Vec2 rest_scale_{1, 1};
  State state_ = State::Normal;
};

}  // namespace engine

// An on/off switch bound to a setting: a getter says what the switch shows,
// a setter stores what the player chose. The shown state always comes back
// from the getter, so when the getter does not reflect what the setter
// stored (a setting the device cannot offer) the switch stays where it was.
//
// The look: target 0 is coloured with colorsOnOff (0 on, 1 off) and target
// 1 (the knob) is moved to anchorsOnOff (0 on, 1 off); with two targetsOnOff,
// object 0 shows only while on and object 1 only while off. Parts that are
// missing are left alone.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace nonogram {

class MenuButtonToggle : public engine::Cloneable<MenuButtonToggle> {
 public:
  // Reads the setting.
  using Getter = std::function<bool()>;
  // Stores the setting.
  using Setter = std::function<void(bool)>;

  // Colours of target 0: index 0 while on, 1 while off.
  std::vector<engine::Color> colorsOnOff = std::vector<engine::Color>(2);
  // Anchored positions of target 1: index 0 while on, 1 while off.
  std::vector<engine::Vec2> anchorsOnOff = std::vector<engine::Vec2>(2);
  // Target 0 is coloured, target 1 is moved (the knob).
  engine::RefList<engine::Graphic> targets{this, 2};
  // Object 0 is shown while on, object 1 while off (may be empty).
  engine::RefList<engine::SceneObject> targetsOnOff{this};

  // Binds the switch to a setting and shows its value.
  void Configure(Getter getter, Setter setter);
  // Shows the getter's value (nothing without a getter).
  void UpdateState();
  // Stores `value` unless the getter already reads it, then shows the getter's value.
  void SetToggle(bool value);
  // The switch was clicked: stores the opposite of the getter's value, then shows it.
  void OnToggle();

  // The getter and setter in use (empty before Configure).
  const Getter& valueGetter() const { return value_getter_; }
  const Setter& valueSetter() const { return value_setter_; }

  // Whenever the switch is enabled it shows the setting again.
  void OnEnable() override { UpdateState(); }
  // A copy colours and moves its own parts.

 private:
  void SetState(bool on);

  Getter value_getter_;
  Setter value_setter_;
};

}  // namespace nonogram

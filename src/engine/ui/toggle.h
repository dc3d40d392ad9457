// An on/off switch and the group that makes switches exclusive.
//
// A toggle is a button whose click flips `is_on()` and raises
// `onValueChanged`; its check graphic is drawn only while it is on. It keeps
// the button's tint of its target graphic (pressed, disabled looks) and the
// button's own `onClick`, which fires before the value changes.
//
// Toggles in a group behave like radio buttons: turning one on turns the
// others off, and unless the group allows it the toggle that is on cannot be
// switched off by a click. Only active, enabled members count.
//
// Sections: Toggle · ToggleGroup.
#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/ui/button.h"
#include "engine/scene/ref.h"

namespace engine {

class Graphic;
class ToggleGroup;

// --- Toggle.
class Toggle : public Cloneable<Toggle, Button> {
 public:
  // An off toggle without a check mark or group.
  Toggle() = default;
  // Copies the settings and listeners; a copy joins its group when its references are remapped.
  Toggle(const Toggle& other);
  Toggle& operator=(const Toggle&) = delete;
  // Leaves its group.
  ~Toggle() override;

  // Raised with the new value whenever it changes (by a click or by set_is_on).
  Event<bool> onValueChanged;

  // Whether the switch is on.
  bool is_on() const { return is_on_; }
  // Changes the value and raises onValueChanged when it changed; a group may refuse "off".
  void set_is_on(bool on) { Set(on, true); }
  // Changes the value and the look without raising onValueChanged (the group's rules still apply).
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  // The check mark: enabled while on, disabled while off (optional).
  Graphic* graphic() const { return graphic_; }
  void set_graphic(Graphic* g);
  // The group this toggle belongs to, or nullptr.
  ToggleGroup* group() const { return group_; }
  void set_group(ToggleGroup* group);

  // A click raises onClick, then flips the value.
  void OnPointerClick(PointerEventData& e) override;

  // Lifecycle: the check mark follows the value whenever the toggle is enabled.
  void OnEnable() override;
  void OnDestroy() override;
  // A copy shows its copied check mark and joins the copy of its group (or the same group).
  void RemapReferences(const CloneMap& map) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  void Join(ToggleGroup* group);
  void Leave();

  bool is_on_ = false;
  Ref<Graphic> graphic_{this};
  ToggleGroup* group_ = nullptr;
};

// --- ToggleGroup: put it on any object and point the toggles at it.
class ToggleGroup : public Cloneable<ToggleGroup> {
 public:
  // A group without members that keeps one toggle on.
  ToggleGroup() = default;
  // A copy starts without members: copied toggles join it themselves.
  ToggleGroup(const ToggleGroup& other);
  ToggleGroup& operator=(const ToggleGroup&) = delete;
  // Members forget the group.
  ~ToggleGroup() override;

  // True: a click may switch the last toggle that is on off again.
  bool allow_switch_off() const { return allow_switch_off_; }
  void set_allow_switch_off(bool on) { allow_switch_off_ = on; }

  // Whether an active member is on.
  bool AnyTogglesOn() const;
  // The active members that are on.
  std::vector<Toggle*> ActiveToggles() const;
  // Turns every active member off, with notification; allowed even when
  // switching off is not (the group then has no toggle on until one is chosen).
  void SetAllTogglesOff(bool notify = true);
  // Without switch-off, turns the first active member on when none is
  // (called at start); with several on, keeps only the first.
  void EnsureValidState();

  // Every member, active or not (registration order).
  const std::vector<Toggle*>& members() const { return members_; }

  // At start the group's rule holds (see EnsureValidState); a group going away lets its members go.
  void Start() override { EnsureValidState(); }
  void OnDestroy() override;

 private:
  friend class Toggle;
  // `on` was turned on: every other active member goes off.
  void NotifyToggleOn(Toggle& on, bool notify);
  void Add(Toggle* t);
  void Remove(Toggle* t);
  void ReleaseMembers();

  std::vector<Toggle*> members_;
  bool allow_switch_off_ = false;
};

}  // namespace engine

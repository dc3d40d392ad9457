/*
 * Flips toggles and keeps those sharing a group exclusive. Membership is held on both sides, as a
 * toggle's group_ and the group's members_, and Join, Leave and ReleaseMembers change the two
 * together so neither keeps a pointer to a destroyed partner. Turning a toggle on runs from Set to
 * NotifyToggleOn, which calls Set(false) on the other active members; their listeners therefore
 * hear "off" before the new toggle's listeners hear "on".
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/component_liveness.h"
#include "engine/ui/graphic.h"

namespace engine {

// --- Toggle.

Toggle::Toggle(const Toggle& other)
    : Cloneable<Toggle, Button>(other),
      onValueChanged(other.onValueChanged),
      is_on_(other.is_on_),
      graphic_(other.graphic_),
      group_(other.group_) {}  // not a member yet: RemapReferences joins

Toggle::~Toggle() { Leave(); }

void Toggle::set_graphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

void Toggle::set_group(ToggleGroup* group) {
  if (group == group_) return;
  // Leaving comes first, so the toggle is never listed in two groups.
  Leave();
  Join(group);
  // A toggle that is on and joins a group takes the group over, as a click would.
  if (group_ && is_on_ && IsActiveAndEnabled()) group_->NotifyToggleOn(*this, true);
}

void Toggle::Join(ToggleGroup* group) {
  group_ = group;
  if (group_) group_->Add(this);
}

void Toggle::Leave() {
  if (group_) group_->Remove(this);
  group_ = nullptr;
}

void Toggle::Set(bool on, bool notify) {
  if (on == is_on_) return;
  // Stored before the group is asked: AnyTogglesOn must count this toggle with its new value, both
  // to detect that the last one went off and to let the others go off once this one is on.
  is_on_ = on;
  if (group_ && group_->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // The last one on stays on unless the group allows none.
    if (is_on_ || (!group_->AnyTogglesOn() && !group_->allow_switch_off())) {
      bool was_refused = !is_on_;
      is_on_ = true;
      // Example: A is the only one on and is set off. No member is on, so A is restored, with no
      // event and no change to its graphic.
      if (was_refused) return;  // nothing changed
      group_->NotifyToggleOn(*this, notify);
    }
  }
  ShowGraphic();
  if (notify) onValueChanged.Invoke(is_on_);
}

void Toggle::ShowGraphic() {
  if (!graphic_) return;
  if (!IsLiveComponent(scene(), graphic_)) {  // destroyed apart from the toggle
    graphic_ = nullptr;
    return;
  }
  graphic_->set_enabled(is_on_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
  Button::OnPointerClick(e);
  if (destroyed()) return;  // a click listener may close the screen
  set_is_on(!is_on_);
}

void Toggle::OnEnable() {
  Button::OnEnable();
  ShowGraphic();
}

void Toggle::OnDestroy() { Leave(); }

// The group is remapped by hand: the copy must also join it.
void Toggle::RemapReferences(const CloneMap& map) {
  ToggleGroup* group = group_;
  // The copied pointer was never registered with a group, so it is cleared until Join sets both
  // sides.
  group_ = nullptr;
  map.Remap(group);
  Join(group);
}

// --- ToggleGroup.

ToggleGroup::ToggleGroup(const ToggleGroup& other)
    : Cloneable<ToggleGroup>(other), allow_switch_off_(other.allow_switch_off_) {}

ToggleGroup::~ToggleGroup() { ReleaseMembers(); }

void ToggleGroup::OnDestroy() { ReleaseMembers(); }

void ToggleGroup::ReleaseMembers() {
  // Clears the back pointers so that a toggle destroyed later does not call Remove on a dead
  // group. A second call finds an empty list.
  for (Toggle* t : members_) t->group_ = nullptr;
  members_.clear();
}

void ToggleGroup::Add(Toggle* t) {
  // Joining twice keeps one entry and its place; the order decides which toggle EnsureValidState
  // prefers.
  if (std::find(members_.begin(), members_.end(), t) == members_.end()) members_.push_back(t);
}

void ToggleGroup::Remove(Toggle* t) { std::erase(members_, t); }

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(members_.begin(), members_.end(),
                     [](const Toggle* t) { return t->IsActiveAndEnabled() && t->is_on(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : members_)
    if (t->IsActiveAndEnabled() && t->is_on()) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  // A snapshot: listeners may move toggles between groups.
  std::vector<Toggle*> others = members_;
  for (Toggle* t : others)
    if (t != &on && t->group_ == this && t->IsActiveAndEnabled()) t->Set(false, notify);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool allow = allow_switch_off_;
  // Lifted for the loop, since Set would otherwise refuse to turn off the last toggle; the group's
  // own setting returns afterwards.
  allow_switch_off_ = true;
  std::vector<Toggle*> all = members_;
  for (Toggle* t : all)
    if (t->group_ == this && t->IsActiveAndEnabled()) t->Set(false, notify);
  allow_switch_off_ = allow;
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> active;
  for (Toggle* t : members_)
    if (t->IsActiveAndEnabled()) active.push_back(t);
  // With no active member there is nothing to turn on, so the group stays without a selection.
  if (active.empty()) return;
  if (!allow_switch_off_ && !AnyTogglesOn()) {
    active.front()->set_is_on(true);
    return;
  }
  std::vector<Toggle*> on = ActiveToggles();
  // Starts at 1: with B and D on, D goes off, and B staying on means Set does not refuse.
  for (size_t i = 1; i < on.size(); ++i) on[i]->set_is_on(false);
}

}  // namespace engine

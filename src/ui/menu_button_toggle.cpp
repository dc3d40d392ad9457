/*
 * Shows an on/off setting and changes it through two bound functions. The paths that may store a
 * value end by reading the getter again, so the look follows what was stored, not what was asked
 * for.
 */
#include "ui/menu_button_toggle.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace nonogram {

void MenuButtonToggle::Configure(Getter getter, Setter setter) {
  value_getter_ = std::move(getter);
  value_setter_ = std::move(setter);
  UpdateState();
}

void MenuButtonToggle::UpdateState() {
  if (value_getter_) SetState(value_getter_());
}

void MenuButtonToggle::SetToggle(bool value) {
  // With no getter there is nothing to compare, so the setter runs every time.
  if (!value_getter_ || value_getter_() != value) {
    if (value_setter_) value_setter_(value);
  }
  UpdateState();
}

void MenuButtonToggle::OnToggle() {
  if (value_getter_ && value_setter_) value_setter_(!value_getter_());
  UpdateState();
}

void MenuButtonToggle::SetState(bool on) {
  const size_t pick = on ? 0 : 1;
  if (targets.size() >= 2) {
    if (targets[0] && colorsOnOff.size() > pick) targets[0]->set_color(colorsOnOff[pick]);
    if (targets[1] && anchorsOnOff.size() > pick) targets[1]->object().rect().set_anchored_position(anchorsOnOff[pick]);
  }
  if (targetsOnOff.size() >= 2) {
    if (targetsOnOff[0]) targetsOnOff[0]->SetActive(on);
    if (targetsOnOff[1]) targetsOnOff[1]->SetActive(!on);
  }
}

}  // namespace nonogram

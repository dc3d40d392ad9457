// The description of a generated popup and the interface a popup screen
// implements so the screen stack can configure a fresh copy of the popup
// template from a description.
#pragma once

#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/ui/sprite.h"

namespace nonogram {

// One description of a generated popup; texts are localisation keys unless stated.
struct PopUpSettings {
  std::string Name;                          // the popup's name in the stack (and suffix of its object's name)
  std::string caption;                       // title key; empty hides the title
  std::string text;                          // body key; empty hides the body
  std::optional<engine::Sprite> icon;        // picture over the text; none hides it
  std::string icon_text;                     // plain text drawn over the icon; empty hides it
  std::string action_text;                   // action button key; empty hides the button
  std::string close_text;                    // cancel button key; empty hides the button
  std::optional<engine::Sprite> action_icon; // icon beside the action button's caption
  float delay = 0;                           // seconds before the popup shows
  bool closeBeforeAction = false;            // close first, then raise onAction
  bool dontCloseOnAction = false;            // the action button leaves the popup open
  bool trackParamFrom = false;               // the popup counts as a screen the player came from
  engine::Event<> onAction;                  // raised by the action button
  engine::Event<> onClose;                   // raised by the cancel button
};

// A screen that can take a PopUpSettings (the generic popup implements it).
class IConfigurablePopUp {
 public:
  virtual ~IConfigurablePopUp() = default;
  // Shows what the description asks for on this copy of the popup.
  virtual void Configure(const PopUpSettings& settings) = 0;
};

}  // namespace nonogram

// The templates of the popups: the generic popup the screen stack
// configures from a description, and the quit popup.
//
//   PopUp / Quit            canvas (above pages), input receiver, the screen
//     Dimmer                darkens the screens below (fades in with the popup)
//       Panel               the part that slides in
//         Card
//           Caption
//           Icon            PopUp only: the description's picture
//             IconText      a plain text over it
//           Description
//           ButtonAction    the action: a caption and, optionally, an icon after it
//           ButtonCancel
#pragma once

#include <string>

namespace nonogram {

class ScreenTemplates;

// The quit popup's screen name (its opening buttons carry it).
inline constexpr char kQuitPopupName[] = "Quit";

// Registers the generic popup under `name` (the screen stack's popup template name).
void RegisterPopUpTemplate(ScreenTemplates& templates, const std::string& name = "PopUp");
// Registers the quit popup under `name`.
void RegisterQuitPopup(ScreenTemplates& templates, const std::string& name = kQuitPopupName);

}  // namespace nonogram

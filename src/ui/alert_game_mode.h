// "Alert GameMode": the popup the game-mode page shows when the player turns
// the classic mode off — lives come back with the next new picture, and a
// picture already started stays in the classic mode. The shipped catalog
// describes it (assets/ui/popups.json); without that entry the built-in
// description below is used, so the alert never goes missing.
#pragma once

#include "ui/popup_settings.h"

namespace nonogram {

class MenuController;
class MenuScreen;

// The alert's name in the stack and in the popup catalog.
inline constexpr char kAlertGameModeName[] = "Alert GameMode";

// The alert's built-in description: caption, text, a heart and one "Got it" button.
PopUpSettings AlertGameModeDescription();

// Opens the alert over the current screen: the catalog's description when
// there is one, else the built-in one. Returns the popup, or null when the
// stack has no popup template.
MenuScreen* OpenAlertGameMode(MenuController& controller);

}  // namespace nonogram

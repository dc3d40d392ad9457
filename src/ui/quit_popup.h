// The quit popup: "leave the game?" with a yes and a no. Yes asks the
// start-up object to quit (the publisher's exit dialog), no closes the
// popup; the back key closes it too. It also closes whenever the
// application gains or loses focus while it is open, so it never waits
// behind the host's own dialogs.
#pragma once

#include "ui/menu_screen.h"

namespace nonogram {

class QuitPopup : public engine::Cloneable<QuitPopup, MenuScreen> {
 public:
  // Yes: quit through the screen stack; no: close the popup.
  void Answer(bool positive);
  // Raises the screen's back event, then closes the popup.
  void HandleBackButton() override;
  // Focus changes close the current screen while a screen of this name is open.
  void OnApplicationFocus(bool focused) override;
};

}  // namespace nonogram

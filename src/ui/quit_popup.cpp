/*
 * Passes the player's answer, the back key and focus changes on to the menu controller, and does
 * nothing with them while there is none.
 */
#include "ui/quit_popup.h"

#include "ui/menu_controller.h"

namespace nonogram {

void QuitPopup::Answer(bool positive) {
  MenuController* c = controller();
  if (!c) return;
  if (positive)
    c->QuitGame();
  else
    c->CloseCurrentScreen();
}

void QuitPopup::HandleBackButton() {
  MenuScreen::HandleBackButton();
  if (MenuController* c = controller()) c->CloseCurrentScreen();
}

void QuitPopup::OnApplicationFocus(bool) {
  MenuController* c = controller();
  // Without the name check a focus change would close whichever screen is current, even with no
  // quit popup open.
  if (c && c->IsScreenOpened(Name)) c->CloseCurrentScreen();
}

}  // namespace nonogram

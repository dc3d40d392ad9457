// What the play session reaches around it: the screen stack its screen
// belongs to (or the run's stack) and the interface sounds.
#pragma once

#include "ui/menu_controller.h"
#include "ui/menu_screen.h"

namespace nonogram::session {

// The stack of `screen`, or the run's stack when the screen has none.
inline MenuController* StackOf(const MenuScreen* screen) {
  MenuController* c = screen ? screen->controller() : nullptr;
  return c ? c : MenuController::Instance();
}

// Plays an interface sound through the screen's sounds.
inline void Play(const MenuScreen* screen, SoundCode code) {
  if (screen) screen->PlaySound(code);
}

}  // namespace nonogram::session

// What the play session reaches around it: the interface sounds of its screen.
#pragma once

#include "ui/menu_controller.h"
#include "ui/menu_screen.h"

namespace nonogram::session {

// Plays an interface sound through the screen's sounds.
inline void Play(const MenuScreen* screen, SoundCode code) {
  if (screen) screen->PlaySound(code);
}

}  // namespace nonogram::session

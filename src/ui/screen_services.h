// What screens use besides the screen stack: the one way a screen reaches
// the game data, analytics and sounds. The template registry shares one set
// with every template it builds, so each opened copy sees it too.
// Everything pointed at outlives the screens; a missing one answers as an
// absent one would (nothing stored, nothing tracked, no sound).
#pragma once

#include "ui/device_layout.h"

namespace nonogram {

class GameData;
class InterfaceSounds;
class Marketing;

struct ScreenServices {
  GameData* gameData = nullptr;       // settings, progress, hints
  Marketing* marketing = nullptr;     // events and tracking values
  InterfaceSounds* sounds = nullptr;  // button clicks and the screens' own sounds
  HostSafeArea safeArea;              // the host's safe area; none: the device's own
};

}  // namespace nonogram

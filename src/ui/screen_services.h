// What screens use besides the screen stack. The template registry gives
// it to every template it builds, so each opened copy carries it too.
// Everything pointed at outlives the screens; a missing one answers as an
// absent device would (no sound, no vibration).
#pragma once

#include "ui/device_layout.h"

namespace nonogram {

class InterfaceSounds;

struct ScreenServices {
  InterfaceSounds* sounds = nullptr;  // button clicks and the screens' own sounds
  HostSafeArea safeArea;              // the host's safe area; none: the device's own
};

}  // namespace nonogram

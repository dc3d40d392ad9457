// The component that lets a canvas take pointer input (the canvas's
// raycaster). Only canvases whose receiver is enabled are hit-tested; the
// screen stack enables only the top screen's, which is how covered screens
// stop reacting.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class Canvas;

// Put it on a canvas's object (or an object above a nested canvas); enable or disable it to switch input.
class InputReceiver : public Cloneable<InputReceiver> {
 public:
  // The receiver that decides for `canvas`: its own, else the nearest one above it.
  static InputReceiver* For(const Canvas& canvas);
  // True when `canvas` takes input now: its receiver exists and is active and enabled.
  static bool Accepts(const Canvas& canvas);
};

}  // namespace engine

// A front end: where frames are shown and where platform events and time
// come from. The window and the headless renderer are the two; both run the
// same main loop (main_loop.h).
#pragma once

#include <string>

#include "engine/base/math.h"

namespace engine {
class Renderer;
class Runtime;
struct DeviceInfo;
}  // namespace engine

namespace nonogram::app {

class Frontend {
 public:
  virtual ~Frontend() = default;
  virtual engine::Renderer& renderer() = 0;
  // True when time is virtual: every frame advances the clock by exactly one frame period.
  virtual bool virtual_time() const = 0;
  // Seconds since the front end started (real or virtual).
  virtual double Now() const = 0;
  // Moves pending platform events into the runtime (non-blocking).
  virtual void PumpEvents(engine::Runtime& runtime) = 0;
  // Blocks until an event arrives or `seconds` pass (negative: no limit). Headless: no-op.
  virtual void WaitForEvents(double seconds) = 0;
  // Ends a WaitForEvents early; safe from any thread (the host posts its messages from its own).
  virtual void Wake() {}
  // Shows the frame just drawn.
  virtual void Present() = 0;
  // Advances virtual time by one frame (headless only).
  virtual void AdvanceVirtual(double /*seconds*/) {}
  // The device facts of the current screen.
  virtual engine::DeviceInfo Device() const = 0;
};

}  // namespace nonogram::app

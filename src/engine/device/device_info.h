// Facts about the screen the game runs on: pixel size, dots per inch, safe
// area, orientation and locale. A desktop can emulate a phone or a tablet so
// their layouts can be seen on any monitor.
#pragma once

#include <string>

#include "engine/base/math.h"

namespace engine {

struct DeviceInfo {
  Vec2i pixel_size{720, 1280};
  float dpi = 240;                 // dots per inch of the (emulated) screen
  Rect safe_area{0, 0, 720, 1280}; // in pixels, y down from the top-left
  std::string locale = "en";       // POSIX-style language, e.g. "pt_BR"

  float DiagonalInches() const;
  bool IsLandscape() const { return pixel_size.x > pixel_size.y; }
};

// An emulated device class; `Desktop` takes the monitor's own facts.
enum class DeviceClass { Desktop, Phone, Tablet };

struct DeviceEmulation {
  DeviceClass device = DeviceClass::Desktop;
  bool landscape = false;

  // The physical diagonal the emulated device has (0 for desktop).
  float DiagonalInches() const;
  // A headless screen size for this device, in pixels.
  Vec2i DefaultPixelSize() const;
  // A comfortable default window size on a desktop, in window points.
  Vec2i DefaultWindowSize() const;
  // Facts for a screen of `pixels`: the dpi is chosen so the diagonal is the
  // emulated one; a desktop uses `desktop_dpi`.
  DeviceInfo Describe(Vec2i pixels, float desktop_dpi, const std::string& locale) const;
};

// "phone", "tablet" or "desktop"; false when the name is unknown.
bool ParseDeviceClass(const std::string& name, DeviceClass* out);

}  // namespace engine

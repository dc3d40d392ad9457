/*
 * Derives a screen's facts from a device class. Describe combines the pixels it is given with the
 * class's fixed diagonal to get a dpi, and DeviceInfo::DiagonalInches goes the other way, from
 * pixels and dpi back to inches. A class diagonal of 0 stands for the desktop, which has no fixed
 * size.
 */
#include "engine/device/device_info.h"

#include <cmath>

namespace engine {

float DeviceInfo::DiagonalInches() const {
  if (dpi <= 0) return 0;
  float w = pixel_size.x / dpi, h = pixel_size.y / dpi;
  return std::sqrt(w * w + h * h);
}

float DeviceEmulation::DiagonalInches() const {
  switch (device) {
    case DeviceClass::Phone: return 6.1f;
    case DeviceClass::Tablet: return 10.5f;
    case DeviceClass::Desktop: return 0;
  }
  return 0;
}

namespace {
Vec2i Orient(Vec2i portrait, bool landscape) { return landscape ? Vec2i{portrait.y, portrait.x} : portrait; }
}  // namespace

Vec2i DeviceEmulation::DefaultPixelSize() const {
  // Sizes are written portrait, and Orient swaps them for landscape; a desktop gets the phone's.
  return Orient(device == DeviceClass::Tablet ? Vec2i{1536, 2048} : Vec2i{720, 1280}, landscape);
}

Vec2i DeviceEmulation::DefaultWindowSize() const {
  return Orient(device == DeviceClass::Tablet ? Vec2i{768, 1024} : Vec2i{432, 768}, landscape);
}

DeviceInfo DeviceEmulation::Describe(Vec2i pixels, float desktop_dpi, const std::string& locale) const {
  DeviceInfo info;
  info.pixel_size = pixels;
  info.safe_area = {0, 0, static_cast<float>(pixels.x), static_cast<float>(pixels.y)};
  info.locale = locale;
  float diag = DiagonalInches();
  if (diag > 0) {
    // Pixel diagonal over inches: a 1536x2048 tablet gives 2560 / 10.5, about 244 dpi.
    info.dpi = std::sqrt(static_cast<float>(pixels.x) * pixels.x + static_cast<float>(pixels.y) * pixels.y) / diag;
  } else {
    info.dpi = desktop_dpi > 0 ? desktop_dpi : 96;
  }
  return info;
}

bool ParseDeviceClass(const std::string& name, DeviceClass* out) {
  if (name == "phone") *out = DeviceClass::Phone;
  else if (name == "tablet") *out = DeviceClass::Tablet;
  else if (name == "desktop") *out = DeviceClass::Desktop;
  else return false;
  return true;
}

}  // namespace engine

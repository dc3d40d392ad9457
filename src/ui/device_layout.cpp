/*
 * Turns device facts into layout choices, with 7 inches exactly counting as a tablet.
 */
#include "ui/device_layout.h"

#include "engine/device/device_info.h"

namespace nonogram {

bool IsIPad(const engine::DeviceInfo& device) { return device.DiagonalInches() >= kMinimalTabletDiagonalSize; }

engine::Vec2 ReferenceResolution(bool landscape, bool tablet) {
  if (landscape) return tablet ? engine::Vec2{3072, 2304} : engine::Vec2{3072, 1536};
  return tablet ? engine::Vec2{2304, 3072} : engine::Vec2{1125, 1334};
}

engine::Rect SafeArea(const engine::DeviceInfo& device, const HostSafeArea& host) {
  // An empty function and a nullopt answer both fall through to the device's own rectangle.
  if (host)
    if (std::optional<engine::Rect> area = host()) return *area;
  return device.safe_area;
}

}  // namespace nonogram

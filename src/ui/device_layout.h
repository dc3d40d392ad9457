// The device questions screens lay out by: the tablet layout, the canvases'
// reference resolution, and the safe area. Orientation and the physical
// diagonal are the device's own facts (engine::DeviceInfo).
#pragma once

#include <functional>
#include <optional>

#include "engine/base/math.h"

namespace engine {
struct DeviceInfo;
}

namespace nonogram {

// Devices with at least this diagonal (inches) get the tablet layout.
inline constexpr float kMinimalTabletDiagonalSize = 7.0f;

// The tablet layout: a diagonal of at least kMinimalTabletDiagonalSize.
bool IsIPad(const engine::DeviceInfo& device);

// The canvases' reference resolution for an orientation and device class.
engine::Vec2 ReferenceResolution(bool landscape, bool tablet);

// The host's safe area in pixels, y down from the top-left; nullopt when the
// host does not say.
using HostSafeArea = std::function<std::optional<engine::Rect>()>;

// The host's safe area, or the device's own when there is no host answer.
engine::Rect SafeArea(const engine::DeviceInfo& device, const HostSafeArea& host);

}  // namespace nonogram

// The headless front end: an offscreen software renderer and a virtual clock.
#pragma once

#include <memory>
#include <string>

#include "app/frontend.h"
#include "engine/device/device_info.h"

namespace engine {
class OffscreenTarget;
}

namespace nonogram::app {

class HeadlessFrontend final : public Frontend {
 public:
  // A screen of `device.pixel_size`; null with a message on failure.
  // `redraw_full`: every frame drawn whole instead of only what changed.
  static std::unique_ptr<HeadlessFrontend> Create(const engine::DeviceInfo& device, std::string* error,
                                                  bool redraw_full = false);
  ~HeadlessFrontend() override;

  engine::Renderer& renderer() override;
  bool virtual_time() const override { return true; }
  double Now() const override { return now_; }
  // Only the quit request: SDL turns SIGTERM, SIGINT and SIGHUP into one, and the game saves on quit.
  void PumpEvents(engine::Runtime& rt) override;
  void WaitForEvents(double) override {}
  void Present() override;
  void AdvanceVirtual(double seconds) override { now_ += seconds; }
  engine::DeviceInfo Device() const override { return device_; }

 private:
  HeadlessFrontend() = default;
  std::unique_ptr<engine::OffscreenTarget> target_;
  engine::DeviceInfo device_;
  double now_ = 0;
};

}  // namespace nonogram::app

#include "app/headless_frontend.h"

#include "engine/gfx/offscreen_target.h"

namespace nonogram::app {

std::unique_ptr<HeadlessFrontend> HeadlessFrontend::Create(const engine::DeviceInfo& device, std::string* error) {
  std::unique_ptr<HeadlessFrontend> fe(new HeadlessFrontend());
  fe->device_ = device;
  fe->target_ = engine::OffscreenTarget::Create(device.pixel_size, error);
  if (!fe->target_) return nullptr;
  return fe;
}

HeadlessFrontend::~HeadlessFrontend() = default;

engine::Renderer& HeadlessFrontend::renderer() { return target_->renderer(); }

void HeadlessFrontend::Present() { target_->renderer().Present(); }

}  // namespace nonogram::app

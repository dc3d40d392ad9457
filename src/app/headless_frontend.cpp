/*
 * Stands in for a window: frames are drawn into an offscreen target, and the only input taken from
 * SDL is a quit request. Create must succeed before anything else is called, since rendering and
 * presenting go straight to the target.
 */
#include "app/headless_frontend.h"

#include <SDL.h>

#include "engine/gfx/offscreen_target.h"
#include "engine/runtime/runtime.h"

namespace nonogram::app {

std::unique_ptr<HeadlessFrontend> HeadlessFrontend::Create(const engine::DeviceInfo& device, std::string* error,
                                                           bool redraw_full) {
  std::unique_ptr<HeadlessFrontend> fe(new HeadlessFrontend());
  fe->device_ = device;
  fe->target_ = engine::OffscreenTarget::Create(device.pixel_size, error);
  if (!fe->target_) return nullptr;
  // The flag is inverted: redraw_full true turns damage tracking off.
  fe->target_->renderer().set_damage_tracking(!redraw_full);
  return fe;
}

HeadlessFrontend::~HeadlessFrontend() = default;

engine::Renderer& HeadlessFrontend::renderer() { return target_->renderer(); }

void HeadlessFrontend::Present() { target_->renderer().Present(); }

void HeadlessFrontend::PumpEvents(engine::Runtime& rt) {
  // No window: the only event that matters is the quit request.
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_PumpEvents();
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) {
    // Peeking leaves the event queued, so without the flush it would be found again.
    SDL_FlushEvent(SDL_QUIT);
    if (!rt.quit_requested()) rt.Quit();
  }
}

}  // namespace nonogram::app

// The desktop front end: a resizable, hi-DPI aware SDL2 window. Mouse and
// touch become one pointer; the right button (or a left press with Shift
// held) is the secondary button.
#pragma once

#include <memory>
#include <string>

#include "app/frontend.h"
#include "app/options.h"
#include "engine/device/device_info.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class SdlRenderer;
}

namespace nonogram::app {

class WindowFrontend final : public Frontend {
 public:
  // Opens the window; null with a message on failure.
  static std::unique_ptr<WindowFrontend> Create(const Options& options, const std::string& locale,
                                                std::string* error);
  ~WindowFrontend() override;

  engine::Renderer& renderer() override;
  bool virtual_time() const override { return false; }
  double Now() const override;
  void PumpEvents(engine::Runtime& runtime) override;
  void WaitForEvents(double seconds) override;
  void Wake() override;
  void Present() override;
  engine::DeviceInfo Device() const override;
  // The renderer chosen ("software" or the accelerated driver's name).
  const std::string& renderer_name() const { return renderer_name_; }
  // The SDL window (benchmarks address events to it).
  SDL_Window* window() const { return window_; }

 private:
  WindowFrontend() = default;
  void Handle(const SDL_Event& e, engine::Runtime& runtime);
  engine::Vec2 ToPixels(int x, int y) const;

  SDL_Window* window_ = nullptr;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::string renderer_name_;
  engine::DeviceEmulation emulation_;
  std::string locale_;
  float desktop_dpi_ = 96;
  unsigned long long start_ticks_ = 0;
  long long finger_ = -1;  // the one finger followed while touching
};

}  // namespace nonogram::app

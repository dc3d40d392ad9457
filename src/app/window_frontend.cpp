#include "app/window_frontend.h"

#include <SDL.h>
#include <unistd.h>

#include <cstring>

#include "engine/base/log.h"
#include "engine/gfx/sdl_renderer.h"
#include "engine/runtime/runtime.h"

namespace nonogram::app {

namespace {

// Mesa's software rasterisers are slower than SDL's own software renderer.
bool IsSoftwareGl(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return false;
  const char* s = reinterpret_cast<const char*>(name);
  return std::strstr(s, "llvmpipe") || std::strstr(s, "softpipe") || std::strstr(s, "Software");
}

// Without a render node there is no GPU to accelerate anything.
bool HasGpu() { return access("/dev/dri/renderD128", R_OK | W_OK) == 0; }

}  // namespace

std::unique_ptr<WindowFrontend> WindowFrontend::Create(const Options& options, const std::string& locale,
                                                       std::string* error) {
  std::unique_ptr<WindowFrontend> fe(new WindowFrontend());
  fe->emulation_ = options.device;
  fe->locale_ = locale;
  bool software = options.renderer == RendererChoice::Software ||
                  (options.renderer == RendererChoice::Auto && !HasGpu());
  // The software path starts ~100 ms faster without framebuffer acceleration.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  fe->start_ticks_ = SDL_GetTicks64();
  engine::Vec2i size = options.size ? *options.size : options.device.DefaultWindowSize();
  // Created hidden and shown once the renderer exists: SDL re-creates a shown window for OpenGL.
  fe->window_ = SDL_CreateWindow("Gridbloom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!fe->window_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(fe->window_, 240, 320);
  SDL_Renderer* r = nullptr;
  if (!software) {
    r = SDL_CreateRenderer(fe->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r && options.renderer == RendererChoice::Auto && IsSoftwareGl(r)) {
      engine::LogInfo("window: the accelerated renderer is a software rasteriser; using SDL's software renderer");
      SDL_DestroyRenderer(r);
      r = nullptr;
    }
  }
  if (!r) r = SDL_CreateRenderer(fe->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    *error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  fe->renderer_name_ = info.name ? info.name : "?";
  fe->renderer_ = std::make_unique<engine::SdlRenderer>(r, true);
  // The software renderer keeps the window's pixels: repaint and show only what changed.
  fe->renderer_->set_damage_tracking(!options.redraw_full);
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) fe->desktop_dpi_ = ddpi;
  SDL_ShowWindow(fe->window_);
  return fe;
}

WindowFrontend::~WindowFrontend() {
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

engine::Renderer& WindowFrontend::renderer() { return *renderer_; }

double WindowFrontend::Now() const { return (SDL_GetTicks64() - start_ticks_) / 1000.0; }

engine::DeviceInfo WindowFrontend::Device() const {
  engine::Vec2i px = renderer_->output_size();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Hi-DPI: the desktop dpi is per window point, the screen has more pixels.
  float density = ww > 0 ? static_cast<float>(px.x) / ww : 1;
  return emulation_.Describe(px, desktop_dpi_ * density, locale_);
}

engine::Vec2 WindowFrontend::ToPixels(int x, int y) const {
  engine::Vec2i px = renderer_->output_size();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  return {x * static_cast<float>(px.x) / std::max(1, ww), y * static_cast<float>(px.y) / std::max(1, wh)};
}

void WindowFrontend::Handle(const SDL_Event& e, engine::Runtime& rt) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: rt.Quit(); break;
    case SDL_APP_WILLENTERBACKGROUND: rt.Pause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: rt.Pause(false); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
      bool secondary = e.button.button == SDL_BUTTON_RIGHT || (SDL_GetModState() & KMOD_SHIFT);
      engine::Vec2 p = ToPixels(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        rt.PointerDown(p, secondary ? 1 : 0);
      else
        rt.PointerUp(p, secondary ? 1 : 0);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) rt.PointerMove(ToPixels(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Multi-touch is off: the first finger down is the pointer until it lifts.
      long long id = static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = id;
      if (id != finger_) break;
      engine::Vec2i px = renderer_->output_size();
      engine::Vec2 p{e.tfinger.x * px.x, e.tfinger.y * px.y};
      if (e.type == SDL_FINGERDOWN) rt.PointerDown(p, 0);
      else if (e.type == SDL_FINGERMOTION) rt.PointerMove(p);
      else {
        rt.PointerUp(p, 0);
        finger_ = -1;
      }
      break;
    }
    case SDL_KEYDOWN: {
      engine::KeyPress k;
      SDL_Keycode code = e.key.keysym.sym;
      k.key = code == SDLK_AC_BACK ? "Escape" : SDL_GetKeyName(code);
      k.ctrl = e.key.keysym.mod & KMOD_CTRL;
      k.shift = e.key.keysym.mod & KMOD_SHIFT;
      k.alt = e.key.keysym.mod & KMOD_ALT;
      if (!k.key.empty()) rt.Key(k);
      break;
    }
    case SDL_KEYUP: {
      // Shift held while moving the board's cursor draws a line; its release ends the line.
      const SDL_Keycode code = e.key.keysym.sym;
      if (code != SDLK_LSHIFT && code != SDLK_RSHIFT) break;
      engine::KeyPress k;
      k.key = "Shift";
      k.released = true;
      rt.Key(k);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          renderer_->InvalidateFrame();
          rt.SetScreen(Device());
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: rt.Focus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: rt.Focus(false); break;
        case SDL_WINDOWEVENT_EXPOSED:
          renderer_->InvalidateFrame();  // the window shows it all again
          rt.scene().MarkDirty();
          break;
        // Minimised or hidden is the background; the lifecycle ignores repeats
        // (a minimise may also hide, a restore from maximised is no return).
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: rt.Pause(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: rt.Pause(false); break;
        default: break;
      }
      break;
    default: break;
  }
}

void WindowFrontend::PumpEvents(engine::Runtime& rt) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, rt);
}

void WindowFrontend::WaitForEvents(double seconds) {
  // Waits without taking the event, so PumpEvents handles it in order.
  if (seconds == 0) return;
  int ms = seconds < 0 ? -1 : static_cast<int>(seconds * 1000 + 0.999);
  SDL_PumpEvents();
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
  SDL_WaitEventTimeout(nullptr, ms < 0 ? 24 * 3600 * 1000 : ms);
}

void WindowFrontend::Wake() {
  // Any event ends the wait; PumpEvents ignores this one.
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
}

void WindowFrontend::Present() { renderer_->Present(); }

}  // namespace nonogram::app

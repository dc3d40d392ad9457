/*
 * Draws without a display, through an SDL software renderer over a surface in memory. Create sets
 * up the events subsystem, surface and renderer in that order, and the destructor takes them down
 * in reverse. Resize keeps the renderer and switches only its render target, so target_ is null
 * while drawing goes to the first surface. SaveScreenshot reads the frame back and writes it as a
 * PNG.
 */
#include "engine/gfx/offscreen_target.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(Vec2i size, std::string* error) {
  if (size.x <= 0 || size.y <= 0) {
    SetError(error, "offscreen target needs a positive size");
    return nullptr;
  }
  std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
  // Events are all the software renderer needs; no video driver, so no display.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    SetError(error, std::string("cannot start SDL events: ") + SDL_GetError());
    return nullptr;
  }
  // Set only after SDL_InitSubSystem succeeds: the early returns below destroy `target`, and the
  // destructor must quit only what was started.
  target->events_started_ = true;
  target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
  if (!target->surface_) {
    SetError(error, std::string("cannot create offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target->surface_);
  if (!renderer) {
    SetError(error, std::string("cannot create software renderer: ") + SDL_GetError());
    return nullptr;
  }
  target->renderer_ = std::make_unique<SdlRenderer>(renderer, true);
  target->size_ = size;
  return target;
}

OffscreenTarget::~OffscreenTarget() {
  // Textures and the renderer go before the surface they draw into.
  if (target_ && renderer_) SDL_SetRenderTarget(renderer_->sdl(), nullptr);
  // Made by this renderer, so it must go while the renderer still exists.
  if (target_) SDL_DestroyTexture(target_);
  renderer_.reset();
  if (surface_) SDL_FreeSurface(surface_);
  if (events_started_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool OffscreenTarget::Resize(Vec2i size, std::string* error) {
  if (size.x <= 0 || size.y <= 0) {
    SetError(error, "offscreen target needs a positive size");
    return false;
  }
  if (size == size_) return true;
  SDL_Renderer* r = renderer_->sdl();
  // The renderer stays (its textures stay valid); only where it draws changes: the
  // first surface when the size is the original one, a target texture otherwise.
  SDL_Texture* next = nullptr;
  // Made at 100x50, a resize to 200x100 draws into a texture, and one back to 100x50 leaves `next`
  // null, which selects the surface again.
  if (size != Vec2i{surface_->w, surface_->h}) {
    next = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!next) {
      SetError(error, std::string("cannot resize offscreen target: ") + SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(next, SDL_BLENDMODE_NONE);
  }
  if (SDL_SetRenderTarget(r, next) != 0) {
    SetError(error, std::string("cannot resize offscreen target: ") + SDL_GetError());
    if (next) SDL_DestroyTexture(next);
    return false;
  }
  // The old texture is freed only once the renderer has left it, so a failure above keeps the
  // previous target and size in use.
  if (target_) SDL_DestroyTexture(target_);
  target_ = next;
  size_ = size;
  renderer_->ResetState();
  return true;
}

bool OffscreenTarget::SaveScreenshot(const std::string& path, std::string* error) {
  PixelBuffer pixels;
  if (!ReadPixels(&pixels)) {
    SetError(error, "cannot read the offscreen frame");
    return false;
  }
  return SavePng(path, pixels, error);
}

}  // namespace engine

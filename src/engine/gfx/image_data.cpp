#include "engine/gfx/image_data.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "engine/gfx/png_header.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Takes ownership of `loaded`; converts it to RGBA floats with the bottom row first.
bool FromSurface(SDL_Surface* loaded, const std::string& name, ImageData* out, std::string* error) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    SetError(error, "cannot convert image '" + name + "' to RGBA: " + SDL_GetError());
    return false;
  }
  ImageData img;
  img.width = rgba->w;
  img.height = rgba->h;
  img.name = name;
  img.pixels.resize(static_cast<size_t>(img.width) * img.height);
  SDL_LockSurface(rgba);
  const auto* base = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < img.height; ++y) {
    // Surfaces run top row first; the image wants the bottom row first.
    const uint8_t* row = base + static_cast<size_t>(img.height - 1 - y) * rgba->pitch;
    Color* dst = &img.pixels[static_cast<size_t>(y) * img.width];
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = row + 4 * x;
      dst[x] = {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  *out = std::move(img);
  return true;
}

// Decodes `size` bytes; `label` names them in messages, `name` becomes the image's name.
bool Decode(const void* data, size_t size, const std::string& label, const std::string& name, ImageData* out,
            std::string* error) {
  if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) {
    SetError(error, "cannot decode image '" + label + "': " + (size == 0 ? "no data" : "too large"));
    return false;
  }
  // Only PNG, whose declared size and chunks are checked before the decoder
  // allocates or reads anything: other formats SDL_image knows (XCF, TGA,
  // ...) would allocate whatever their header claims.
  std::string why;
  if (!CheckPng(data, size, nullptr, &why)) {
    SetError(error, "cannot decode image '" + label + "': " + why);
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  if (!loaded) {
    SetError(error, "cannot decode image '" + label + "': " + IMG_GetError());
    return false;
  }
  return FromSurface(loaded, name, out, error);
}

}  // namespace

bool LoadImageFile(const std::string& path, ImageData* out, std::string* error) {
  std::string bytes, why;
  bool missing = false;
  if (!ReadWholeFile(path, &bytes, &missing, &why)) {
    SetError(error, missing ? "image file not found: " + path : "not an image file: " + why);
    return false;
  }
  return Decode(bytes.data(), bytes.size(), path, std::filesystem::path(path).stem().string(), out, error);
}

bool LoadImageMemory(const void* data, size_t size, const std::string& name, ImageData* out,
                     std::string* error) {
  return Decode(data, size, name, name, out, error);
}

}  // namespace engine

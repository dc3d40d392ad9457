// Level images through SDL2 surfaces and SDL_image's PNG codec.
#include "content/images.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace nonogram::content {
namespace {

// SavePng and LoadImage copy whole rows with memcpy, so the order of the members r, g, b, a
// matters as much as the size.
static_assert(sizeof(Rgba) == 4, "pixels are copied straight into RGBA32 surfaces");

// The casts keep the low eight bits of each shift, so 0x3366CC becomes 0x33, 0x66, 0xCC; anything
// above the low 24 bits is dropped.
Rgba FromRgb(uint32_t rgb) {
  return Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

// Walks the picture row by row, left to right, which is the layout Image::At indexes. The callback
// alone decides the colour, so mask and colour image cannot differ in size or orientation.
Image Build(const ArtPicture& picture, Rgba (*pixel)(const PaletteEntry&)) {
  const int n = picture.Size();
  Image image{n, n, {}};
  image.pixels.reserve(static_cast<size_t>(n * n));
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) image.pixels.push_back(pixel(picture.EntryAt(x, y)));
  }
  return image;
}

// A name in the same folder, so the final rename never crosses file systems; the process id
// keeps two concurrent runs from sharing it.
std::filesystem::path TempNameFor(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += ".tmp" + std::to_string(static_cast<long>(::getpid()));
  return temp;
}

// Takes over the finished temporary file: it either ends up under `path` or is removed before the
// throw. On POSIX the rename replaces an existing file in one step, so a reader finds the old
// content or the new, not a half-written file.
void MoveIntoPlace(const std::filesystem::path& temp, const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw std::runtime_error(path.string() + ": cannot be replaced: " + ec.message());
  }
}

// Lets unique_ptr release a surface on every way out of a function, the throws included.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

Image MaskImage(const ArtPicture& picture) {
  return Build(picture, [](const PaletteEntry& e) {
    return e.filled ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
  });
}

Image ColorImage(const ArtPicture& picture) {
  return Build(picture, [](const PaletteEntry& e) { return FromRgb(e.rgb); });
}

void SavePng(const Image& image, const std::filesystem::path& path) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error(path.string() + ": cannot make a surface: " + SDL_GetError());
  auto* bytes = static_cast<uint8_t*>(surface->pixels);
  // Goes row by row because `pitch`, the distance in bytes between surface rows, may be larger
  // than width * 4.
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(bytes + static_cast<ptrdiff_t>(y) * surface->pitch,
                image.pixels.data() + static_cast<ptrdiff_t>(y) * image.width,
                static_cast<size_t>(image.width) * sizeof(Rgba));
  }
  const std::filesystem::path temp = TempNameFor(path);
  if (IMG_SavePNG(surface.get(), temp.string().c_str()) != 0) {
    // The error_code overload keeps a failed removal from throwing in place of the error that
    // matters here.
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    throw std::runtime_error(path.string() + ": cannot be written: " + IMG_GetError());
  }
  MoveIntoPlace(temp, path);
}

// A missing file, one that cannot be decoded and one that cannot be converted all give nullopt, so
// a caller cannot tell them apart.
std::optional<Image> LoadImage(const std::filesystem::path& path) {
  SurfacePtr loaded(IMG_Load(path.string().c_str()));
  if (!loaded) return std::nullopt;
  // A PNG may decode to a palette or to 24-bit pixels; after the conversion the row copy can count
  // on four bytes per pixel.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return std::nullopt;
  Image image{rgba->w, rgba->h, std::vector<Rgba>(static_cast<size_t>(rgba->w * rgba->h))};
  const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(image.pixels.data() + static_cast<ptrdiff_t>(y) * image.width,
                bytes + static_cast<ptrdiff_t>(y) * rgba->pitch, static_cast<size_t>(image.width) * sizeof(Rgba));
  }
  return image;
}

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path temp = TempNameFor(path);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so an error that only shows up then, such as a full disk, is
    // caught by the test below. A failed open leaves the stream in the failed state too and ends
    // in the same place.
    out.close();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      throw std::runtime_error(path.string() + ": cannot be written");
    }
  }
  MoveIntoPlace(temp, path);
}

}  // namespace nonogram::content

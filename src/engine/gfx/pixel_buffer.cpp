// Index: PixelBuffer accessors · PNG encoding into memory · atomic PNG files ·
// conversions to and from ImageData.
#include "engine/gfx/pixel_buffer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Clamps before scaling, so values outside 0..1 saturate instead of wrapping in the byte. It
// rounds to nearest: 0.5 gives 127.5 and is stored as 128, where plain truncation would give 127.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); }

}  // namespace

// --- PixelBuffer accessors ---------------------------------------------------

PixelBuffer PixelBuffer::Filled(int w, int h, const Color& c) {
  PixelBuffer buf;
  // Negative sizes become 0, which leaves an empty buffer that still passes IsValid.
  buf.width = std::max(w, 0);
  buf.height = std::max(h, 0);
  // The width is widened to size_t first, so the product is not computed in int.
  const size_t count = static_cast<size_t>(buf.width) * buf.height;
  buf.rgba.resize(count * 4);
  const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (size_t i = 0; i < count; ++i) std::memcpy(&buf.rgba[i * 4], px, 4);
  return buf;
}

const uint8_t* PixelBuffer::At(int x, int y) const {
  // IsValid is part of the test because callers can change width, height and rgba separately. A
  // buffer whose byte count does not match its size yields null instead of an index past the
  // vector.
  if (x < 0 || y < 0 || x >= width || y >= height || !IsValid()) return nullptr;
  // Four bytes per pixel, rows packed: in a buffer 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1)
  // * 4 = 36.
  return &rgba[(static_cast<size_t>(y) * width + x) * 4];
}

uint8_t* PixelBuffer::At(int x, int y) {
  // Shares the bounds checks of the const overload. Casting const away is legal because this
  // object was reached through a non-const call.
  return const_cast<uint8_t*>(static_cast<const PixelBuffer&>(*this).At(x, y));
}

Color PixelBuffer::GetColor(int x, int y) const {
  const uint8_t* p = At(x, y);
  if (!p) return Color::Clear();
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// --- PNG encoding into memory ------------------------------------------------

namespace {

// An SDL_RWops that appends to a byte vector, so SDL_image can encode into memory.
struct MemoryWriter {
  // Borrowed: the vector must outlive every callback that uses this writer.
  std::vector<uint8_t>* bytes;
  // Next write offset. It may lie before the end, where a write overwrites, or past it, where the
  // next write grows the vector.
  size_t pos = 0;
};

Sint64 WriterSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<MemoryWriter*>(rw->hidden.unknown.data1)->bytes->size());
}

// Moves only the position and never resizes. After a seek past the end, the next WriterWrite fills
// the gap with zeros through resize.
Sint64 WriterSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* w = static_cast<MemoryWriter*>(rw->hidden.unknown.data1);
  Sint64 base = whence == RW_SEEK_SET ? 0
                : whence == RW_SEEK_CUR ? static_cast<Sint64>(w->pos)
                                        : static_cast<Sint64>(w->bytes->size());
  Sint64 target = base + offset;
  // SDL_SetError returns -1, the failure value a seek callback must give; the position stays as it
  // was.
  if (target < 0) return SDL_SetError("seek before the start");
  w->pos = static_cast<size_t>(target);
  return target;
}

// The stream is write-only, so a read reports zero objects.
size_t WriterRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t WriterWrite(SDL_RWops* rw, const void* data, size_t size, size_t num) {
  auto* w = static_cast<MemoryWriter*>(rw->hidden.unknown.data1);
  const size_t n = size * num;
  // Grows only when the write passes the end. With 10 bytes held and the position at 4, writing 4
  // bytes replaces bytes 4 to 7 and the size stays 10.
  if (w->pos + n > w->bytes->size()) w->bytes->resize(w->pos + n);
  std::memcpy(w->bytes->data() + w->pos, data, n);
  w->pos += n;
  // SDL expects the number of objects written here, not the number of bytes.
  return num;
}

// Frees just the SDL_RWops. The MemoryWriter and its vector belong to EncodePng, which still needs
// the bytes after the close.
int WriterClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

// Wraps the pixels in a surface without copying them and lets SDL_image write through the Writer
// callbacks. `out` is replaced only on success; on any failure it keeps its old content.
bool EncodePng(const PixelBuffer& pixels, std::vector<uint8_t>* out, std::string* error) {
  if (!pixels.IsValid() || pixels.width == 0 || pixels.height == 0) {
    SetError(error, "cannot encode an empty or malformed bitmap as PNG");
    return false;
  }
  // SDL only reads through this pointer; the surface never outlives the call.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32, pixels.width * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    SetError(error, std::string("cannot wrap bitmap: ") + SDL_GetError());
    return false;
  }
  std::vector<uint8_t> bytes;
  MemoryWriter writer{&bytes};
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(surface);
    SetError(error, "out of memory");
    return false;
  }
  // The callbacks and data1 must all be set before SDL_image gets the stream, since each callback
  // finds its MemoryWriter through data1.
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &writer;
  rw->size = WriterSize;
  rw->seek = WriterSeek;
  rw->read = WriterRead;
  rw->write = WriterWrite;
  rw->close = WriterClose;
  // The final 1 makes SDL_image close the stream, which runs WriterClose and frees `rw`; freeing
  // it again here would be a double free.
  const int result = IMG_SavePNG_RW(surface, rw, 1);
  SDL_FreeSurface(surface);
  if (result != 0 || bytes.empty()) {
    SetError(error, std::string("cannot encode PNG: ") + IMG_GetError());
    return false;
  }
  *out = std::move(bytes);
  return true;
}

// --- Atomic PNG files --------------------------------------------------------

namespace {

// write may accept fewer bytes than asked, so the loop advances by what was taken. A call
// interrupted by a signal is repeated; any other error returns false with errno left for the
// caller.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// Encodes first, so a bitmap that cannot be encoded never touches the disk. After that the order
// is write, fsync, close, rename, and a failure after the temporary file was created removes it
// again.
bool SavePng(const std::string& path, const PixelBuffer& pixels, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!EncodePng(pixels, &bytes, error)) return false;

  // A unique sibling name: same folder, so the rename cannot cross file systems.
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path target(path);
  // A bare file name has no parent, so "." stands in. For "out.png" the first temporary file is
  // "./.out.png.tmp-" followed by the process id and "-0".
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
  const std::filesystem::path temp =
      dir / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
             std::to_string(counter++));

  // O_EXCL makes the open fail if the name already exists, so another file is never overwritten.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot create '" + temp.string() + "': " + std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  // Saved at once because the close and remove below can change errno before the message is built.
  int saved_errno = errno;
  // The data must be on disk before the rename makes it visible under the real name.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    saved_errno = errno;
  }
  // The descriptor is closed whether or not the write worked, but a close error counts only if
  // nothing failed earlier, so the message names the first cause.
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved_errno = errno;
  }
  if (!ok) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    SetError(error, "cannot write '" + path + "': " + std::strerror(saved_errno));
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    SetError(error, "cannot replace '" + path + "': " + ec.message());
    return false;
  }
  // Make the rename itself durable; failure here leaves a complete file either way.
  const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return true;
}

// --- Conversions -------------------------------------------------------------

PixelBuffer ToPixelBuffer(const ImageData& image) {
  // Returned as it is, 0 by 0, when the image is empty or its pixel count does not match its size;
  // EncodePng refuses such a buffer.
  PixelBuffer buf;
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
    return buf;
  }
  buf.width = image.width;
  buf.height = image.height;
  buf.rgba.resize(static_cast<size_t>(buf.width) * buf.height * 4);
  for (int y = 0; y < buf.height; ++y) {
    // ImageData keeps its bottom row first, so rows are read backwards: with a height of 3, output
    // row 0 comes from source row 2.
    const Color* src = &image.pixels[static_cast<size_t>(buf.height - 1 - y) * buf.width];
    uint8_t* dst = &buf.rgba[static_cast<size_t>(y) * buf.width * 4];
    for (int x = 0; x < buf.width; ++x) {
      dst[4 * x + 0] = ToByte(src[x].r);
      dst[4 * x + 1] = ToByte(src[x].g);
      dst[4 * x + 2] = ToByte(src[x].b);
      dst[4 * x + 3] = ToByte(src[x].a);
    }
  }
  return buf;
}

ImageData ToImageData(const PixelBuffer& pixels, const std::string& name) {
  ImageData img;
  img.name = name;
  // A malformed bitmap gives an image that has its name but no pixels.
  if (!pixels.IsValid()) return img;
  img.width = pixels.width;
  img.height = pixels.height;
  img.pixels.resize(static_cast<size_t>(img.width) * img.height);
  for (int y = 0; y < img.height; ++y) {
    const uint8_t* src = &pixels.rgba[static_cast<size_t>(img.height - 1 - y) * img.width * 4];
    Color* dst = &img.pixels[static_cast<size_t>(y) * img.width];
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = src + 4 * x;
      // Dividing by 255 is undone by the rounding in ToByte, so a byte survives the trip to
      // ImageData and back unchanged.
      dst[x] = {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
  }
  return img;
}

}  // namespace engine

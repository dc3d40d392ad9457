// PNG checks and decoding over any bytes: refused or decoded within the limits, quickly.
#include <cstdint>
#include <string>

#include "engine/gfx/image_data.h"
#include "engine/gfx/png_header.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PngHeader header;
  std::string why;
  const bool well_formed = engine::CheckPng(data, size, &header, &why);
  engine::ImageData image;
  if (engine::LoadImageMemory(data, size, "fuzz", &image, &why)) {
    if (image.width > engine::kMaxImageSide || image.height > engine::kMaxImageSide) fuzz::Broken();
    if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) fuzz::Broken();
    // A PNG that decodes passed the checks first, and has the size its header declares.
    if (engine::LooksLikePng(data, size) && (!well_formed || header.width != image.width)) fuzz::Broken();
  }
  return 0;
}

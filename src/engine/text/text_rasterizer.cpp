#include "engine/text/text_rasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float AlignFactor(HAlign h) { return h == HAlign::Left ? 0.f : (h == HAlign::Center ? 0.5f : 1.f); }
float AlignFactor(VAlign v) { return v == VAlign::Top ? 0.f : (v == VAlign::Middle ? 0.5f : 1.f); }

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); }

// Composites a glyph coverage surface at (left, top) in `color`, "over" what is already
// there: runs only meet where glyphs overhang, and there both must stay visible.
// Most pixels land on transparent ones and take the colour as it is.
void Blend(const SDL_Surface* surface, int left, int top, const Color& color, PixelBuffer* out) {
  const SDL_PixelFormat* format = surface->format;
  if (format->BytesPerPixel != 4 || format->Amask == 0) return;
  const uint8_t rgb[3] = {ToByte(color.r), ToByte(color.g), ToByte(color.b)};
  const uint32_t alpha = ToByte(color.a);
  const int x_begin = std::max(0, -left), x_end = std::min(surface->w, out->width - left);
  const int y_begin = std::max(0, -top), y_end = std::min(surface->h, out->height - top);
  for (int y = y_begin; y < y_end; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                         static_cast<ptrdiff_t>(y) * surface->pitch);
    uint8_t* dst = &out->rgba[(static_cast<size_t>(top + y) * out->width + left + x_begin) * 4];
    for (int x = x_begin; x < x_end; ++x, dst += 4) {
      const uint32_t coverage = (row[x] & format->Amask) >> format->Ashift;
      if (coverage == 0) continue;
      const uint32_t src_a = (coverage * alpha + 127) / 255;
      if (dst[3] == 0) {
        dst[0] = rgb[0];
        dst[1] = rgb[1];
        dst[2] = rgb[2];
        dst[3] = static_cast<uint8_t>(src_a);
        continue;
      }
      // Straight-alpha "over": out_a = sa + da (1 - sa); out_c = (c sa + d da (1 - sa)) / out_a.
      const uint32_t keep = dst[3] * (255 - src_a);  // scaled by 255²
      const uint32_t out_a = src_a * 255 + keep;     // scaled by 255²
      if (out_a == 0) continue;
      for (int c = 0; c < 3; ++c) {
        dst[c] = static_cast<uint8_t>((rgb[c] * src_a * 255 + dst[c] * keep + out_a / 2) / out_a);
      }
      dst[3] = static_cast<uint8_t>((out_a + 127) / 255);
    }
  }
}

}  // namespace

PixelBuffer RasterizeText(FontLibrary& fonts, const TextLayout& layout, Vec2i box_px, HAlign h, VAlign v) {
  PixelBuffer out;
  out.width = box_px.x > 0 ? box_px.x : static_cast<int>(std::ceil(layout.size.x));
  out.height = box_px.y > 0 ? box_px.y : static_cast<int>(std::ceil(layout.size.y));
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  if (out.width == 0 || out.height == 0) return out;

  // Whole-pixel offsets keep glyph edges as sharp as FreeType drew them.
  const float block_top = std::floor((out.height - layout.size.y) * AlignFactor(v) + 0.5f);
  for (const LayoutLine& line : layout.lines) {
    const float line_left = std::floor((out.width - line.width) * AlignFactor(h) + 0.5f);
    for (const PlacedRun& run : line.runs) {
      TTF_Font* font = fonts.Get(run.face, run.size_px, run.bold);
      if (!font || run.text.empty()) continue;
      // Coverage is taken from alpha alone and the colour applied here, so the
      // run's own alpha and colour never pass through SDL_ttf's rounding.
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!surface) continue;
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      Blend(surface, static_cast<int>(line_left + run.x), static_cast<int>(block_top + run.top), run.color, &out);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
      SDL_FreeSurface(surface);
    }
  }
  return out;
}

}  // namespace engine

#include "engine/text/text_rasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>

namespace engine {

namespace {

float AlignFactor(HAlign h) { return h == HAlign::Left ? 0.f : (h == HAlign::Center ? 0.5f : 1.f); }
float AlignFactor(VAlign v) { return v == VAlign::Top ? 0.f : (v == VAlign::Middle ? 0.5f : 1.f); }

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); }

// Composites a glyph coverage surface at (left, top) in `color`, "over" what is already
// there: runs only touch where glyphs overhang, and there both must stay visible.
void Blend(const SDL_Surface* surface, int left, int top, const Color& color, PixelBuffer* out) {
  const SDL_PixelFormat* format = surface->format;
  if (format->BytesPerPixel != 4 || format->Amask == 0) return;
  const float r = Clamp01(color.r), g = Clamp01(color.g), b = Clamp01(color.b), a = Clamp01(color.a);
  for (int y = 0; y < surface->h; ++y) {
    const int dy = top + y;
    if (dy < 0 || dy >= out->height) continue;
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                         static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const int dx = left + x;
      if (dx < 0 || dx >= out->width) continue;
      const uint32_t coverage = (row[x] & format->Amask) >> format->Ashift;
      if (coverage == 0) continue;
      uint8_t* dst = &out->rgba[(static_cast<size_t>(dy) * out->width + dx) * 4];
      const float src_a = a * static_cast<float>(coverage) / 255.f;
      const float dst_a = dst[3] / 255.f;
      const float out_a = src_a + dst_a * (1.f - src_a);
      if (out_a <= 0.f) continue;
      const float keep = dst_a * (1.f - src_a);
      dst[0] = ToByte((r * src_a + dst[0] / 255.f * keep) / out_a);
      dst[1] = ToByte((g * src_a + dst[1] / 255.f * keep) / out_a);
      dst[2] = ToByte((b * src_a + dst[2] / 255.f * keep) / out_a);
      dst[3] = ToByte(out_a);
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

// Draws a laid-out text into an RGBA pixel buffer that a label uploads as a texture.
#pragma once

#include "engine/base/math.h"
#include "engine/gfx/pixel_buffer.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"

namespace engine {

// Renders every run in its colour (straight alpha) into a buffer of `box_px`, lines
// aligned by `h` and the block by `v`. A box of 0 × 0 (or a zero side) takes the text's
// own size on that side. Glyph parts that overhang their advance are kept inside the
// buffer when the box leaves room for them; what lies outside a given box is cut off.
PixelBuffer RasterizeText(FontLibrary& fonts, const TextLayout& layout, Vec2i box_px, HAlign h,
                          VAlign v);

}  // namespace engine

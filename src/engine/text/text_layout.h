// Lays out a label's text in pixels: rich runs split by script so each gets a
// font that has its glyphs, word wrapping, measuring (preferred size) and
// best-fit sizing. Positions are in pixels, y down from the top of the text.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/text/font_library.h"

namespace engine {

// Horizontal placement of each line inside the box.
enum class HAlign { Left, Center, Right };
// Vertical placement of the block of lines inside the box.
enum class VAlign { Top, Middle, Bottom };

// How a label draws its text.
struct TextStyle {
  float size_px = 16;           // font size in pixels (rounded to whole pixels)
  Color color = Color::Black(); // colour of text outside colour tags
  bool bold = false;
  bool rich = true;             // interpret <color>/<b> tags; off: the text is literal
  HAlign h_align = HAlign::Left;  // what the label passes to RasterizeText
  VAlign v_align = VAlign::Top;
  bool wrap = false;            // break lines that are wider than the width given to the layout
  float line_spacing = 1.0f;    // multiple of the font's line skip between baselines
  std::string lang_hint;        // language of the text ("ja" picks Japanese glyph forms)
};

// A piece of a line drawn with one font in one colour.
struct PlacedRun {
  std::string text;
  FontFace face = FontFace::Latin;
  int size_px = 0;
  bool bold = false;
  Color color;             // colour it is drawn in
  bool has_color = false;  // inside a colour tag: `color` is the tag's, not the label's
  Color tag_color;         // the tag's own colour when has_color
  float x = 0;       // left edge, from the start of its line
  float width = 0;   // drawn width, overhanging glyph parts included
  float top = 0;     // top of the run's image, from the top of the text
  float height = 0;  // height of the run's image
};

// One line of laid-out text.
struct LayoutLine {
  std::vector<PlacedRun> runs;
  float width = 0;     // sum of its runs' widths
  float top = 0;       // top of the line's box, from the top of the text
  float baseline = 0;  // baseline, from the top of the text
};

// A text laid out at one size, ready to measure or to rasterise.
struct TextLayout {
  std::vector<LayoutLine> lines;
  Vec2 size;              // widest line × height of all lines
  int size_px = 0;        // the whole-pixel font size used
  float line_height = 0;  // distance between baselines
  float ascent = 0;       // baseline of the first line from the top
};

// Lays out `text` with `style`; lines are wrapped at `max_width_px` when style.wrap is on.
TextLayout LayoutText(FontLibrary& fonts, const std::string& text, const TextStyle& style,
                      float max_width_px = std::numeric_limits<float>::infinity());

// Gives the runs outside colour tags a new colour, and caps the tagged runs' alpha at
// its alpha, as a layout does when made: a label's colour tween or fade then needs no
// new layout. Tagged text keeps its own colour but fades with the label.
void SetBaseColor(TextLayout& layout, const Color& color);

// Preferred size of the text in pixels: its widest line and its height (wrapped at
// `max_width_px` when style.wrap is on).
Vec2 MeasureText(FontLibrary& fonts, const std::string& text, const TextStyle& style,
                 float max_width_px = std::numeric_limits<float>::infinity());

// The largest whole-pixel size in [min_px, max_px] at which the text (wrapped at the
// box's width when style.wrap is on) fits in `box_px`; min_px when none fits.
float FitTextSize(FontLibrary& fonts, const std::string& text, const TextStyle& style, Vec2 box_px,
                  float min_px, float max_px);

}  // namespace engine

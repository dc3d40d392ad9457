// A text label: rich text (<color=#RRGGBBAA>, <b>, line breaks) laid out in
// its rectangle with alignment, wrapping, line spacing and best fit (the
// largest size between a minimum and a maximum that fits the rectangle).
// It measures and rasterises at the size it is shown on screen (font size ×
// canvas scale × the object's scale) and keeps the texture until the text,
// the size or the style changes. Fonts come from its canvas's UI context.
#pragma once

#include <memory>
#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

class FontLibrary;
class Renderer;
class Texture;

class Label : public Cloneable<Label, Graphic> {
 public:
  // An empty label, or one showing `text`.
  Label() = default;
  explicit Label(std::string text) : text_(std::move(text)) {}
  // Copies the settings; the copy makes its own texture.
  Label(const Label& other);

  // The text with its markup.
  const std::string& text() const { return text_; }
  void SetText(std::string text);

  // Font size in layout units (the largest size when best fit is on).
  float font_size() const { return font_size_; }
  void set_font_size(float size);
  // The whole text in bold (<b> adds bold to parts).
  bool bold() const { return bold_; }
  void set_bold(bool on);
  // Interpret <color> and <b> tags (on by default).
  bool rich_text() const { return rich_; }
  void set_rich_text(bool on);
  // Where the lines sit in the rectangle; text wider or taller than it overflows around that edge.
  HAlign h_align() const { return h_align_; }
  VAlign v_align() const { return v_align_; }
  void set_alignment(HAlign h, VAlign v);
  // Break lines at the rectangle's width.
  bool wrap() const { return wrap_; }
  void set_wrap(bool on);
  // Multiple of the font's line height between lines.
  float line_spacing() const { return line_spacing_; }
  void set_line_spacing(float spacing);
  // Language of the text, for glyph forms of CJK texts ("ja").
  const std::string& language() const { return lang_; }
  void set_language(std::string lang);

  // --- Best fit: the size is the largest in [min, max] at which the text fits.
  // Best fit on: font_size() is ignored for drawing.
  bool best_fit() const { return best_fit_; }
  void set_best_fit(bool on);
  // The range best fit chooses from, in layout units.
  float best_fit_min() const { return best_fit_min_; }
  float best_fit_max() const { return best_fit_max_; }
  void set_best_fit_range(float min_size, float max_size);
  void set_best_fit_max(float max_size) { set_best_fit_range(best_fit_min_, max_size); }

  // --- Measures, in layout units.
  // Width of the text unwrapped at font_size().
  float preferred_width() const;
  // Height of the text at font_size(), wrapped at the rectangle's width when wrap is on.
  float preferred_height() const;
  // The font size used for drawing (best fit applied), in layout units.
  float resolved_font_size() const;

  // Draws the cached texture, rebuilding it first when the look changed.
  void Draw(const GraphicDrawArgs& args) override;
  // A new size may change wrapping and best fit.
  void OnRectTransformDimensionsChange() override { SetDirty(); }

  // Times the texture was rasterised (tests check the cache).
  int raster_count() const { return raster_count_; }

 private:
  FontLibrary* fonts() const;
  float PixelScale() const;
  TextStyle StyleAt(float size_px) const;
  float ResolvedPixelSize(FontLibrary& fonts, float pixel_scale) const;
  void Changed();

  std::string text_;
  float font_size_ = 24;
  bool bold_ = false;
  bool rich_ = true;
  HAlign h_align_ = HAlign::Left;
  VAlign v_align_ = VAlign::Top;
  bool wrap_ = false;
  float line_spacing_ = 1;
  std::string lang_;
  bool best_fit_ = false;
  float best_fit_min_ = 10;
  float best_fit_max_ = 40;

  // Texture cache: rebuilt when the key differs.
  struct CacheKey {
    std::string text;
    float size_px = 0;
    Vec2i box{0, 0};
    Color color;
    bool bold = false, rich = true, wrap = false;
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Top;
    float line_spacing = 1;
    std::string lang;
    bool operator==(const CacheKey&) const = default;
  };
  CacheKey cache_key_;
  // Best-fit cache: the search lays the text out several times, so its
  // answer is kept for the text, box and style it was found for.
  struct FitKey {
    CacheKey style;
    float min_px = 0, max_px = 0;
    bool operator==(const FitKey&) const = default;
  };
  mutable FitKey fit_key_;
  mutable float fit_px_ = -1;
  std::shared_ptr<Texture> texture_;
  const Renderer* renderer_ = nullptr;  // the renderer that owns texture_
  Vec2i texture_size_{0, 0};
  int raster_count_ = 0;
};

}  // namespace engine

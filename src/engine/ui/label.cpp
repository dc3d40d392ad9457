// Sections: settings · measuring and best fit · drawing and the texture cache.
#include "engine/ui/label.h"

#include <cmath>

#include "engine/gfx/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_context.h"

namespace engine {

// A copy draws through its own renderer upload: the texture is not shared.
Label::Label(const Label& other)
    : Cloneable<Label, Graphic>(other),
      text_(other.text_),
      font_size_(other.font_size_),
      bold_(other.bold_),
      rich_(other.rich_),
      h_align_(other.h_align_),
      v_align_(other.v_align_),
      wrap_(other.wrap_),
      line_spacing_(other.line_spacing_),
      lang_(other.lang_),
      best_fit_(other.best_fit_),
      best_fit_min_(other.best_fit_min_),
      best_fit_max_(other.best_fit_max_) {}

// --- Settings.

void Label::Changed() { SetDirty(); }

// Setters only ask for a redraw; the texture is rebuilt because Draw finds a different key. A new
// setting that affects the look therefore has to go into CacheKey, StyleAt and the copy
// constructor as well.
void Label::SetText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  Changed();
}

void Label::set_font_size(float size) {
  if (font_size_ == size) return;
  font_size_ = size;
  Changed();
}

void Label::set_bold(bool on) {
  if (bold_ == on) return;
  bold_ = on;
  Changed();
}

void Label::set_rich_text(bool on) {
  if (rich_ == on) return;
  rich_ = on;
  Changed();
}

void Label::set_alignment(HAlign h, VAlign v) {
  if (h_align_ == h && v_align_ == v) return;
  h_align_ = h;
  v_align_ = v;
  Changed();
}

void Label::set_wrap(bool on) {
  if (wrap_ == on) return;
  wrap_ = on;
  Changed();
}

void Label::set_line_spacing(float spacing) {
  if (line_spacing_ == spacing) return;
  line_spacing_ = spacing;
  Changed();
}

void Label::set_language(std::string lang) {
  if (lang_ == lang) return;
  lang_ = std::move(lang);
  Changed();
}

void Label::set_best_fit(bool on) {
  if (best_fit_ == on) return;
  best_fit_ = on;
  Changed();
}

void Label::set_best_fit_range(float min_size, float max_size) {
  if (best_fit_min_ == min_size && best_fit_max_ == max_size) return;
  best_fit_min_ = min_size;
  best_fit_max_ = max_size;
  Changed();
}

// --- Measuring and best fit.

FontLibrary* Label::fonts() const {
  // Null while the label has no canvas or the canvas has no context, so callers must check it
  // before measuring.
  Canvas* c = canvas();
  UiContext* ctx = c ? c->context() : nullptr;
  return ctx ? ctx->fonts : nullptr;
}

float Label::PixelScale() const {
  Affine t = object().rect().LocalToScreen();
  // The square root of the area scale: 2 by 2 gives 2, and 2 by 0.5 gives 1. Rotation does not
  // change it, and the absolute value covers mirrored objects.
  float s = std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
  // Callers divide by this, so an object scaled to nothing counts as 1.
  return s > 0 ? s : 1;
}

TextStyle Label::StyleAt(float size_px) const {
  TextStyle st;
  st.size_px = size_px;
  st.color = color();
  st.bold = bold_;
  st.rich = rich_;
  st.h_align = h_align_;
  st.v_align = v_align_;
  st.wrap = wrap_;
  st.line_spacing = line_spacing_;
  st.lang_hint = lang_;
  return st;
}

float Label::ResolvedPixelSize(FontLibrary& fonts, float pixel_scale) const {
  // Fixed sizes are rounded to whole pixels, at least 1: size 24 at scale 1.3 is 31.2, drawn at
  // 31.
  if (!best_fit_) return std::max(1.f, std::round(font_size_ * pixel_scale));
  Vec2 box = object().rect().size() * pixel_scale;
  // The search runs in screen pixels: a range of 10 to 40 at scale 1.5 becomes 15 to 60. An upper
  // end below the lower one is raised to it, so the range is never reversed.
  float lo = std::max(1.f, best_fit_min_ * pixel_scale), hi = std::max(lo, best_fit_max_ * pixel_scale);
  // The colour does not change the fit; everything else that shapes the text does.
  FitKey key{{text_, 0, {static_cast<int>(std::lround(box.x * 16)), static_cast<int>(std::lround(box.y * 16))},
              Color::Clear(), bold_, rich_, wrap_, h_align_, v_align_, line_spacing_, lang_},
             lo, hi};
  // A negative size means nothing has been searched yet. The key holds the box in sixteenths of a
  // pixel, so widths 100.01 and 100.02 both give 1600 and share one answer instead of repeating
  // the search.
  if (fit_px_ < 0 || !(key == fit_key_)) {
    fit_px_ = FitTextSize(fonts, text_, StyleAt(hi), box, lo, hi);
    fit_key_ = std::move(key);
  }
  return fit_px_;
}

float Label::preferred_width() const {
  FontLibrary* f = fonts();
  if (!f || text_.empty()) return 0;
  float s = PixelScale();
  // Measured at the rounded pixel size that drawing uses without best fit, then divided back to
  // layout units, so the result matches the drawn text.
  return MeasureText(*f, text_, StyleAt(std::max(1.f, std::round(font_size_ * s)))).x / s;
}

float Label::preferred_height() const {
  FontLibrary* f = fonts();
  if (!f || text_.empty()) return 0;
  float s = PixelScale();
  // An infinite width means that lines are not wrapped.
  float width = wrap_ ? object().rect().size().x * s : std::numeric_limits<float>::infinity();
  return MeasureText(*f, text_, StyleAt(std::max(1.f, std::round(font_size_ * s))), width).y / s;
}

float Label::resolved_font_size() const {
  FontLibrary* f = fonts();
  // Without fonts nothing can be searched, so the setting itself is the answer, or the top of the
  // range under best fit.
  if (!f) return best_fit_ ? best_fit_max_ : font_size_;
  float s = PixelScale();
  // Pixel rounding shows in the result: 24 at scale 1.3 is drawn at 31 pixels and comes back as
  // about 23.85.
  return ResolvedPixelSize(*f, s) / s;
}

// --- Drawing and the texture cache.

namespace {
// Where a texture of `tex` pixels goes in the rectangle `r` (both in local
// units): text larger than its rectangle overflows around the alignment
// edge instead of being cut off.
Rect PlaceText(const Rect& r, Vec2 tex, HAlign h, VAlign v) {
  // A 140-wide text in a 100-wide rectangle keeps its 140: left-aligned it starts at the left
  // edge, right-aligned 40 before it, centred 20 before it. Local y points up, so top alignment
  // subtracts the height from the upper edge.
  float w = std::max(r.w, tex.x), ht = std::max(r.h, tex.y);
  float x = h == HAlign::Left ? r.x : h == HAlign::Right ? r.x + r.w - w : r.x + (r.w - w) * 0.5f;
  float y = v == VAlign::Top ? r.y + r.h - ht : v == VAlign::Bottom ? r.y : r.y + (r.h - ht) * 0.5f;
  return {x, y, w, ht};
}
}  // namespace

void Label::Draw(const GraphicDrawArgs& args) {
  FontLibrary* f = args.context && args.context->fonts ? args.context->fonts : fonts();
  if (!f || text_.empty()) return;
  float s = args.pixel_scale > 0 ? args.pixel_scale : 1;
  // The small subtraction keeps float noise from adding a pixel: 100.005 stays 100, while 100.2
  // still becomes 101.
  Vec2i box{static_cast<int>(std::ceil(args.rect.w * s - 0.01f)), static_cast<int>(std::ceil(args.rect.h * s - 0.01f))};
  box = {std::max(box.x, 0), std::max(box.y, 0)};
  float size_px = ResolvedPixelSize(*f, s);

  CacheKey key{text_, size_px, box, color(), bold_, rich_, wrap_, h_align_, v_align_, line_spacing_, lang_};
  // Tint and group alpha are not in the key, so fades reuse the texture. A different renderer
  // forces a rebuild, since a texture belongs to the one that created it.
  if (!texture_ || key != cache_key_ || renderer_ != &args.renderer) {
    TextStyle style = StyleAt(size_px);
    float wrap_width = wrap_ && box.x > 0 ? static_cast<float>(box.x) : std::numeric_limits<float>::infinity();
    TextLayout layout = LayoutText(*f, text_, style, wrap_width);
    // The raster covers the box, so alignment has room to act, and grows with the layout where the
    // text is larger.
    Vec2i raster{std::max(box.x, static_cast<int>(std::ceil(layout.size.x))),
                 std::max(box.y, static_cast<int>(std::ceil(layout.size.y)))};
    PixelBuffer pixels = RasterizeText(*f, layout, raster, h_align_, v_align_);
    // An empty raster leaves no texture, and the check after this block then skips drawing.
    texture_.reset();
    if (pixels.width > 0 && pixels.height > 0) texture_ = args.renderer.CreateTexture(pixels, true);
    texture_size_ = {pixels.width, pixels.height};
    cache_key_ = std::move(key);
    renderer_ = &args.renderer;
    ++raster_count_;
  }
  if (!texture_) return;
  // Texture pixels go back to local units here: 300 pixels at scale 1.5 cover 200 units.
  Rect quad = PlaceText(args.rect, Vec2(texture_size_.x / s, texture_size_.y / s), h_align_, v_align_);
  // The label's own colour went into the raster through its style, so only the tint applies here;
  // DrawColor would count the colour twice.
  Color t = tint();
  t.a *= args.alpha;
  args.renderer.DrawTexture(*texture_, args.to_screen, quad, t);
}

}  // namespace engine

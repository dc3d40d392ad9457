// Index: textures and their lifetime · frame, clip and read-back · shapes
// (rectangle fast path, meshes) · textured quads · cached pictures.
#include "engine/gfx/sdl_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/gfx/geometry.h"
#include "engine/gfx/shape_cache.h"
#include "engine/gfx/tessellator.h"

namespace engine {

using geometry::Cross;
using geometry::ToByte;

class SdlTexture;

// Textures still alive, so the renderer can free their SDL side before it goes.
struct SdlTextureRegistry {
  std::unordered_set<SdlTexture*> live;
};

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

// --- Textures and their lifetime ---------------------------------------------

class SdlTexture : public Texture {
 public:
  SdlTexture(SDL_Texture* tex, Vec2i size, bool smooth, std::shared_ptr<SdlTextureRegistry> registry)
      : tex_(tex), size_(size), smooth_(smooth), registry_(std::move(registry)) {
    static uint64_t next_serial = 0;
    serial_ = ++next_serial;
    registry_->live.insert(this);
  }
  ~SdlTexture() override {
    Release();
    registry_->live.erase(this);
  }
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  Vec2i size() const override { return size_; }
  SDL_Texture* sdl() const { return tex_; }
  const SdlTextureRegistry* registry() const { return registry_.get(); }
  // Names this texture's content: a new texture or new texels give a new name,
  // even at the address of one freed before.
  uint64_t content_id() const { return serial_ << 24 | (version_ & 0xFFFFFF); }
  void Touch() { ++version_; }
  void SetSmooth(bool smooth) {
    if (smooth == smooth_ || !tex_) return;
    smooth_ = smooth;
    SDL_SetTextureScaleMode(tex_, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  // Frees the SDL texture; the object stays as an empty shell.
  void Release() {
    if (tex_) SDL_DestroyTexture(tex_);
    tex_ = nullptr;
  }

 private:
  SDL_Texture* tex_;
  Vec2i size_;
  bool smooth_;
  std::shared_ptr<SdlTextureRegistry> registry_;
  uint64_t serial_ = 0;
  uint64_t version_ = 0;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool owned)
    : renderer_(renderer),
      owned_(owned),
      tess_(std::make_unique<Tessellator>()),
      registry_(std::make_shared<SdlTextureRegistry>()) {
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) driver_ = info.name;
  software_ = driver_ == "software";
  // The software renderer truncates vertex positions; the tessellator rounds them first.
  tess_->Configure(1.f, software_);
  set_shape_cache(software_);
  if (software_) window_ = SDL_RenderGetWindow(renderer_);
  frame_size_ = output_size();
}

bool SdlRenderer::set_damage_tracking(bool on) {
  if (recording_) Resolve();
  if (on && !software_) return false;  // other drivers do not keep the last frame's pixels
  tracking_ = on;
  need_full_ = true;
  shown_.clear();
  return true;
}

void SdlRenderer::set_shape_cache(bool on) {
  if (on && !shape_cache_) shape_cache_ = std::make_unique<ShapeCache>();
  if (!on) shape_cache_.reset();
}

size_t SdlRenderer::cached_shapes() const { return shape_cache_ ? shape_cache_->size() : 0; }

SdlRenderer::~SdlRenderer() {
  frame_.clear();
  shown_.clear();
  shape_cache_.reset();
  images_.clear();
  for (SdlTexture* tex : registry_->live) tex->Release();
  if (owned_ && renderer_) SDL_DestroyRenderer(renderer_);
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(const PixelBuffer& pixels, bool smooth) {
  if (!renderer_ || !pixels.IsValid() || pixels.width == 0 || pixels.height == 0) return nullptr;
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       pixels.width, pixels.height);
  if (!tex) {
    LogError(std::string("cannot create texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(tex, nullptr, pixels.rgba.data(), pixels.width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return std::make_shared<SdlTexture>(tex, Vec2i{pixels.width, pixels.height}, smooth, registry_);
}

bool SdlRenderer::UpdateTexture(Texture& tex, const PixelBuffer& pixels) {
  auto* sdl_tex = dynamic_cast<SdlTexture*>(&tex);
  if (!sdl_tex || !sdl_tex->sdl() || sdl_tex->registry() != registry_.get()) return false;
  if (!pixels.IsValid() || tex.size() != Vec2i{pixels.width, pixels.height}) return false;
  sdl_tex->Touch();
  return SDL_UpdateTexture(sdl_tex->sdl(), nullptr, pixels.rgba.data(), pixels.width * 4) == 0;
}

// --- Frame, clip and read-back -----------------------------------------------

Vec2i SdlRenderer::output_size() const {
  Vec2i size;
  if (!renderer_) return size;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
    SDL_QueryTexture(target, nullptr, nullptr, &size.x, &size.y);
  } else {
    SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  }
  return size;
}

void SdlRenderer::BeginFrame(Color clear) {
  stats_ = {};
  clips_.clear();
  frame_size_ = output_size();
  if (tracking_) {
    // Nothing is drawn until the frame ends; a frame begun before and never ended
    // left the output as it was, which the next comparison would not know.
    if (recording_) need_full_ = true;
    recording_ = true;
    clip_empty_ = false;
    clear_ = clear;
    frame_.clear();
    return;
  }
  ApplyClip();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(renderer_);
}

void SdlRenderer::ResetState() {
  frame_size_ = output_size();
  need_full_ = true;  // a new target holds none of the last frame
  if (!recording_) ApplyClip();
}

void SdlRenderer::PushClip(const Rect& screen_rect) {
  clips_.push_back(clips_.empty() ? screen_rect : Intersect(clips_.back(), screen_rect));
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

bool SdlRenderer::ClipPixels(PixelRect* out) const {
  if (clips_.empty()) return false;
  const Rect& r = clips_.back();
  out->x0 = std::max(0, static_cast<int>(std::lround(r.x)));
  out->y0 = std::max(0, static_cast<int>(std::lround(r.y)));
  out->x1 = std::min(frame_size_.x, static_cast<int>(std::lround(r.x + r.w)));
  out->y1 = std::min(frame_size_.y, static_cast<int>(std::lround(r.y + r.h)));
  return true;
}

void SdlRenderer::ApplyClip() {
  clip_empty_ = false;
  PixelRect px;
  if (!ClipPixels(&px)) {
    if (!recording_) SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // SDL treats an empty clip rectangle as "no clipping"; skip drawing instead.
  if (px.empty()) {
    clip_empty_ = true;
    return;
  }
  if (recording_) return;  // recorded calls take their clip with them
  const SDL_Rect rect{px.x0, px.y0, px.x1 - px.x0, px.y1 - px.y0};
  SDL_RenderSetClipRect(renderer_, &rect);
}

bool SdlRenderer::Culled(const Affine& to_screen, const Rect& local) const {
  if (clip_empty_) return true;
  const Vec2 corners[4] = {to_screen.Apply({local.x, local.y}),
                           to_screen.Apply({local.x + local.w, local.y}),
                           to_screen.Apply({local.x, local.y + local.h}),
                           to_screen.Apply({local.x + local.w, local.y + local.h})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  Rect visible{0, 0, static_cast<float>(frame_size_.x), static_cast<float>(frame_size_.y)};
  if (!clips_.empty()) visible = Intersect(visible, clips_.back());
  constexpr float kMargin = 2;  // the alpha fringe reaches past the rectangle
  return x1 < visible.x - kMargin || y1 < visible.y - kMargin || x0 > visible.x + visible.w + kMargin ||
         y0 > visible.y + visible.h + kMargin;
}

bool SdlRenderer::ReadPixels(PixelBuffer* out) {
  if (recording_) Resolve();
  const Vec2i size = output_size();
  if (!renderer_ || size.x <= 0 || size.y <= 0) return false;
  out->width = size.x;
  out->height = size.y;
  out->rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->rgba.data(), size.x * 4) != 0) {
    LogError(std::string("cannot read pixels: ") + SDL_GetError());
    return false;
  }
  return true;
}

void SdlRenderer::Present() {
  if (recording_) Resolve();
  if (tracking_ && window_ && !SDL_GetRenderTarget(renderer_)) {
    // The software renderer draws into the window's surface; show only what changed.
    SDL_RenderFlush(renderer_);
    if (stats_.full_redraw) {
      SDL_UpdateWindowSurface(window_);
    } else if (!damage_.empty()) {
      std::vector<SDL_Rect> rects;
      for (const PixelRect& r : damage_) rects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
      SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }
    return;
  }
  SDL_RenderPresent(renderer_);
}

// --- Damage tracking -----------------------------------------------------------

namespace {

// Every pixel a call laid out in `local` may touch: its corners' bounds and a margin
// for the alpha fringe, whole-pixel snapping and the shape cache's copy margin.
PixelRect CallBounds(const Affine& xf, const Rect& l, Vec2i frame) {
  const Vec2 c[4] = {xf.Apply({l.x, l.y}), xf.Apply({l.x + l.w, l.y}), xf.Apply({l.x, l.y + l.h}),
                     xf.Apply({l.x + l.w, l.y + l.h})};
  float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  constexpr float kMargin = 4;
  auto clamp = [](float v, int hi) { return std::clamp(v, -16.f, static_cast<float>(hi + 16)); };
  const PixelRect r{static_cast<int>(std::floor(clamp(x0 - kMargin, frame.x))),
                    static_cast<int>(std::floor(clamp(y0 - kMargin, frame.y))),
                    static_cast<int>(std::ceil(clamp(x1 + kMargin, frame.x))),
                    static_cast<int>(std::ceil(clamp(y1 + kMargin, frame.y)))};
  return r.Intersect({0, 0, frame.x, frame.y});
}

}  // namespace

void SdlRenderer::Record(DrawCommand&& c, const Affine& to_screen, const Rect& local) {
  c.bounds = CallBounds(to_screen, local, frame_size_);
  PixelRect clip_px;
  if (ClipPixels(&clip_px)) {
    c.clipped = true;
    c.clip = clips_.back();
    c.bounds = c.bounds.Intersect(clip_px);
  }
  if (c.bounds.empty()) return;
  c.Seal();
  frame_.push_back(std::move(c));
}

void SdlRenderer::Resolve() {
  recording_ = false;
  const PixelRect screen{0, 0, frame_size_.x, frame_size_.y};
  bool full = need_full_ || frame_size_ != shown_size_ || !(clear_ == shown_clear_);
  damage_.clear();
  if (!full) {
    damage_ = FindDamage(shown_, frame_, screen);
    long long area = 0;
    for (const PixelRect& r : damage_) area += r.area();
    // Most of the screen changed: one pass over the calls beats several clipped ones.
    full = area * 10 > screen.area() * 6;
  }
  const int saved_stats_commands = static_cast<int>(frame_.size());
  if (full) {
    damage_ = {screen};
    clips_.clear();
    ApplyClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear_.r), ToByte(clear_.g), ToByte(clear_.b), ToByte(clear_.a));
    SDL_RenderClear(renderer_);
    for (const DrawCommand& c : frame_) Execute(c, nullptr);
  } else {
    for (const PixelRect& r : damage_) {
      clips_.assign(1, Rect{static_cast<float>(r.x0), static_cast<float>(r.y0), static_cast<float>(r.x1 - r.x0),
                            static_cast<float>(r.y1 - r.y0)});
      ApplyClip();
      const SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, ToByte(clear_.r), ToByte(clear_.g), ToByte(clear_.b),
                             ToByte(clear_.a));
      SDL_RenderFillRect(renderer_, &rect);
      for (const DrawCommand& c : frame_)
        if (c.bounds.Intersects(r)) Execute(c, &r);
    }
  }
  stats_.commands = saved_stats_commands;
  stats_.full_redraw = full;
  stats_.damage_rects = static_cast<int>(damage_.size());
  stats_.damaged_pixels = 0;
  for (const PixelRect& r : damage_) stats_.damaged_pixels += r.area();
  clips_.clear();
  ApplyClip();
  shown_.swap(frame_);
  frame_.clear();
  shown_size_ = frame_size_;
  shown_clear_ = clear_;
  need_full_ = false;
}

void SdlRenderer::RedrawShown() {
  if (recording_) Resolve();
  if (!tracking_) return;
  clips_.clear();
  ApplyClip();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(shown_clear_.r), ToByte(shown_clear_.g), ToByte(shown_clear_.b),
                         ToByte(shown_clear_.a));
  SDL_RenderClear(renderer_);
  for (const DrawCommand& c : shown_) Execute(c, nullptr);
  clips_.clear();
  ApplyClip();
}

void SdlRenderer::Execute(const DrawCommand& c, const PixelRect* damage) {
  // The call's own clip, cut to the damage being repainted.
  if (!damage) {
    if (c.clipped) clips_.assign(1, c.clip); else clips_.clear();
  } else {
    PixelRect r = *damage;
    if (c.clipped) {
      const PixelRect own{static_cast<int>(std::lround(c.clip.x)), static_cast<int>(std::lround(c.clip.y)),
                          static_cast<int>(std::lround(c.clip.x + c.clip.w)),
                          static_cast<int>(std::lround(c.clip.y + c.clip.h))};
      r = r.Intersect(own);
    }
    clips_.assign(1, Rect{static_cast<float>(r.x0), static_cast<float>(r.y0), static_cast<float>(r.x1 - r.x0),
                          static_cast<float>(r.y1 - r.y0)});
  }
  ApplyClip();
  if (clip_empty_) return;
  if (c.kind == DrawCommand::Kind::Shape) {
    ExecuteShape(c.path, c.shape, c.to_screen, c.local, c.color);
    return;
  }
  if (c.picture) static_cast<SdlTexture&>(*c.keep).SetSmooth(c.smooth);
  DrawTextureQuad(*c.texture, c.to_screen, c.local, c.color, c.uv);
}

// --- Shapes --------------------------------------------------------------------

namespace {

// One axis of a rectangle snapped to whole pixels: [begin, end) and the share of
// ink kept when a sliver thinner than its pixel is widened to one whole pixel.
struct PixelSpan {
  int begin = 0, end = 0;
  float ink = 1;
};

PixelSpan SnapSpan(float a, float b) {
  PixelSpan s{static_cast<int>(std::lround(a)), static_cast<int>(std::lround(b)), 1};
  if (s.end <= s.begin && b > a) {
    // A hairline: one pixel where its middle is, as faint as it is thin.
    s.begin = static_cast<int>(std::floor((a + b) * 0.5f));
    s.end = s.begin + 1;
    s.ink = std::min(b - a, 1.f);
  }
  return s;
}

}  // namespace

void SdlRenderer::FillPixelRect(int x0, int y0, int x1, int y1, Color color) {
  x0 = std::max(x0, -1);
  y0 = std::max(y0, -1);
  x1 = std::min(x1, frame_size_.x + 1);
  y1 = std::min(y1, frame_size_.y + 1);
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  if (c.a == 0) return;
  ++stats_.rect_fills;
  if (c.a == 255 && software_ && x1 - x0 > 16 && x1 - x0 < 240) {
    // SDL's software fill streams past the cache; for rows of this length that is
    // several times slower than its own triangle filler, so two unblended triangles
    // it is (with unshared vertices, see Tessellator::Finish).
    const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
    const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
    const SDL_Vertex v[6] = {{{fx0, fy0}, c, {0, 0}}, {{fx1, fy0}, c, {0, 0}}, {{fx1, fy1}, c, {0, 0}},
                             {{fx0, fy0}, c, {0, 0}}, {{fx1, fy1}, c, {0, 0}}, {{fx0, fy1}, c, {0, 0}}};
    static constexpr int kIdx[6] = {0, 1, 2, 3, 4, 5};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, v, 6, kIdx, 6);
    return;
  }
  // An opaque fill needs no blending.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderFillRect(renderer_, &rect);
}

void SdlRenderer::FillAxisAlignedRect(float x0, float y0, float x1, float y1, Color color) {
  // Far-off coordinates would overflow the pixel arithmetic; nothing there is visible anyway.
  const float lim_x = static_cast<float>(frame_size_.x + 2), lim_y = static_cast<float>(frame_size_.y + 2);
  const PixelSpan xs = SnapSpan(std::clamp(x0, -2.f, lim_x), std::clamp(x1, -2.f, lim_x));
  const PixelSpan ys = SnapSpan(std::clamp(y0, -2.f, lim_y), std::clamp(y1, -2.f, lim_y));
  color.a = Clamp01(color.a) * xs.ink * ys.ink;
  FillPixelRect(xs.begin, ys.begin, xs.end, ys.end, color);
}

void SdlRenderer::DrawAxisAlignedFrame(const Shape& shape, const Affine& xf, const Rect& l, Color color) {
  const float min_side = std::min(l.w, l.h);
  const float t = std::min(shape.thickness > 0 ? shape.thickness : min_side * 0.1f, min_side);
  const Vec2 p = xf.Apply({l.x, l.y}), q = xf.Apply({l.x + l.w, l.y + l.h});
  const float x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
  const float y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
  const float tx = t * std::fabs(xf.a), ty = t * std::fabs(xf.d);
  if (2 * tx >= x1 - x0 || 2 * ty >= y1 - y0) return FillAxisAlignedRect(x0, y0, x1, y1, color);
  // Snap the outer edges, then each band's inner edge; four bands that do not
  // overlap: top and bottom full width, the sides between them.
  const PixelSpan xs = SnapSpan(x0, x1), ys = SnapSpan(y0, y1);
  const PixelSpan left = SnapSpan(x0, x0 + tx), right = SnapSpan(x1 - tx, x1);
  const PixelSpan top = SnapSpan(y0, y0 + ty), bottom = SnapSpan(y1 - ty, y1);
  const int lx = std::max(left.end, xs.begin + 1);
  const int rx = std::max(std::min(right.begin, xs.end - 1), lx);
  const int ty0 = std::max(top.end, ys.begin + 1);
  const int by0 = std::max(std::min(bottom.begin, ys.end - 1), ty0);
  const float a = Clamp01(color.a);
  FillPixelRect(xs.begin, ys.begin, xs.end, ty0, color.WithAlpha(a * top.ink));
  FillPixelRect(xs.begin, by0, xs.end, ys.end, color.WithAlpha(a * bottom.ink));
  FillPixelRect(xs.begin, ty0, lx, by0, color.WithAlpha(a * left.ink));
  FillPixelRect(rx, ty0, xs.end, by0, color.WithAlpha(a * right.ink));
}

void SdlRenderer::DrawShape(const Shape& shape, const Affine& to_screen, const Rect& local, Color color) {
  const int path = PlanShape(shape, to_screen, local, color);
  if (path == kNoShape) return;
  if (!recording_) return ExecuteShape(path, shape, to_screen, local, color);
  DrawCommand c;
  c.kind = DrawCommand::Kind::Shape;
  c.shape = shape;
  c.to_screen = to_screen;
  c.local = local;
  c.color = color;
  c.path = path;
  Record(std::move(c), to_screen, local);
}

namespace {

// The inside of an upright panel as whole pixels [x0, x1) × [y0, y1).
struct PanelCore {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Smaller insides are cheaper as part of the mesh.
  bool worth_it() const {
    constexpr int kMinCore = 24;
    return x1 - x0 >= kMinCore && y1 - y0 >= kMinCore;
  }
};

PanelCore CoreOf(const Shape& shape, const Affine& xf, const Rect& l) {
  const float rad = std::clamp(shape.radius, 0.f, std::min(l.w, l.h) * 0.5f);
  const Vec2 p = xf.Apply({l.x, l.y}), q = xf.Apply({l.x + l.w, l.y + l.h});
  const float rx = rad * std::fabs(xf.a), ry = rad * std::fabs(xf.d);
  const float x0 = std::min(p.x, q.x) + std::max(rx, 1.f), x1 = std::max(p.x, q.x) - std::max(rx, 1.f);
  const float y0 = std::min(p.y, q.y) + std::max(ry, 1.f), y1 = std::max(p.y, q.y) - std::max(ry, 1.f);
  return {static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(y0)), static_cast<int>(std::floor(x1)),
          static_cast<int>(std::floor(y1))};
}

// The size of a shape's ready-drawn copy: its bounds and a pixel of margin each side.
bool CacheSize(const Affine& xf, const Rect& l, Vec2* lo_out, Vec2i* size) {
  const Vec2 corners[4] = {xf.Apply({l.x, l.y}), xf.Apply({l.x + l.w, l.y}), xf.Apply({l.x, l.y + l.h}),
                           xf.Apply({l.x + l.w, l.y + l.h})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& p : corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Larger shapes cost more to copy than to draw.
  constexpr int kMaxSide = 96;
  const int w = static_cast<int>(std::ceil(hi.x - lo.x)) + 3, h = static_cast<int>(std::ceil(hi.y - lo.y)) + 3;
  *lo_out = lo;
  *size = {w, h};
  return w <= kMaxSide && h <= kMaxSide;
}

}  // namespace

int SdlRenderer::PlanShape(const Shape& shape, const Affine& to_screen, const Rect& local, Color color) {
  if (!renderer_ || !(local.w > 0 && local.h > 0) || ToByte(color.a) == 0) return kNoShape;
  if (Culled(to_screen, local)) return kNoShape;
  // Upright rectangles and frames are whole-pixel fills; upright panels fill their
  // inside that way and only tessellate the rim.
  if (to_screen.IsAxisAligned()) {
    // A corner rounding under a pixel and a half cannot be seen: fill the plain box.
    const bool square_corners =
        shape.kind == Shape::Kind::RoundedRect &&
        std::min(shape.radius * std::fabs(to_screen.a), shape.radius * std::fabs(to_screen.d)) < 1.5f;
    if (shape.kind == Shape::Kind::Rect || square_corners) return kRectFill;
    if (shape.kind == Shape::Kind::Frame) return kFrame;
    if (shape.kind == Shape::Kind::RoundedRect && CoreOf(shape, to_screen, local).worth_it()) return kPanel;
  }
  Vec2 lo;
  Vec2i size;
  if (shape_cache_ && CacheSize(to_screen, local, &lo, &size) &&
      shape_cache_->Plan(ShapeCache::MakeKey(shape, to_screen, local, color)))
    return kCached;
  return kMesh;
}

void SdlRenderer::ExecuteShape(int path, const Shape& shape, const Affine& to_screen, const Rect& local,
                               Color color) {
  switch (path) {
    case kRectFill: {
      const Vec2 p = to_screen.Apply({local.x, local.y});
      const Vec2 q = to_screen.Apply({local.x + local.w, local.y + local.h});
      FillAxisAlignedRect(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y),
                          color);
      ++stats_.shapes;
      return;
    }
    case kFrame:
      DrawAxisAlignedFrame(shape, to_screen, local, color);
      ++stats_.shapes;
      return;
    case kPanel:
      if (DrawAxisAlignedRoundedRect(shape, to_screen, local, color)) {
        ++stats_.shapes;
        return;
      }
      break;
    case kCached:
      if (DrawCachedShape(shape, to_screen, local, color)) {
        ++stats_.shapes;
        ++stats_.cached_shapes;
        return;
      }
      break;
    default: break;
  }
  if (!tess_->Build(shape, to_screen, local, color)) return;
  SubmitMesh(ToByte(color.a) == 255);
  ++stats_.shapes;
}

bool SdlRenderer::DrawAxisAlignedRoundedRect(const Shape& shape, const Affine& xf, const Rect& l,
                                             Color color) {
  // A big panel's inside is one whole-pixel rectangle; only the rim around it needs
  // triangles. The rim's inner edge lies on whole pixels too, so the two meet exactly.
  const PanelCore pc = CoreOf(shape, xf, l);
  if (!pc.worth_it()) return false;
  const int cx0 = pc.x0, cx1 = pc.x1, cy0 = pc.y0, cy1 = pc.y1;
  const Affine inv = xf.Inverse();
  const Vec2 a = inv.Apply({static_cast<float>(cx0), static_cast<float>(cy0)});
  const Vec2 b = inv.Apply({static_cast<float>(cx1), static_cast<float>(cy1)});
  const Rect core{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  if (!tess_->Build(shape, xf, l, color, &core)) return false;
  FillPixelRect(cx0, cy0, cx1, cy1, color);
  SubmitMesh(ToByte(color.a) == 255);
  return true;
}

bool SdlRenderer::DrawCachedShape(const Shape& shape, const Affine& xf, const Rect& l, Color color) {
  // Planned by PlanShape: the cache's books are kept there, so this only looks up.
  Vec2 lo;
  Vec2i size;
  if (!shape_cache_ || !CacheSize(xf, l, &lo, &size)) return false;
  const int w = size.x, h = size.y;
  const ShapeCache::Key key = ShapeCache::MakeKey(shape, xf, l, color);
  ShapeCache::Entry* entry = shape_cache_->Peek(key);
  // Dropped again later in the same frame's plan: drawn once through a passing texture.
  ShapeCache::Entry passing;
  if (!entry) entry = &passing;
  if (!entry->texture) {
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) return false;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, tex) != 0) {
      SDL_DestroyTexture(tex);
      return false;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Transparent pixels of the shape's own colour: blending the fringe over them keeps
    // the colour and only builds up alpha, so the copy matches a direct draw.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), 0);
    SDL_RenderClear(renderer_);
    Affine shifted = xf;
    shifted.tx += 1 - lo.x;
    shifted.ty += 1 - lo.y;
    if (tess_->Build(shape, shifted, l, color)) SubmitMesh(ToByte(color.a) == 255);
    SDL_SetRenderTarget(renderer_, previous);
    ApplyClip();
    *entry = {tex, {w, h}};
  }
  const SDL_Rect dst{static_cast<int>(std::lround(lo.x)) - 1, static_cast<int>(std::lround(lo.y)) - 1,
                     entry->size.x, entry->size.y};
  SDL_RenderCopy(renderer_, entry->texture, nullptr, &dst);
  if (passing.texture) SDL_DestroyTexture(passing.texture);
  return true;
}

void SdlRenderer::SubmitMesh(bool opaque_fill) {
  const auto& verts = tess_->vertices();
  const auto& idx = tess_->indices();
  const int fill = tess_->fill_index_count();
  const int total = static_cast<int>(idx.size());
  const int nv = static_cast<int>(verts.size());
  stats_.vertices += nv;
  if (opaque_fill && fill > 0) {
    // The interior is opaque: write it without blending, then blend only the fringe.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), nv, idx.data(), fill);
    ++stats_.geometry_calls;
    if (total > fill) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(renderer_, nullptr, verts.data(), nv, idx.data() + fill, total - fill);
      ++stats_.geometry_calls;
    }
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, verts.data(), nv, idx.data(), total);
  ++stats_.geometry_calls;
}

// --- Textured quads ------------------------------------------------------------

namespace {

// Whether a texture quad is a stretched or flipped copy, whose pixels SDL picks
// differently when a clip cuts it (see DrawTextureQuad's first path).
bool ClipSensitive(Vec2i size, const Affine& xf, const Rect& l, Rect uv) {
  if (!xf.IsAxisAligned()) return false;
  const Vec2 tl = xf.Apply({l.x, l.y + l.h}), tr = xf.Apply({l.x + l.w, l.y + l.h}), bl = xf.Apply({l.x, l.y});
  if (tl.x > tr.x || tl.y > bl.y) return true;
  const float sw = uv.w * static_cast<float>(size.x), sh = uv.h * static_cast<float>(size.y);
  return std::lround(sw) != std::lround(std::max(1.f, std::round(tr.x - tl.x))) ||
         std::lround(sh) != std::lround(std::max(1.f, std::round(bl.y - tl.y)));
}

}  // namespace

void SdlRenderer::DrawTexture(const Texture& tex, const Affine& to_screen, const Rect& local, Color tint,
                              Rect uv) {
  if (!renderer_ || !(local.w > 0 && local.h > 0) || ToByte(tint.a) == 0) return;
  if (Culled(to_screen, local)) return;
  if (!recording_) return DrawTextureQuad(tex, to_screen, local, tint, uv);
  const auto* st = dynamic_cast<const SdlTexture*>(&tex);
  if (!st || !st->sdl() || st->registry() != registry_.get()) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Texture;
  c.to_screen = to_screen;
  c.local = local;
  c.color = tint;
  c.uv = uv;
  c.texture = &tex;
  c.texture_id = st->content_id();
  c.clip_sensitive = ClipSensitive(st->size(), to_screen, local, uv);
  Record(std::move(c), to_screen, local);
}

void SdlRenderer::DrawTextureQuad(const Texture& tex, const Affine& xf, const Rect& l, Color tint, Rect uv) {
  const auto* st = dynamic_cast<const SdlTexture*>(&tex);
  if (!st || !st->sdl() || st->registry() != registry_.get()) return;
  SDL_Texture* t = st->sdl();
  const Vec2i size = st->size();
  const uint8_t r = ToByte(tint.r), g = ToByte(tint.g), b = ToByte(tint.b), a = ToByte(tint.a);
  // Corners of the local rectangle: top-left, top-right, bottom-right, bottom-left (y up).
  const Vec2 c[4] = {xf.Apply({l.x, l.y + l.h}), xf.Apply({l.x + l.w, l.y + l.h}),
                     xf.Apply({l.x + l.w, l.y}), xf.Apply({l.x, l.y})};
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
  ++stats_.texture_draws;

  if (xf.IsAxisAligned()) {
    const float sx = u0 * static_cast<float>(size.x), sy = v0 * static_cast<float>(size.y);
    const float sw = uv.w * static_cast<float>(size.x), sh = uv.h * static_cast<float>(size.y);
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    if (sw > 0 && sh > 0 && whole(sx) && whole(sy) && whole(sw) && whole(sh)) {
      const SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                         static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh))};
      const float left = std::min(c[0].x, c[1].x), right = std::max(c[0].x, c[1].x);
      const float top = std::min(c[0].y, c[3].y), bottom = std::max(c[0].y, c[3].y);
      // Whole-pixel placement keeps unscaled text crisp under linear filtering.
      const float x = std::round(left), y = std::round(top);
      const SDL_FRect dst{x, y, std::max(1.f, std::round(right - left)), std::max(1.f, std::round(bottom - top))};
      const int flip = (c[0].x > c[1].x ? SDL_FLIP_HORIZONTAL : 0) | (c[0].y > c[3].y ? SDL_FLIP_VERTICAL : 0);
      SDL_SetTextureColorMod(t, r, g, b);
      SDL_SetTextureAlphaMod(t, a);
      SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
      return;
    }
  }

  // A general quad: two triangles plus a one-pixel alpha fringe, like the shapes.
  const float area = Cross(c[1] - c[0], c[2] - c[1]) + Cross(c[3] - c[2], c[0] - c[3]);
  const float side = area >= 0 ? 1.f : -1.f;
  Vec2 edge_n[4];
  for (int k = 0; k < 4; ++k) {
    const Vec2 d = c[(k + 1) % 4] - c[k];
    const float len = d.Length();
    edge_n[k] = len > 0 ? Vec2{d.y, -d.x} * (side / len) : Vec2{};
  }
  const float off = software_ ? 0.5f : 0.f;
  const SDL_FPoint tc[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  // Interior corners 0-3, transparent outer corners 4-7, and the two interior
  // triangles again at 8-13 with unshared vertices (see Tessellator::Finish: SDL's
  // software renderer would otherwise try to turn them into a rectangle copy).
  SDL_Vertex verts[14];
  for (int k = 0; k < 4; ++k) {
    Vec2 m = (edge_n[(k + 3) % 4] + edge_n[k]) * 0.5f;
    const float len2 = m.x * m.x + m.y * m.y;
    m = len2 > 1e-6f ? m * std::min(1.f / len2, 5.f) : Vec2{};
    const Vec2 in = c[k] - m * 0.5f, out = c[k] + m * 0.5f;
    verts[k] = {{in.x + off, in.y + off}, {r, g, b, a}, tc[k]};
    verts[4 + k] = {{out.x + off, out.y + off}, {r, g, b, 0}, tc[k]};
  }
  const int fill[6] = {0, 1, 2, 0, 2, 3};
  int idx[30];
  for (int k = 0; k < 6; ++k) {
    verts[8 + k] = verts[fill[k]];
    idx[k] = 8 + k;
  }
  int n = 6;
  for (int k = 0; k < 4; ++k) {
    const int k2 = (k + 1) % 4;
    const int quad[6] = {k, k2, 4 + k2, k, 4 + k2, 4 + k};
    std::copy(quad, quad + 6, idx + n);
    n += 6;
  }
  // Vertex colours carry the tint here; a leftover colour mod would apply twice.
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_RenderGeometry(renderer_, t, verts, 14, idx, n);
  ++stats_.geometry_calls;
  stats_.vertices += 14;
}

// --- Cached pictures -----------------------------------------------------------

void SdlRenderer::DrawImage(const ImageData& image, const Affine& to_screen, const Rect& local, Color tint,
                            bool smooth) {
  if (!renderer_ || image.width <= 0 || image.height <= 0) return;
  if (!(local.w > 0 && local.h > 0) || ToByte(tint.a) == 0 || Culled(to_screen, local)) return;
  CachedImage& entry = images_[&image];
  if (!entry.texture || entry.width != image.width || entry.height != image.height) {
    entry.texture = CreateTexture(ToPixelBuffer(image), smooth);
    entry.width = image.width;
    entry.height = image.height;
    if (!entry.texture) {
      images_.erase(&image);
      return;
    }
  }
  auto& st = static_cast<SdlTexture&>(*entry.texture);
  if (!recording_) {
    st.SetSmooth(smooth);
    return DrawTextureQuad(st, to_screen, local, tint, {0, 0, 1, 1});
  }
  DrawCommand c;
  c.kind = DrawCommand::Kind::Texture;
  c.to_screen = to_screen;
  c.local = local;
  c.color = tint;
  c.texture = &st;
  c.keep = entry.texture;
  c.texture_id = st.content_id();
  c.smooth = smooth;
  c.picture = true;
  c.clip_sensitive = ClipSensitive(st.size(), to_screen, local, {0, 0, 1, 1});
  Record(std::move(c), to_screen, local);
}

void SdlRenderer::ForgetImage(const ImageData& image) { images_.erase(&image); }

}  // namespace engine

/*
 * Turns renderer calls into a list of DrawCall entries that tests can inspect. Calls that draw,
 * clip, forget an image or mark a frame go through Record, which stores the geometry and the clip
 * in force; the caller then fills in the fields particular to its kind. The clip stack holds
 * rectangles already intersected with their parents, so its top is the whole effective clip.
 * Creating or updating a texture leaves no entry.
 */
#include "engine/gfx/recording_renderer.h"

#include <algorithm>

namespace engine {

namespace {

// A texture that only knows its size.
class RecordedTexture : public Texture {
 public:
  explicit RecordedTexture(Vec2i size) : size_(size) {}
  Vec2i size() const override { return size_; }

 private:
  Vec2i size_;
};

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet give a zero size, not a negative one: spans 0..10 and 20..25 yield
  // x = 20 and w = 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

Rect DrawCall::Bounds() const {
  // Starts from a real corner, not from zero, so a quad far from the origin does not get bounds
  // stretched to it.
  float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
  for (const Vec2& p : quad) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Returns a reference into calls_, which the next Record may invalidate by growing the vector.
// Fill in the entry before recording anything else.
DrawCall& RecordingRenderer::Record(DrawCall::Kind kind, const Affine& to_screen, const Rect& local) {
  DrawCall& call = calls_.emplace_back();
  call.kind = kind;
  call.local = local;
  call.to_screen = to_screen;
  // Local space has y up, so the top corners are the ones at local.y + local.h.
  call.quad = {to_screen.Apply({local.x, local.y + local.h}),
               to_screen.Apply({local.x + local.w, local.y + local.h}),
               to_screen.Apply({local.x + local.w, local.y}), to_screen.Apply({local.x, local.y})};
  // The clip is noted but never used to drop a call: a shape wholly outside it is still recorded.
  if (!clips_.empty()) call.clip = clips_.back();
  return call;
}

void RecordingRenderer::BeginFrame(Color clear) {
  // Clips go first, so the BeginFrame entry itself is recorded as unclipped, even if the last
  // frame left pushes unmatched.
  clips_.clear();
  Record(DrawCall::Kind::BeginFrame, {}, {}).color = clear;
}

void RecordingRenderer::DrawShape(const Shape& shape, const Affine& to_screen, const Rect& local,
                                  Color color) {
  DrawCall& call = Record(DrawCall::Kind::Shape, to_screen, local);
  call.shape = shape;
  call.color = color;
}

std::shared_ptr<Texture> RecordingRenderer::CreateTexture(const PixelBuffer& pixels, bool) {
  // An empty or malformed bitmap gives null and is not counted in textures_created.
  if (!pixels.IsValid() || pixels.width == 0 || pixels.height == 0) return nullptr;
  ++textures_created_;
  return std::make_shared<RecordedTexture>(Vec2i{pixels.width, pixels.height});
}

bool RecordingRenderer::UpdateTexture(Texture& tex, const PixelBuffer& pixels) {
  // Compares sizes only; no texels are kept, so there is nothing to replace.
  return pixels.IsValid() && tex.size() == Vec2i{pixels.width, pixels.height};
}

void RecordingRenderer::DrawTexture(const Texture& tex, const Affine& to_screen, const Rect& local,
                                    Color tint, Rect uv) {
  DrawCall& call = Record(DrawCall::Kind::Texture, to_screen, local);
  // A borrowed address, good for identity checks; it dangles once the texture is gone. The size is
  // copied beside it so that it can still be read then.
  call.texture = &tex;
  call.texture_size = tex.size();
  call.color = tint;
  call.uv = uv;
}

void RecordingRenderer::DrawImage(const ImageData& image, const Affine& to_screen, const Rect& local,
                                  Color tint, bool smooth) {
  DrawCall& call = Record(DrawCall::Kind::Image, to_screen, local);
  call.image = &image;
  call.texture_size = {image.width, image.height};
  call.color = tint;
  call.smooth = smooth;
}

void RecordingRenderer::ForgetImage(const ImageData& image) {
  Record(DrawCall::Kind::ForgetImage, {}, {}).image = &image;
}

void RecordingRenderer::PushClip(const Rect& screen_rect) {
  // Recorded before the push, so the entry's clip is the outer one and clip_arg holds the
  // rectangle as asked for, not yet intersected.
  Record(DrawCall::Kind::PushClip, {}, {}).clip_arg = screen_rect;
  clips_.push_back(clips_.empty() ? screen_rect : Intersect(clips_.back(), screen_rect));
}

void RecordingRenderer::PopClip() {
  // Popped before recording, so the entry shows the restored clip. A pop with no matching push
  // changes no clip but is still recorded.
  if (!clips_.empty()) clips_.pop_back();
  Record(DrawCall::Kind::PopClip, {}, {});
}

bool RecordingRenderer::ReadPixels(PixelBuffer*) { return false; }

void RecordingRenderer::Present() { Record(DrawCall::Kind::Present, {}, {}); }

// Returns copies in call order, so the result stays usable after Clear or further recording.
std::vector<DrawCall> RecordingRenderer::DrawCalls() const {
  std::vector<DrawCall> out;
  for (const DrawCall& c : calls_) {
    if (c.kind == DrawCall::Kind::Shape || c.kind == DrawCall::Kind::Texture ||
        c.kind == DrawCall::Kind::Image) {
      out.push_back(c);
    }
  }
  return out;
}

size_t RecordingRenderer::Count(DrawCall::Kind kind) const {
  return static_cast<size_t>(
      std::count_if(calls_.begin(), calls_.end(), [kind](const DrawCall& c) { return c.kind == kind; }));
}

}  // namespace engine

// A Renderer for tests of draw passes: it keeps a list of every call with
// its screen-space geometry and draws nothing.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/gfx/renderer.h"

namespace engine {

// One recorded renderer call.
struct DrawCall {
  enum class Kind { BeginFrame, Shape, Texture, Image, ForgetImage, PushClip, PopClip, Present };
  Kind kind = Kind::Shape;
  Shape shape;                    // Shape calls
  Rect local;                     // the local rectangle as given
  Affine to_screen;               // the transform as given
  // The local rectangle's corners in screen pixels: top-left, top-right,
  // bottom-right, bottom-left of the local space (y up).
  std::array<Vec2, 4> quad{};
  Color color;                    // fill colour, tint, or BeginFrame's clear colour
  Vec2i texture_size;             // Texture and Image calls
  const Texture* texture = nullptr;
  const ImageData* image = nullptr;
  Rect uv{0, 0, 1, 1};
  bool smooth = false;            // Image calls
  Rect clip_arg;                  // PushClip's argument
  std::optional<Rect> clip;       // the clip in force when the call was made (none: unclipped)

  // Axis-aligned screen bounds of `quad`.
  Rect Bounds() const;
};

class RecordingRenderer : public Renderer {
 public:
  // `size` is what output_size() reports.
  explicit RecordingRenderer(Vec2i size = {720, 1280}) : size_(size) {}

  Vec2i output_size() const override { return size_; }
  void set_output_size(Vec2i size) { size_ = size; }

  void BeginFrame(Color clear) override;
  void DrawShape(const Shape& shape, const Affine& to_screen, const Rect& local, Color color) override;
  std::shared_ptr<Texture> CreateTexture(const PixelBuffer& pixels, bool smooth) override;
  bool UpdateTexture(Texture& tex, const PixelBuffer& pixels) override;
  void DrawTexture(const Texture& tex, const Affine& to_screen, const Rect& local, Color tint,
                   Rect uv = {0, 0, 1, 1}) override;
  void DrawImage(const ImageData& image, const Affine& to_screen, const Rect& local, Color tint,
                 bool smooth) override;
  void ForgetImage(const ImageData& image) override;
  void PushClip(const Rect& screen_rect) override;
  void PopClip() override;
  // Always false: nothing is drawn.
  bool ReadPixels(PixelBuffer* out) override;
  void Present() override;

  // Every call since construction or the last Clear().
  const std::vector<DrawCall>& calls() const { return calls_; }
  // Only the calls that draw (Shape, Texture, Image).
  std::vector<DrawCall> DrawCalls() const;
  // Number of calls of one kind.
  size_t Count(DrawCall::Kind kind) const;
  // Forgets the recorded calls (clips in force are kept).
  void Clear() { calls_.clear(); }
  // Number of textures created so far.
  int textures_created() const { return textures_created_; }
  // Current clip depth (pushes minus pops).
  size_t clip_depth() const { return clips_.size(); }

 private:
  DrawCall& Record(DrawCall::Kind kind, const Affine& to_screen, const Rect& local);

  Vec2i size_;
  std::vector<DrawCall> calls_;
  std::vector<Rect> clips_;  // effective (intersected) clips
  int textures_created_ = 0;
};

}  // namespace engine

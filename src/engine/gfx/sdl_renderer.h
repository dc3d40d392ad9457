// The Renderer over SDL_Renderer, shared by the window and the headless
// target. Shapes become triangle meshes with a one-pixel alpha fringe
// (SDL_RenderGeometry, blended). Faster paths, chosen per call:
//  - upright Rect and Frame: whole-pixel fills, edges rounded to the nearest
//    pixel (crisp; a hairline keeps its ink as one faint pixel row);
//  - upright RoundedRect with a large inside: one pixel-aligned fill inside,
//    the mesh only for the rim;
//  - small shapes seen twice with the same look: copies of a ready-drawn
//    texture (on by default for SDL's software renderer, see ShapeCache).
// With the software renderer, textures drawn with a white tint copy fastest.
//
// With damage tracking on (the software renderer only, whose output keeps its
// pixels between frames), a frame's calls are recorded between BeginFrame and
// Present or ReadPixels and compared with the last frame's (draw_list.h); only
// the rectangles that differ are cleared and repainted, each call clipped to
// them in the same order, and a window shows only those rectangles.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gfx/draw_list.h"
#include "engine/gfx/renderer.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class ShapeCache;
class Tessellator;
struct SdlTextureRegistry;

class SdlRenderer : public Renderer {
 public:
  // Draws through `renderer`; destroys it with this object when `owned`. Textures
  // made here are freed when this object goes, even if a shared_ptr outlives it.
  SdlRenderer(SDL_Renderer* renderer, bool owned);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // The underlying SDL renderer.
  SDL_Renderer* sdl() const { return renderer_; }
  // Name of SDL's render driver ("software", "opengl", ...).
  const std::string& driver_name() const { return driver_; }

  Vec2i output_size() const override;
  void BeginFrame(Color clear) override;
  void DrawShape(const Shape& shape, const Affine& to_screen, const Rect& local, Color color) override;
  // Null when the bitmap is empty or malformed, or SDL refuses the upload.
  std::shared_ptr<Texture> CreateTexture(const PixelBuffer& pixels, bool smooth) override;
  bool UpdateTexture(Texture& tex, const PixelBuffer& pixels) override;
  void DrawTexture(const Texture& tex, const Affine& to_screen, const Rect& local, Color tint,
                   Rect uv = {0, 0, 1, 1}) override;
  void DrawImage(const ImageData& image, const Affine& to_screen, const Rect& local, Color tint,
                 bool smooth) override;
  void ForgetImage(const ImageData& image) override;
  void PushClip(const Rect& screen_rect) override;
  void PopClip() override;
  bool ReadPixels(PixelBuffer* out) override;
  void Present() override;

  // Work done since the last BeginFrame, for benchmarks and tests.
  struct Stats {
    int shapes = 0;           // DrawShape calls that drew something
    int geometry_calls = 0;   // SDL_RenderGeometry calls
    int rect_fills = 0;       // rectangles filled by the fast path
    int texture_draws = 0;    // DrawTexture / DrawImage calls that drew something
    int vertices = 0;         // vertices submitted to SDL_RenderGeometry
    int cached_shapes = 0;    // shapes copied from the shape cache
    int commands = 0;         // calls recorded for the frame (damage tracking)
    int damage_rects = 0;     // rectangles repainted (damage tracking; 1 for a full redraw)
    long long damaged_pixels = 0;  // pixels in them
    bool full_redraw = false;      // the whole output was repainted
  };
  // Counters of the current frame.
  const Stats& stats() const { return stats_; }
  // Number of pictures whose upload is cached.
  size_t cached_images() const { return images_.size(); }
  // Draws small shapes met twice with the same look from ready-drawn textures. On by
  // default for SDL's software renderer, where it saves most of the cost of icons.
  void set_shape_cache(bool on);
  // Number of shapes kept ready-drawn.
  size_t cached_shapes() const;

  // Re-reads the output's state after the caller switched SDL's render target.
  void ResetState();

  // Repaints only what changed since the last frame (see above). Refused (false)
  // by renderers whose output is not kept between frames. Off: every frame is drawn whole.
  bool set_damage_tracking(bool on);
  bool damage_tracking() const { return tracking_; }
  // The output lost its pixels or is shown anew (exposed, resized): the next frame is drawn whole.
  void InvalidateFrame() { need_full_ = true; }
  // The rectangles the last finished frame repainted (the whole output after a full redraw).
  const std::vector<PixelRect>& last_damage() const { return damage_; }
  // Paints the frame on the output again, whole, from its recorded calls: what a full
  // redraw would have shown, to compare with the repainted one (tests).
  void RedrawShown();

 private:
  struct CachedImage {
    std::shared_ptr<Texture> texture;
    int width = 0, height = 0;
  };

  // How the renderer draws a shape (0: nothing to draw); keeps the shape cache's books.
  enum ShapePath : int { kNoShape = 0, kRectFill, kFrame, kPanel, kCached, kMesh };
  int PlanShape(const Shape& shape, const Affine& to_screen, const Rect& local, Color color);
  void ExecuteShape(int path, const Shape& shape, const Affine& to_screen, const Rect& local, Color color);
  // Damage tracking: a recorded call, the end of a recorded frame, one call repainted.
  void Record(DrawCommand&& c, const Affine& to_screen, const Rect& local);
  void Resolve();
  void Execute(const DrawCommand& c, const PixelRect* damage);

  void ApplyClip();
  // The innermost clip in whole pixels; false when there is none.
  bool ClipPixels(PixelRect* out) const;
  // True when the transformed local rectangle cannot touch the visible area.
  bool Culled(const Affine& to_screen, const Rect& local) const;
  // Fills whole pixels [x0, x1) × [y0, y1).
  void FillPixelRect(int x0, int y0, int x1, int y1, Color color);
  // Fills a rectangle in screen pixels with its edges snapped to whole pixels.
  void FillAxisAlignedRect(float x0, float y0, float x1, float y1, Color color);
  bool DrawAxisAlignedRoundedRect(const Shape& shape, const Affine& to_screen, const Rect& local,
                                  Color color);
  void DrawAxisAlignedFrame(const Shape& shape, const Affine& to_screen, const Rect& local,
                            Color color);
  void SubmitMesh(bool opaque_fill);
  bool DrawCachedShape(const Shape& shape, const Affine& to_screen, const Rect& local, Color color);
  void DrawTextureQuad(const Texture& tex, const Affine& to_screen, const Rect& local, Color tint,
                       Rect uv);

  SDL_Renderer* renderer_;
  bool owned_;
  std::string driver_;
  bool software_ = false;
  std::unique_ptr<Tessellator> tess_;
  std::unique_ptr<ShapeCache> shape_cache_;  // null when off
  std::shared_ptr<SdlTextureRegistry> registry_;
  std::unordered_map<const ImageData*, CachedImage> images_;
  std::vector<Rect> clips_;  // effective (intersected) clips, innermost last
  bool clip_empty_ = false;  // the innermost clip has no area: draw nothing
  Vec2i frame_size_;         // output size read at BeginFrame
  Stats stats_;

  bool tracking_ = false;    // damage tracking on
  bool recording_ = false;   // between BeginFrame and the frame's end, calls are recorded
  bool need_full_ = true;    // the next frame is drawn whole
  SDL_Window* window_ = nullptr;  // the window the output is, for partial updates
  Color clear_;                   // the recorded frame's clear colour
  std::vector<DrawCommand> frame_;  // calls of the frame being recorded
  std::vector<DrawCommand> shown_;  // calls of the frame on the output
  Vec2i shown_size_;
  Color shown_clear_;
  std::vector<PixelRect> damage_;
};

}  // namespace engine

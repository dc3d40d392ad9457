// A canvas: the root of a drawn and hit-tested UI tree. A root canvas sizes
// its object to the screen (in layout units: pixels divided by the scale
// factor) and gives it the transform from layout space (y up, origin at the
// root's pivot) to screen pixels (y down). The scaler picks the scale
// factor: constant, or from a reference resolution matched by width, height
// or a log-blend of both. A canvas on an object under another canvas is a
// nested canvas: it shares its parent's scale and draws in its own sort order.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/input_receiver.h"
#include "engine/ui/ui_context.h"

namespace engine {

class Canvas : public Cloneable<Canvas> {
 public:
  // How the scale factor is chosen.
  enum class ScaleMode {
    ConstantScale,        // scale = constant_scale_factor()
    ScaleWithScreenSize,  // scale = 2^lerp(log2(w / ref.x), log2(h / ref.y), match)
  };

  // A canvas without a context takes one from the runtime or from a canvas above.
  Canvas() = default;
  explicit Canvas(UiContext* context) : context_(context) {}

  // --- Sorting: canvases with a higher order draw above and are hit first.
  int sort_order() const { return sort_order_; }
  void set_sort_order(int order);

  // --- Scaler.
  // Changing any scaler setting refits a root canvas to its screen at once.
  ScaleMode scale_mode() const { return scale_mode_; }
  void set_scale_mode(ScaleMode mode);
  // The screen size, in pixels, at which one layout unit is one pixel.
  Vec2 reference_resolution() const { return reference_resolution_; }
  void set_reference_resolution(Vec2 resolution);
  // 0 matches the width, 1 the height, values between blend logarithmically.
  float match() const { return match_; }
  void set_match(float match);
  // The scale of ConstantScale mode.
  float constant_scale_factor() const { return constant_scale_; }
  void set_constant_scale_factor(float s);
  // Draws graphics at whole-pixel positions (crisper on small screens).
  bool pixel_perfect() const { return pixel_perfect_; }
  void set_pixel_perfect(bool on);

  // Pixels per layout unit; a nested canvas uses its root canvas's.
  float scale_factor() const;
  // The scale factor the scaler settings give for a screen of `pixels`.
  float ScaleFactorFor(Vec2i pixels) const;
  // Fits a root canvas to a screen of `pixels`: the object's size and its
  // root transform. Does nothing for a nested canvas.
  void ApplyScreen(Vec2i pixels);
  // The screen last applied (the root canvas's, for a nested one).
  Vec2i screen_size() const;

  // --- Place in the tree.
  bool is_root() const;
  // The top canvas of this one's tree (itself when it is a root canvas).
  const Canvas* root_canvas() const;
  // The nearest canvas above `obj`, including `obj` itself (nullptr when none).
  static Canvas* Of(const SceneObject& obj);
  // Every active canvas of the scene in drawing order: by sort order, equal
  // orders in tree order. Hit-testing walks it backwards.
  static std::vector<Canvas*> InDrawOrder(Scene& scene);

  // --- Services.
  // The context of this canvas, else of the nearest canvas above it.
  UiContext* context() const;
  void set_context(UiContext* context) { context_ = context; }

  // Fits a root canvas to the context's screen as soon as it is enabled.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Reapply();
  UiContext* context_ = nullptr;
  int sort_order_ = 0;
  ScaleMode scale_mode_ = ScaleMode::ConstantScale;
  Vec2 reference_resolution_{800, 600};
  float match_ = 0;
  float constant_scale_ = 1;
  bool pixel_perfect_ = false;
  float scale_ = 1;
  Vec2i screen_{0, 0};
};

}  // namespace engine

// The base of everything a canvas draws: a colour, whether it catches the
// pointer, and the draw hook the draw pass calls in hierarchy order. A
// second colour, the cross-fade tint, multiplies the colour: buttons fade it
// for their pressed and disabled looks, so a button's look and the game's
// own colour animations of the same graphic never fight.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;
class Renderer;
struct UiContext;

// What a graphic needs to draw itself; built by the draw pass.
struct GraphicDrawArgs {
  Renderer& renderer;
  UiContext* context = nullptr;
  Affine to_screen;        // the object's own space (pivot origin, y up) to screen pixels
  Rect rect;               // the object's rectangle in its own space
  float alpha = 1;         // product of the canvas groups above
  float pixel_scale = 1;   // screen pixels per layout unit at this object
  bool pixel_perfect = false;
};

class Graphic : public Component {
 public:
  // The colour set by the game (tweens animate this one).
  Color color() const { return color_; }
  void set_color(const Color& c);
  // The button-driven tint, multiplied into the colour when drawn.
  Color tint() const { return tint_; }
  void set_tint(const Color& c);
  // Fades the tint to `target` over `duration` seconds of unscaled time (0: at once).
  void CrossFadeTint(const Color& target, float duration);
  // Colour actually drawn: colour × tint.
  Color DrawColor() const;

  // Whether the pointer can hit this graphic.
  bool raycast_target() const { return raycast_target_; }
  void set_raycast_target(bool on) { raycast_target_ = on; }

  // The canvas this graphic draws on (nearest above), or nullptr.
  Canvas* canvas() const;
  // True when the screen point lies on this graphic (default: inside its rectangle).
  virtual bool Raycast(Vec2 screen_point) const;
  // Draws the graphic; called only while active, enabled and not fully transparent.
  virtual void Draw(const GraphicDrawArgs& args) = 0;

  // Something visible changed: the next frame must be drawn.
  void SetDirty();

  // Subclasses that override these call the base: they redraw and stop the tint fade.
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnDestroy() override;

 protected:
  Graphic() = default;
  Graphic(const Graphic& other) = default;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycast_target_ = true;
};

}  // namespace engine

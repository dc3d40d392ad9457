// An image: draws its sprite over its rectangle in its colour (a tint for
// pictures, the fill for shapes). It draws only while the component is
// enabled, so hiding a mark is `set_enabled(false)`.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Cloneable<Image, Graphic> {
 public:
  // A plain box (the default sprite) or the given sprite.
  Image() = default;
  explicit Image(Sprite sprite) : sprite_(std::move(sprite)) {}

  // What the image shows.
  const Sprite& sprite() const { return sprite_; }
  void set_sprite(Sprite sprite);
  // Keep the picture's aspect ratio inside the rectangle (letterboxed, centred).
  bool preserve_aspect() const { return preserve_aspect_; }
  void set_preserve_aspect(bool on);
  // Sizes the rectangle to the sprite's native size (pictures only).
  void SetNativeSize();

  // The part of the rectangle the sprite covers, in the object's own space.
  Rect DrawRect() const;

  // Draws the picture tinted by the colour, or the shape filled with it.
  void Draw(const GraphicDrawArgs& args) override;

 private:
  Sprite sprite_;
  bool preserve_aspect_ = false;
};

// Adds an image of a vector shape filled with `color` to `obj`; it catches
// the pointer only when `raycast` is set.
Image* AddShapeImage(SceneObject& obj, const Shape& shape, const Color& color, bool raycast = false);

}  // namespace engine

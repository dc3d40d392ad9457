/*
 * Draws a sprite as its picture or, without one, as its vector shape, in the graphic's colour with
 * the alpha of the groups above. Aspect fitting happens on the fly and leaves the object's own
 * rectangle unchanged.
 */
#include "engine/ui/image.h"

#include "engine/gfx/renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Image::set_sprite(Sprite sprite) {
  sprite_ = std::move(sprite);
  SetDirty();
}

void Image::set_preserve_aspect(bool on) {
  if (preserve_aspect_ == on) return;
  preserve_aspect_ = on;
  SetDirty();
}

void Image::SetNativeSize() {
  Vec2 size = sprite_.NativeSize();
  if (size.x <= 0 || size.y <= 0) return;
  RectTransform& rt = object().rect();
  rt.SetSizeWithCurrentAnchors(0, size.x);
  rt.SetSizeWithCurrentAnchors(1, size.y);
}

namespace {
Rect FitAspect(Rect r, const Sprite& sprite) {
  // These checks also keep the divisions below away from zero; such cases use the full rectangle.
  if (!sprite.picture || sprite.picture->width <= 0 || sprite.picture->height <= 0 || r.w <= 0 || r.h <= 0)
    return r;
  float aspect = static_cast<float>(sprite.picture->width) / sprite.picture->height;
  // A 200×100 picture (aspect 2) in a 300×100 rectangle: 3 > 2, so it keeps the height, becomes
  // 200 wide and moves in by 50.
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  // The same picture in a 100×100 rectangle becomes 50 high and moves up by 25.
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}
}  // namespace

Rect Image::DrawRect() const {
  Rect r = object().rect().rect();
  return preserve_aspect_ ? FitAspect(r, sprite_) : r;
}

void Image::Draw(const GraphicDrawArgs& args) {
  Rect r = preserve_aspect_ ? FitAspect(args.rect, sprite_) : args.rect;
  Color c = DrawColor();
  c.a *= args.alpha;
  if (sprite_.picture)
    args.renderer.DrawImage(*sprite_.picture, args.to_screen, r, c, sprite_.smooth);
  else
    args.renderer.DrawShape(sprite_.shape, args.to_screen, r, c);
}

Image* AddShapeImage(SceneObject& obj, const Shape& shape, const Color& color, bool raycast) {
  Sprite sprite;
  sprite.shape = shape;
  auto* img = obj.AddComponent<Image>(sprite);
  img->set_color(color);
  img->set_raycast_target(raycast);
  return img;
}

}  // namespace engine

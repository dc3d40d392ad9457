// The interface's vector icons (declared in widgets.h). Each icon is a
// holder of size × size with one child per shape; positions and sizes are
// fractions of the icon's size, y up, from its centre. Rotations are
// counter-clockwise degrees; arcs run clockwise from the top, so an arc
// that should start elsewhere is turned.
#include <cmath>
#include <vector>

#include "engine/gfx/shape.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "ui/widgets.h"

namespace nonogram {

namespace {

using engine::Shape;
using engine::Vec2;
using Kind = engine::Shape::Kind;

// One shape of an icon, in fractions of the icon's size.
struct Part {
  Shape shape;
  Vec2 center;
  Vec2 size;
  float rotation = 0;
};

Shape Stroke(Kind kind, float thickness) { return Shape::Of(kind, thickness, /*round=*/true); }
Shape ArcOf(float thickness, float sweep) {
  Shape s = Shape::Of(Kind::Arc, thickness);
  s.sweep = sweep;
  return s;
}
Shape RingOf(float thickness) { return Shape::Of(Kind::Ring, thickness); }

// The speaker body and cone shared by the two sound icons.
void AddSpeaker(std::vector<Part>& parts) {
  parts.push_back({Shape::Rounded(0.03f), {-0.25f, 0}, {0.16f, 0.26f}});
  // A triangle turned to point left: its base is the open side of the cone.
  parts.push_back({Shape::Of(Kind::Triangle), {-0.11f, 0}, {0.52f, 0.3f}, 90});
}

std::vector<Part> PartsOf(Icon icon, float s) {
  // Stroke widths are in the part's own units, so they scale with the icon size.
  const float stroke = 0.12f * s;
  std::vector<Part> p;
  switch (icon) {
    case Icon::Gear:
      for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * 45.f;
        float rad = a * 3.14159265f / 180.f;
        p.push_back({Shape::Rounded(0.03f * s), {0.34f * std::cos(rad), 0.34f * std::sin(rad)}, {0.2f, 0.17f}, a});
      }
      p.push_back({RingOf(0.17f * s), {0, 0}, {0.62f, 0.62f}});
      break;
    case Icon::Back:
      p.push_back({Shape::Of(Kind::Arrow, 0.13f * s), {0, 0}, {0.66f, 0.52f}, 180});
      break;
    case Icon::Close:
      p.push_back({Stroke(Kind::Cross, stroke), {0, 0}, {0.56f, 0.56f}});
      break;
    case Icon::Question:
      // The hook: from the left, over the top, down to the bottom of its circle.
      p.push_back({ArcOf(0.13f * s, 0.75f), {0, 0.14f}, {0.5f, 0.5f}, 90});
      p.push_back({Shape::Box(), {0, -0.13f}, {0.13f, 0.16f}});
      p.push_back({Shape::Of(Kind::Ellipse), {0, -0.33f}, {0.15f, 0.15f}});
      break;
    case Icon::Sound:
      AddSpeaker(p);
      // Two waves, each a quarter arc centred on the right.
      p.push_back({ArcOf(0.07f * s, 0.25f), {0.02f, 0}, {0.36f, 0.36f}, -45});
      p.push_back({ArcOf(0.07f * s, 0.25f), {0.02f, 0}, {0.64f, 0.64f}, -45});
      break;
    case Icon::SoundOff:
      AddSpeaker(p);
      p.push_back({Stroke(Kind::Cross, 0.08f * s), {0.28f, 0}, {0.26f, 0.26f}});
      break;
    case Icon::Vibration:
      p.push_back({Shape::Outline(0.07f * s, 0.08f * s), {0, 0}, {0.36f, 0.62f}});
      p.push_back({Shape::Rounded(0.03f * s), {-0.29f, 0}, {0.06f, 0.3f}});
      p.push_back({Shape::Rounded(0.03f * s), {0.29f, 0}, {0.06f, 0.3f}});
      p.push_back({Shape::Rounded(0.03f * s), {-0.4f, 0}, {0.06f, 0.18f}});
      p.push_back({Shape::Rounded(0.03f * s), {0.4f, 0}, {0.06f, 0.18f}});
      break;
    case Icon::Heart:
      p.push_back({Shape::Of(Kind::Heart), {0, -0.02f}, {0.72f, 0.64f}});
      break;
    case Icon::Star:
      p.push_back({Shape::Of(Kind::Star), {0, 0}, {0.76f, 0.72f}});
      break;
    case Icon::Check:
      p.push_back({Stroke(Kind::Check, 0.13f * s), {0, 0}, {0.6f, 0.48f}});
      break;
    case Icon::Plus:
      p.push_back({Stroke(Kind::Plus, stroke), {0, 0}, {0.56f, 0.56f}});
      break;
    case Icon::Hint:
      p.push_back({Shape::Of(Kind::Ellipse), {0, 0.1f}, {0.5f, 0.5f}});
      p.push_back({Shape::Rounded(0.03f * s), {0, -0.2f}, {0.24f, 0.14f}});
      p.push_back({Shape::Rounded(0.03f * s), {0, -0.31f}, {0.18f, 0.06f}});
      break;
    case Icon::Restart: {
      // Most of a circle, open at the top, with an arrow head at its end.
      p.push_back({ArcOf(0.12f * s, 0.8f), {0, 0}, {0.58f, 0.58f}, -60});
      const float end = 348.f * 3.14159265f / 180.f, r = 0.23f;
      p.push_back({Shape::Of(Kind::Triangle), {r * std::sin(end), r * std::cos(end)}, {0.26f, 0.22f}, -78});
      break;
    }
    case Icon::Play:
      p.push_back({Shape::Of(Kind::Triangle), {0.05f, 0}, {0.56f, 0.5f}, -90});
      break;
    case Icon::Home:
      p.push_back({Shape::Of(Kind::Triangle), {0, 0.16f}, {0.74f, 0.34f}});
      p.push_back({Shape::Rounded(0.03f * s), {0, -0.15f}, {0.5f, 0.34f}});
      break;
    case Icon::Video:
      p.push_back({Shape::Rounded(0.06f * s), {-0.08f, 0}, {0.5f, 0.42f}});
      p.push_back({Shape::Of(Kind::Triangle), {0.26f, 0}, {0.3f, 0.2f}, 90});
      break;
    case Icon::Lock:
      p.push_back({ArcOf(0.09f * s, 0.5f), {0, 0.1f}, {0.38f, 0.38f}, 90});
      p.push_back({Shape::Box(), {-0.145f, 0.02f}, {0.09f, 0.16f}});
      p.push_back({Shape::Box(), {0.145f, 0.02f}, {0.09f, 0.16f}});
      p.push_back({Shape::Rounded(0.06f * s), {0, -0.15f}, {0.54f, 0.4f}});
      break;
    case Icon::Chevron:
      p.push_back({Stroke(Kind::Chevron, 0.1f * s), {0.02f, 0}, {0.28f, 0.5f}});
      break;
  }
  return p;
}

}  // namespace

const char* IconName(Icon icon) {
  switch (icon) {
    case Icon::Gear: return "Gear";
    case Icon::Back: return "Back";
    case Icon::Close: return "Close";
    case Icon::Question: return "Question";
    case Icon::Sound: return "Sound";
    case Icon::SoundOff: return "SoundOff";
    case Icon::Vibration: return "Vibration";
    case Icon::Heart: return "Heart";
    case Icon::Star: return "Star";
    case Icon::Check: return "Check";
    case Icon::Plus: return "Plus";
    case Icon::Hint: return "Hint";
    case Icon::Restart: return "Restart";
    case Icon::Play: return "Play";
    case Icon::Home: return "Home";
    case Icon::Video: return "Video";
    case Icon::Lock: return "Lock";
    case Icon::Chevron: return "Chevron";
  }
  return "Icon";
}

engine::SceneObject* MakeIcon(engine::SceneObject& parent, Icon icon, engine::Color color, float size,
                              const std::string& name) {
  engine::SceneObject* holder = parent.AddChild(name);
  holder->rect().SetFixedSize({size, size});
  int i = 0;
  for (const Part& part : PartsOf(icon, size)) {
    engine::SceneObject* o = holder->AddChild(std::string(IconName(icon)) + " " + std::to_string(i++));
    o->rect().SetFixedSize(part.size * size);
    o->rect().set_anchored_position(part.center * size);
    o->rect().set_rotation(part.rotation);
    engine::AddShapeImage(*o, part.shape, color);
  }
  return holder;
}

void RecolorIcon(engine::SceneObject& icon, engine::Color color) {
  std::vector<engine::Image*> images;
  icon.GetComponentsInChildren(images, /*include_inactive=*/true);
  for (engine::Image* image : images) image->set_color(color);
}

}  // namespace nonogram

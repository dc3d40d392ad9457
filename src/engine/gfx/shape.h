// The vector shapes the game's interface is drawn from. A shape is always
// laid out inside a local rectangle (layout units, y up); the renderer's
// transform places, scales and rotates it.
#pragma once

namespace engine {

// What to fill inside a local rectangle. "Up" is +y of the local space.
struct Shape {
  enum class Kind {
    Rect,          // the whole rectangle
    RoundedRect,   // corners rounded by `radius` (clamped to half the smaller side; huge = capsule)
    Ellipse,       // the ellipse touching all four sides
    Frame,         // a rectangular outline `thickness` wide, its outer edge on the rectangle
    RoundedFrame,  // the outline of a RoundedRect; the inner corner radius is radius - thickness
    Ring,          // the outline of the Ellipse, `thickness` wide, inside the ellipse
    Cross,         // an X of two strokes along the diagonals, ends inside the rectangle
                   // (strokes too fat for the rectangle are thinned to the fattest X that fits)
    Check,         // a tick: a short stroke down to the lower middle, a long one up to the right,
                   // the whole stroke stretched to fill the rectangle
    Heart,         // a heart, lobes at the top, point at the bottom, filling the rectangle
    Triangle,      // pointing up: base along the bottom, apex at the top middle
    Star,          // five points, one pointing up, filling the rectangle
    Plus,          // a horizontal and a vertical stroke through the centre, edge to edge
    Minus,         // a horizontal stroke through the centre, edge to edge
    Diamond,       // the rhombus through the four side midpoints
    Chevron,       // a ">" stroke pointing right, filling the rectangle (rotate for other directions)
    Arrow,         // a right-pointing arrow: a shaft `thickness` tall and a triangular head
    Pie,           // an ellipse sector of `sweep` turns, clockwise from the top (timers)
    Arc,           // a Ring segment of `sweep` turns, clockwise from the top (progress rings)
  };

  Kind kind = Kind::Rect;
  // Corner radius of RoundedRect / RoundedFrame, local units.
  float radius = 0;
  // Width of outlines and strokes, local units; 0 picks a default: a tenth of the
  // smaller side for outlines, a fifth for strokes (Cross, Check, Plus, Minus,
  // Chevron) and a third of the height for the Arrow's shaft. A stroke thinner than
  // a pixel on screen is drawn a pixel wide and as much fainter.
  float thickness = 0;
  // Strokes (Cross, Check, Plus, Minus, Chevron) end in half circles instead of square
  // ends, and bends are rounded too.
  bool round_caps = false;
  // Fraction of a full turn covered by Pie and Arc (0..1).
  float sweep = 1;

  // Convenience constructors for the common cases.
  static constexpr Shape Box() { return {}; }
  static constexpr Shape Rounded(float r) { return {Kind::RoundedRect, r, 0, false, 1}; }
  static constexpr Shape Outline(float t, float r = 0) {
    return {r > 0 ? Kind::RoundedFrame : Kind::Frame, r, t, false, 1};
  }
  static constexpr Shape Of(Kind k, float thickness_ = 0, bool round = false) {
    return {k, 0, thickness_, round, 1};
  }
};

}  // namespace engine

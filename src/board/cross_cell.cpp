/*
 * Derives a cell's look from its stored mark: each redraw recomputes which images are enabled and
 * their colours, taken from the owning board or from fixed fallbacks without one. The final reveal
 * is separate and ignores the mark: one call captures the start colours, later calls blend from
 * them, so the preparation must come first. Missing images are skipped throughout.
 */
#include "board/cross_cell.h"

#include <algorithm>

#include "board/board_tweens.h"
#include "board/cross_grid.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace nonogram {

namespace {
// Used when a cell has no board (a template being built, a test).
constexpr engine::Color kFallbackDot{0.16f, 0.27f, 0.52f, 1};
constexpr engine::Color kFallbackBorder{0.12f, 0.2f, 0.4f, 1};
constexpr engine::Color kFallbackEmptyFrame{0.85f, 0.87f, 0.9f, 1};
}  // namespace

CrossGrid* CrossCell::grid() const { return static_cast<CrossGrid*>(grid_.get()); }
void CrossCell::set_grid(CrossGrid* grid) { grid_ = grid; }

engine::Color CrossCell::DotColor() const { return grid() ? grid()->currColorDot() : kFallbackDot; }
engine::Color CrossCell::CrossColor() const { return grid() ? grid()->currColorCross() : kFallbackDot; }
engine::Color CrossCell::BorderColor() const { return grid() ? grid()->currColorBorder() : kFallbackBorder; }
engine::Color CrossCell::EmptyFrameColor() const { return grid() ? grid()->cellColors[1] : kFallbackEmptyFrame; }

void CrossCell::ShowState(CellState v) {
  state_ = v;
  Redraw();
}

void CrossCell::Redraw() {
  const bool crossed = state_ == CellState::Crossed;
  const bool marked = state_ == CellState::Marked;
  if (icon) {
    icon->set_enabled(crossed);
    if (crossed) icon->set_color(CrossColor());
  }
  if (border) {
    border->set_enabled(marked);
    if (marked) border->set_color(BorderColor());
  }
  if (image) image->set_color(marked ? DotColor() : engine::Color::White());
}

void CrossCell::Setup(bool solid) {
  isSolid = solid;
  ShowState(CellState::Unchecked);
  if (image) image->set_color(engine::Color::White());
}

// Scaling the frame by m thickens its lines, and shrinking its anchors by m cancels the growth in
// area. For m = 2 the anchors run from 0.25 to 0.75, and scale 2 spreads that half back over the
// whole cell. The check keeps zero out of the divisions.
void CrossCell::SetBorderMultiplier(float m) {
  if (m <= 0) return;
  if (border) {
    auto& r = border->object().rect();
    r.set_scale(m);
    r.set_anchors({0.5f - 0.5f / m, 0.5f - 0.5f / m}, {0.5f + 0.5f / m, 0.5f + 0.5f / m});
  }
  object().rect().set_size_delta(kCellInset * m);
}

void CrossCell::PrepareToColorize(const engine::Color& target) {
  // A tween still running on the square would overwrite the start colour set below.
  if (image) KillTweens(object().scene(), image);
  colorize_progress_ = 0;
  if (border) border->set_enabled(true);
  colorize_target_ = target;
  // Start colours follow the solution flag, not the mark shown.
  square_start_ = isSolid ? DotColor() : engine::Color::White();
  frame_start_ = isSolid ? BorderColor() : EmptyFrameColor();
  if (image) image->set_color(square_start_);
  if (border) border->set_color(frame_start_);
}

void CrossCell::SetColorizeProgress(float p) {
  colorize_progress_ = p;
  if (image) image->set_color(engine::Lerp(square_start_, colorize_target_, p));
  if (border) {
    border->set_color(engine::Lerp(frame_start_, colorize_target_, p));
    // At the end the frame has the square's colour: drawing it would change nothing.
    border->set_enabled(p < 1.f);
  }
  // The cross is gone after the first third of the reveal.
  if (icon) {
    const engine::Color cross = CrossColor();
    // Only alpha changes: at p = 0.2 the cross has lost 60% of its opacity, and from one third on
    // min holds it at fully transparent.
    icon->set_color(engine::Lerp(cross, cross.WithAlpha(0), std::min(3 * p, 1.f)));
  }
}

}  // namespace nonogram

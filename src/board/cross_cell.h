// One cell of the board as drawn: whether it is filled in the solution (for
// the reveal), the mark it shows (square, cross symbol, dot frame), and its
// part of the final colour reveal. What may be written into a cell is the
// play session's rule, not the cell's.
#pragma once

#include "core/cell_state.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"

namespace nonogram {

class CrossGrid;

class CrossCell : public engine::Cloneable<CrossCell> {
 public:
  // How much smaller than its slot a cell is (times the border multiplier):
  // the gap lets the board's grid lines show.
  static constexpr engine::Vec2 kCellInset{-2, -2};

  // Filled in the solution.
  bool isSolid = false;
  // Position on the board; (0, 0) is the top-left cell.
  engine::Vec2i coord{0, 0};
  // The cell's square: white when empty, the dot colour when marked.
  engine::Ref<engine::Image> image{this};
  // The cross symbol, shown only for a cross.
  engine::Ref<engine::Image> icon{this};
  // The frame around a dot, shown only for a dot.
  engine::Ref<engine::Image> border{this};

  // The owning board (set in the cell template; clones keep it).
  CrossGrid* grid() const;
  void set_grid(CrossGrid* grid);

  // The mark shown.
  CellState State() const { return state_; }
  // Shows a mark.
  void ShowState(CellState v);
  // Starts a puzzle: the solution flag, no mark (without event), a white square.
  void Setup(bool solid = false);
  // Thicker lines on small screens: the frame keeps its area with lines m
  // times as thick, and the cell's gap grows m times.
  void SetBorderMultiplier(float m);

  // Readies the colour reveal towards `target` from the cell's current look.
  void PrepareToColorize(const engine::Color& target);
  // Progress 0..1 of the colour reveal.
  float ColorizeProgress() const { return colorize_progress_; }
  // Moves the colour reveal to `p`: square and frame blend to the target, the cross fades out early.
  void SetColorizeProgress(float p);

  // Points a cloned cell at its own square, cross and frame.

 private:
  void Redraw();
  engine::Color DotColor() const;
  engine::Color CrossColor() const;
  engine::Color BorderColor() const;
  engine::Color EmptyFrameColor() const;

  // A Ref to the base, so it follows clones without this header and the
  // board's including each other.
  engine::Ref<engine::Component> grid_{this};
  CellState state_ = CellState::Unchecked;
  float colorize_progress_ = 0;
  engine::Color colorize_target_;
  engine::Color square_start_;
  engine::Color frame_start_;
};

}  // namespace nonogram

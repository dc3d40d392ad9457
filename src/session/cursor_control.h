// The cursor control mode's state and its screen parts. In this mode the
// board works like a touchpad: a finger moves a cursor over the board, a tap
// applies the current tool at the cursor, and a long press starts a line
// that is previewed on the board and applied when the finger lifts. The
// controller's side is in cursor_control.cpp; the rules of a line are the
// touch mode's (the session's gesture rules).
#pragma once

#include <vector>

#include "core/board.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace nonogram {

// The screen elements of the cursor mode (all optional).
struct CursorParts {
  explicit CursorParts(engine::Component* owner)
      : indicator(owner), modeIcon(owner), modeDot(owner), modeCross(owner), touchArea(owner), toggle(owner) {}
  engine::Ref<engine::SceneObject> indicator;  // follows the cursor; its pivot is animated
  engine::Ref<engine::SceneObject> modeIcon;   // the tool at the cursor
  engine::Ref<engine::SceneObject> modeDot;    // the icon's dot sprite
  engine::Ref<engine::SceneObject> modeCross;  // the icon's cross sprite
  engine::Ref<engine::SceneObject> touchArea;  // more room for the finger around the board, cursor mode only
  engine::Ref<engine::SceneObject> toggle;     // the game screen's switch between touch and cursor
};

// The cursor's state, in the board's layout space (origin at the board's
// top-left corner, y ≤ 0 inside).
struct PenControl {
  // Pivot of the indicator at rest and while pressed or drawing.
  static constexpr engine::Vec2 kPivotIdle{0.1f, 0.2f}, kPivotActive{0.2f, 0.3f};
  // How far inside every edge of the board the cursor stays, layout units.
  static constexpr float kEdgeInset = 2;
  // The indicator's look returns this long after a tap (real seconds).
  static constexpr double kTapLookSeconds = 0.1;
  // The previewed cells: a pale square with a blue frame, the tool drawn in blue.
  static constexpr engine::Color kPreviewSquare{0.83f, 0.95f, 1, 1};
  static constexpr engine::Color kPreviewFrame{0.2f, 0.35f, 0.69f, 1};
  static constexpr engine::Color kPreviewMark{0.29f, 0.56f, 0.89f, 1};

  engine::Vec2 coord{0, 0};  // the cursor
  engine::Vec2 area{0, 0};   // the board's size
  float speedCoef = 1;       // layout units per screen pixel
  float speedMul = 1;        // the player's cursor speed
  float longPressDelay = 0.3f;
  double touchTimestamp = 0;  // game time of the last touch down
  bool pressed = false;       // a finger is down on the touch area
  bool dragged = false;       // that finger has begun a drag
  bool isDrawMode = false;    // a long press started a line
  CellCoord dragStart{0, 0};  // the line's first cell
  // The line's start with -1 in x once locked to its row, -1 in y once locked to its column.
  CellCoord dragFrom{0, 0};
  // The previewed rectangle of cells (min and max corners); none when `previewing` is false.
  bool previewing = false;
  CellCoord previewMin{0, 0}, previewMax{0, 0};
  int previewCount = 0;  // the cells from the start to the cursor, what the counter shows
};

// The cursor kept 2 units inside every edge of a board of `area`.
engine::Vec2 ClampCursor(engine::Vec2 p, engine::Vec2 area);

// A drag step while drawing: locks the line on the first step to another
// cell — to the row when the new cell is in the start row, otherwise to the
// column — and projects the position onto the locked line's centre.
// `cellSize` is the board's cell size; returns the projected position.
// Sets `*lockedNow` to 0 (row) or 1 (column) when this step locked the line, else -1.
engine::Vec2 LockAndProject(PenControl& pen, engine::Vec2 pos, CellCoord posCell, engine::Vec2 cellSize,
                            int* lockedNow);

// The cells from `a` to `b` (inclusive), row by row.
std::vector<CellCoord> CellsBetween(CellCoord a, CellCoord b);

}  // namespace nonogram

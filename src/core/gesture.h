// The gesture rules as pure steps. A press picks the cell a gesture starts on
// and the state it writes; moving then reaches only cells in the start row or
// column. The second changed cell locks the gesture to its line, and later
// positions are projected onto that line. A fast swipe fills the cells it
// jumped over, and a position outside the board is kept at most one step
// beyond an edge, so coming back in fills the cells from that edge.
#pragma once

#include <vector>

#include "core/board.h"

namespace nonogram {

// The tool a gesture plays with.
enum class Tool { Dot, Cross };

// The state a tool places.
constexpr CellState TargetOf(Tool tool) { return tool == Tool::Dot ? CellState::Marked : CellState::Crossed; }

// One gesture in progress.
struct Gesture {
  // The start cell; x is −1 once locked to the start row, y −1 once locked to the start column.
  CellCoord from{0, 0};
  // The last cell the gesture reached (may be one step outside the board).
  CellCoord last{0, 0};
  // The state the gesture writes.
  CellState writes = CellState::Unchecked;
  // The state of the start cell when the gesture began.
  CellState startState = CellState::Unchecked;
  // The tool (the switch's, or the other one under a desktop's secondary button).
  Tool tool = Tool::Dot;
  // No more cells change in this gesture.
  bool canceled = false;
  bool operator==(const Gesture&) const = default;
};

// What a gesture may do to a cell it reached.
enum class CellVerdict {
  Change,        // write the gesture's state
  Keep,          // leave the cell as it is
  DotsFilled,    // classic mode: every dot is placed; the gesture ends
};

// A gesture starting on `cell`: in the classic mode a gesture that starts on
// its own tool's mark erases.
Gesture StartGesture(const Board& board, CellCoord cell, Tool tool, bool classic);

// The pointer moved to `touched` (any coordinate, also outside the board).
// Returns the cells the gesture enters, in order, and updates `gesture.last`.
// Cells are entered only when they share the start row or column.
std::vector<CellCoord> ReachCells(Gesture& gesture, CellCoord touched, const Board& board);

// Whether the gesture may write into `cell`. Lives mode: only empty cells
// change (a wrong one is then a mistake). Classic mode: empty cells and
// cells in the start cell's state change, and no dot beyond the number of
// filled cells is placed.
CellVerdict JudgeCell(const Gesture& gesture, const Board& board, CellCoord cell, bool classic);

// After a cell changed: a cell off the start column locks the gesture to its
// row, one off the start row to its column.
void LockToLine(Gesture& gesture, CellCoord changed);

}  // namespace nonogram

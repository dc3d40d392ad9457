#include "core/gesture.h"

#include <algorithm>

namespace nonogram {

Gesture StartGesture(const Board& board, CellCoord cell, Tool tool, bool classic) {
  Gesture g;
  g.from = cell;
  g.last = cell;
  g.tool = tool;
  const CellState target = TargetOf(tool);
  g.startState = board.Contains(cell) ? board.State(cell) : CellState::Unchecked;
  g.writes = classic && g.startState == target ? CellState::Unchecked : target;
  return g;
}

std::vector<CellCoord> ReachCells(Gesture& g, CellCoord c, const Board& board) {
  std::vector<CellCoord> entered;
  // A gesture locked to a line follows the pointer's projection onto it.
  if (g.from.x == -1) c.y = g.from.y;
  if (g.from.y == -1) c.x = g.from.x;
  auto enter = [&](CellCoord cell) {
    if (board.Contains(cell) && (cell.x == g.from.x || cell.y == g.from.y)) entered.push_back(cell);
  };
  if (c != g.last && board.Contains(c)) {
    // A fast swipe jumps cells: enter each one in between, from the last towards the new.
    if (c.x == g.from.x && g.last.x == g.from.x) {
      const int step = c.y > g.last.y ? 1 : -1;
      for (int y = g.last.y + step; y != c.y; y += step) enter({c.x, y});
    } else if (c.y == g.from.y && g.last.y == g.from.y) {
      const int step = c.x > g.last.x ? 1 : -1;
      for (int x = g.last.x + step; x != c.x; x += step) enter({x, c.y});
    }
    g.last = c;
    enter(c);
    return entered;
  }
  // Outside the board the last position stays at most one step beyond an edge.
  g.last = {std::clamp(c.x, 0, board.Width()), std::clamp(c.y, 0, board.Height())};
  return entered;
}

CellVerdict JudgeCell(const Gesture& g, const Board& board, CellCoord cell, bool classic) {
  const CellState now = board.State(cell);
  if (classic && g.tool == Tool::Dot && g.writes == CellState::Marked && now == CellState::Unchecked &&
      board.Solids() > 0 && board.Count(CellState::Marked) >= board.Solids())
    return CellVerdict::DotsFilled;
  if (now == CellState::Unchecked) return CellVerdict::Change;
  // Lives mode: placed marks stay. Classic mode: only cells like the start cell change.
  return classic && now == g.startState ? CellVerdict::Change : CellVerdict::Keep;
}

void LockToLine(Gesture& g, CellCoord changed) {
  if (changed.x != g.from.x) g.from.x = -1;
  if (changed.y != g.from.y) g.from.y = -1;
}

}  // namespace nonogram

// The puzzle being solved: its solution, the player's mark in every cell and
// the verdict on every line (complete, which clue numbers are satisfied).
// Plain data and rules, no drawing: the board's scene components show it.
//
// Coordinates: x to the right, y downwards, (0, 0) the top-left cell; cell
// index x + y × width. Lines: all columns first (index x), then all rows
// (index width + y).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/cell_state.h"
#include "core/line_rules.h"

namespace nonogram {

// A cell position on the board (or one step outside it, for a gesture).
struct CellCoord {
  int x = 0;
  int y = 0;
  bool operator==(const CellCoord&) const = default;
};

class Board {
 public:
  // What one write did to the board.
  struct Change {
    bool changed = false;          // the cell's state is different now
    bool columnCompleted = false;  // the cell's column has just become complete
    bool rowCompleted = false;     // the cell's row has just become complete
  };

  // An empty board of size 0 × 0.
  Board() = default;
  // A board of `width` × `height` with the solution's filled cells (index x + y × width), all unchecked.
  Board(int width, int height, std::vector<bool> solution);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int CellCount() const { return width_ * height_; }
  bool Empty() const { return CellCount() == 0; }
  // Whether a coordinate lies on the board.
  bool Contains(CellCoord c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
  int IndexOf(CellCoord c) const { return c.x + c.y * width_; }
  CellCoord CoordOf(int index) const { return {index % width_, index / width_}; }

  // Filled in the solution.
  bool IsFilled(CellCoord c) const { return solution_[static_cast<size_t>(IndexOf(c))]; }
  // The player's mark.
  CellState State(CellCoord c) const { return states_[static_cast<size_t>(IndexOf(c))]; }
  // The cell's true mark: a dot on a filled cell, a cross on an empty one.
  CellState Answer(CellCoord c) const { return IsFilled(c) ? CellState::Marked : CellState::Crossed; }
  // A dot on an empty cell or a cross on a filled one: what the lives mode refuses.
  bool IsWrong(CellCoord c, CellState s) const;
  const std::vector<bool>& Solution() const { return solution_; }

  // The classic mode: lines may become incomplete again. In the lives mode a
  // complete line keeps its verdict whatever happens to its cells.
  bool Classic() const { return classic_; }
  void SetClassic(bool on) { classic_ = on; }

  // Writes a state and re-evaluates the cell's column, then its row. No rule
  // of the game is applied here: the session decides what may be written.
  Change Set(CellCoord c, CellState s);
  // Applies a "?Ox" states map (index order) as far as both go, then judges every line afresh.
  void ApplyStatesMap(std::string_view map);
  // Re-evaluates every line from its cells.
  void EvaluateAllLines();

  // --- Lines.
  int LineCount() const { return width_ + height_; }
  int ColumnLine(int x) const { return x; }
  int RowLine(int y) const { return width_ + y; }
  Direction LineDirection(int line) const { return line < width_ ? Direction::Column : Direction::Row; }
  // The clue numbers of a line (columns read top down, rows left to right); empty for a blank line.
  const std::vector<int>& Clue(int line) const { return clues_[static_cast<size_t>(line)]; }
  // The line's verdict: complete, and which clue numbers are satisfied.
  const LineMatch& Match(int line) const { return matches_[static_cast<size_t>(line)]; }
  bool IsComplete(int line) const { return Match(line).complete; }
  // Every line is complete (false on an empty board).
  bool AllLinesComplete() const;
  // A line's marks, one of "?Ox" per cell.
  std::string LineData(int line) const;
  // "Row:3 1" for a line.
  std::string LineDescription(int line) const;

  // --- Counts.
  // All marks, one of "?Ox" per cell in index order (the saved states map).
  std::string StatesMap() const;
  // Cells holding `s`.
  int Count(CellState s) const;
  // Filled cells of the solution.
  int Solids() const { return solids_; }
  // Dots on empty cells (crosses on filled cells are not counted).
  int WrongDots() const;

 private:
  bool EvaluateLine(int line);

  int width_ = 0;
  int height_ = 0;
  int solids_ = 0;
  bool classic_ = false;
  std::vector<bool> solution_;
  std::vector<CellState> states_;
  std::vector<std::vector<int>> clues_;
  std::vector<LineMatch> matches_;
};

}  // namespace nonogram

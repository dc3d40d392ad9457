// The player's state of one cell and its one-character text form, used in a
// line's row data and in the saved states map.
#pragma once

#include <cstdint>
#include <string_view>

namespace nonogram {

// What the player has put in a cell; the value indexes `kCharStates`.
enum class CellState : int32_t {
  Unchecked = 0,  // nothing placed
  Marked = 1,     // a dot: the player says the cell is filled
  Crossed = 2,    // a cross: the player says the cell is empty
};

// One character per state, in value order.
inline constexpr std::string_view kCharStates = "?Ox";

// The text character of a state.
constexpr char ToChar(CellState s) { return kCharStates[static_cast<int32_t>(s)]; }

// The state a saved character stands for: only "O" and "x" mean something,
// anything else (including "?") reads as unchecked.
constexpr CellState CellStateFromChar(char c) {
  if (c == 'O') return CellState::Marked;
  if (c == 'x') return CellState::Crossed;
  return CellState::Unchecked;
}

}  // namespace nonogram

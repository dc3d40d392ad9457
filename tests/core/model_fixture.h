// Boards drawn as rows of text for the model's tests: '#' filled, '.' empty;
// marks read back the same way: 'O' a dot, 'x' a cross, '.' nothing.
#pragma once

#include <string>
#include <vector>

#include "core/board.h"
#include "core/play_session.h"

namespace nonogram::testing {

// The picture most cases play: a corner of six filled cells, top row first.
inline const std::vector<std::string> kPicture = {
    "###..",
    "#....",
    "#.#..",
    ".....",
    ".....",
};

inline Board BoardOf(const std::vector<std::string>& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = h ? static_cast<int>(rows[0].size()) : 0;
  std::vector<bool> solution;
  for (const std::string& row : rows)
    for (char c : row) solution.push_back(c == '#');
  return Board(w, h, solution);
}

inline std::vector<std::string> MarksOf(const Board& board) {
  std::vector<std::string> rows;
  for (int y = 0; y < board.Height(); ++y) {
    std::string row;
    for (int x = 0; x < board.Width(); ++x) {
      const CellState s = board.State({x, y});
      row += s == CellState::Marked ? 'O' : s == CellState::Crossed ? 'x' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// A session on a new puzzle of `rows`.
inline PlaySession SessionOf(const std::vector<std::string>& rows, bool classic = false) {
  PlaySession s;
  s.Start(BoardOf(rows), classic, LevelStart{});
  return s;
}

// One gesture: a press on the first cell, then a drag over the others.
inline SessionEvents PlayGesture(PlaySession& s, const std::vector<CellCoord>& path, Tool tool = Tool::Dot) {
  SessionEvents all = s.Press(path.front(), tool);
  for (size_t i = 1; i < path.size(); ++i) {
    SessionEvents more = s.Drag(path[i]);
    all.insert(all.end(), more.begin(), more.end());
  }
  return all;
}

inline int CountOf(const SessionEvents& events, SessionEvent::Kind kind) {
  int n = 0;
  for (const SessionEvent& e : events) n += e.kind == kind;
  return n;
}

}  // namespace nonogram::testing

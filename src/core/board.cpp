/*
 * Keeps the player's marks and each line's verdict in step with a fixed solution. The constructor
 * derives the clues once; after that, Set and ApplyStatesMap change marks and pass the affected
 * lines to EvaluateLine. That method turns a line into text, matches it against its clue and
 * stores the verdict, which the queries then read. Outside the classic mode a complete verdict is
 * frozen, so the order of clearing and judging matters.
 */
#include "core/board.h"

#include <algorithm>

namespace nonogram {

Board::Board(int width, int height, std::vector<bool> solution)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), solution_(std::move(solution)) {
  // A short solution is padded with empty cells and a long one cut, before the count below, so
  // surplus flags never reach solids_.
  solution_.resize(static_cast<size_t>(CellCount()), false);
  states_.assign(static_cast<size_t>(CellCount()), CellState::Unchecked);
  solids_ = static_cast<int>(std::count(solution_.begin(), solution_.end(), true));
  clues_.resize(static_cast<size_t>(LineCount()));
  matches_.resize(static_cast<size_t>(LineCount()));
  for (int line = 0; line < LineCount(); ++line) {
    std::vector<bool> filled;
    const bool column = line < width_;
    const int n = column ? height_ : width_;
    for (int i = 0; i < n; ++i) filled.push_back(IsFilled(column ? CellCoord{line, i} : CellCoord{i, line - width_}));
    clues_[static_cast<size_t>(line)] = RunLengths(filled);
  }
  EvaluateAllLines();
}

// Unchecked is never wrong. The cell must lie on the board, since IsFilled does not check.
bool Board::IsWrong(CellCoord c, CellState s) const {
  return (s == CellState::Crossed && IsFilled(c)) || (s == CellState::Marked && !IsFilled(c));
}

Board::Change Board::Set(CellCoord c, CellState s) {
  Change change;
  if (!Contains(c)) return change;
  CellState& cell = states_[static_cast<size_t>(IndexOf(c))];
  change.changed = cell != s;
  // The mark is written before the lines are judged, because EvaluateLine reads it back from
  // states_. Writing the same state again still judges both lines, with `changed` false.
  cell = s;
  change.columnCompleted = EvaluateLine(ColumnLine(c.x));
  change.rowCompleted = EvaluateLine(RowLine(c.y));
  return change;
}

// Extra characters are ignored, and a short map leaves the remaining cells as they were. Verdicts
// are cleared first because, in the lives mode, EvaluateLine would skip a line already complete.
void Board::ApplyStatesMap(std::string_view map) {
  const size_t n = std::min(map.size(), states_.size());
  for (size_t i = 0; i < n; ++i) states_[i] = CellStateFromChar(map[i]);
  // New marks get fresh verdicts: a line complete before the map may not be any more.
  for (LineMatch& m : matches_) m = LineMatch{};
  EvaluateAllLines();
}

void Board::EvaluateAllLines() {
  for (int line = 0; line < LineCount(); ++line) EvaluateLine(line);
}

bool Board::EvaluateLine(int line) {
  LineMatch& match = matches_[static_cast<size_t>(line)];
  // In the lives mode a completed line never changes again.
  if (match.complete && !classic_) return false;
  const bool wasComplete = match.complete;
  match = MatchLine(LineData(line), Clue(line));
  // True only on the step from incomplete to complete. In the classic mode a line that is broken
  // and completed again reports it again.
  return match.complete && !wasComplete;
}

bool Board::AllLinesComplete() const {
  // all_of is true for an empty range, so without the count a board with no lines would pass as
  // solved.
  return LineCount() > 0 && std::all_of(matches_.begin(), matches_.end(), [](const LineMatch& m) { return m.complete; });
}

std::string Board::LineData(int line) const {
  std::string data;
  if (line < width_) {
    for (int y = 0; y < height_; ++y) data += ToChar(State({line, y}));
  } else {
    for (int x = 0; x < width_; ++x) data += ToChar(State({x, line - width_}));
  }
  return data;
}

std::string Board::LineDescription(int line) const {
  std::vector<IndicatorState> indicators;
  for (int digit : Clue(line)) indicators.push_back({digit, false});
  return LineToString(LineDirection(line), indicators);
}

// ApplyStatesMap reads this same order and alphabet, so a saved map restores the marks on a board
// of the same size.
std::string Board::StatesMap() const {
  std::string map;
  map.reserve(states_.size());
  for (CellState s : states_) map += ToChar(s);
  return map;
}

int Board::Count(CellState s) const { return static_cast<int>(std::count(states_.begin(), states_.end(), s)); }

int Board::WrongDots() const {
  int wrong = 0;
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i] == CellState::Marked && !solution_[i]) ++wrong;
  return wrong;
}

}  // namespace nonogram

/*
 * Keeps a line's clue, verdict and drawing in step with the board's cells. Loading reads the
 * solution into runs, stores them as clue numbers and evaluates the line; a later evaluation turns
 * the player's marks into a string, matches it against the clue and redraws only if the verdict
 * changed. The cells belong to the board, so a line without one has size zero and draws nothing.
 */
#include "board/cross_column.h"

#include "board/board_tweens.h"
#include "board/cross_cell.h"
#include "board/cross_grid.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace nonogram {

engine::Image* CrossColumn::Image() {
  if (!image_) image_ = object().GetComponent<engine::Image>();
  return image_;
}

CrossGrid* CrossColumn::grid() const { return static_cast<CrossGrid*>(grid_.get()); }
void CrossColumn::set_grid(CrossGrid* grid) { grid_ = grid; }

CrossCell* CrossColumn::Item(int i) const {
  if (!grid()) return nullptr;
  // Cells are stored row by row, so a row steps by 1 and a column by the width. On a board 10
  // wide, cell 4 of row 3 is index 34, and cell 4 of column 3 is index 43.
  const int index = dir == Direction::Row ? i + coord * grid()->size.x : coord + i * grid()->size.x;
  // A line never reads past the cells that exist (e.g. between a size change and the regeneration).
  if (index < 0 || index >= static_cast<int>(grid()->Cells().size())) return nullptr;
  return grid()->Cells()[static_cast<size_t>(index)];
}

int CrossColumn::Size() const {
  if (!grid()) return 0;
  return dir == Direction::Row ? grid()->size.x : grid()->size.y;
}

void CrossColumn::Setup() {
  isComplete = false;
  SetNumbers(GetRowMap(false));
}

// Callers clear isComplete first; otherwise, outside the heartless mode, CompareRowMap returns at
// once and the new clue is never evaluated. The explicit UpdateText is needed because ShowMatch
// skips drawing when the verdict is unchanged, even though the numbers are new.
void CrossColumn::SetNumbers(const std::vector<int>& numbers) {
  indicators.clear();
  for (int n : numbers) indicators.push_back({n, false});
  CompareRowMap();
  UpdateText();
}

std::vector<int> CrossColumn::GetRowMap(bool byMarked) const {
  const int n = Size();
  std::vector<bool> filled(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const CrossCell* cell = Item(i);
    // A missing cell counts as empty and so ends a run.
    filled[static_cast<size_t>(i)] = cell && (byMarked ? cell->State() == CellState::Marked : cell->isSolid);
  }
  return RunLengths(filled);
}

std::string CrossColumn::GetRowData() const {
  const int n = Size();
  std::string data(static_cast<size_t>(n), ToChar(CellState::Unchecked));
  for (int i = 0; i < n; ++i)
    if (const CrossCell* cell = Item(i)) data[static_cast<size_t>(i)] = ToChar(cell->State());
  return data;
}

bool CrossColumn::CompareRowMap() {
  // In the lives mode a completed line never changes again.
  if (isComplete && !(grid() && grid()->HeartlessMode())) return false;
  std::vector<int> clue;
  clue.reserve(indicators.size());
  for (const auto& ind : indicators) clue.push_back(ind.digit);
  return ShowMatch(MatchLine(GetRowData(), clue));
}

bool CrossColumn::ShowMatch(const LineMatch& match) {
  bool same = match.complete == isComplete;
  for (size_t i = 0; same && i < indicators.size() && i < match.marked.size(); ++i)
    same = indicators[i].marked == match.marked[i];
  // Nothing new to show: a wave running on the line goes on.
  if (same) return false;
  // Stopped before the redraw, so that a running wave cannot paint over the new colours.
  KillTweens(object().scene(), text_mp);
  KillTweens(object().scene(), Image());
  const bool wasComplete = isComplete;
  isComplete = match.complete;
  for (size_t i = 0; i < indicators.size() && i < match.marked.size(); ++i) indicators[i].marked = match.marked[i];
  UpdateText();
  // True only on the change from incomplete to complete, so a caller can react once per
  // completion.
  return isComplete && !wasComplete;
}

void CrossColumn::UpdateText() {
  if (!grid()) return;
  const auto& colors = grid()->columnColors;
  // A line completed in the lives mode keeps its text; the solved wave owns its colours.
  if (text_mp && (!isComplete || grid()->HeartlessMode() || grid()->IsGeneratingNow())) {
    text_mp->SetText(BuildClueText(indicators, dir, isComplete, engine::ToHexRGBA(colors[3])));
    text_mp->set_color(isComplete ? colors[3] : colors[2]);
  }
  if (engine::Image* bg = Image()) {
    bg->set_color(isComplete ? colors[1] : colors[0]);
    const auto& sprites = grid()->colSprites;
    size_t index = isComplete ? 1 : 0;
    // A complete line on a board 15 wide takes sprite 1 + 2 = 3. With fewer than three sprites the
    // narrow pair serves all widths, and an index past the end leaves the current sprite in place.
    if (grid()->size.x >= 13 && sprites.size() >= 3) index += 2;
    if (index < sprites.size()) bg->set_sprite(sprites[index]);
  }
  if (iconComplete) iconComplete->set_enabled(isComplete);
}

}  // namespace nonogram

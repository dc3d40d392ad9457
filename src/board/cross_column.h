// One row or column line of the board: its clue numbers, the label that
// shows them beside the board, which numbers the player's dots satisfy, and
// whether the line is complete. The rules themselves are in line_rules.h;
// this component applies them to the board's cells and draws the result.
#pragma once

#include <string>
#include <vector>

#include "core/line_rules.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace nonogram {

class CrossCell;
class CrossGrid;

class CrossColumn : public engine::Cloneable<CrossColumn> {
 public:
  // The label showing the clue numbers.
  engine::Ref<engine::Label> text_mp{this};
  // The owning board.
  CrossGrid* grid() const;
  void set_grid(CrossGrid* grid);
  // Which line: the x of a column, the y of a row.
  int32_t coord = 0;
  // Column or row.
  Direction dir = Direction::Column;
  // The clue numbers in reading order (top down, or left to right).
  std::vector<IndicatorState> indicators;
  // The player's dots on this line match its clue.
  bool isComplete = false;
  // Shown only while the line is complete; optional.
  engine::Ref<engine::Image> iconComplete{this};

  // The line's own background (the image on its object, looked up once).
  engine::Image* Image();
  // The i-th cell along the line.
  CrossCell* Item(int i) const;
  // The number of cells along the line.
  int Size() const;

  // Takes the clue from the solution and starts incomplete.
  void Setup();
  // Replaces the clue numbers, re-evaluates the line and redraws.
  void SetNumbers(const std::vector<int>& numbers);
  // Runs along the line of solution cells (byMarked false) or of the player's dots.
  std::vector<int> GetRowMap(bool byMarked = false) const;
  // The line's states as "?Ox" characters in reading order.
  std::string GetRowData() const;
  // The run matcher (see line_rules.h).
  static int FindSequence(int count, std::string_view dataPart, bool frBg = true) {
    return nonogram::FindSequence(count, dataPart, frBg);
  }
  // Re-evaluates the line; true only on the call that makes it complete.
  bool CompareRowMap();
  // Shows a verdict on the line: complete, and which numbers are satisfied
  // (the same verdict again changes nothing). True when it has just become complete.
  bool ShowMatch(const LineMatch& match);
  // Redraws the label, background and icon from the current state.
  void UpdateText();
  // "Row:3 1".
  std::string ToString() const { return LineToString(dir, indicators); }

  // A line that becomes active shows its current state.
  void OnEnable() override { UpdateText(); }
  // Points a cloned line at its own label, icon and background.

 private:
  engine::Ref<engine::Image> image_{this};
  // The owning board, as a Ref to the base so it follows clones without this
  // header and the board's including each other.
  engine::Ref<engine::Component> grid_{this};
};

}  // namespace nonogram

// The playing board: lays out cells, clue lines, dividers and the cursor
// highlights for a grid size (generated lazily, objects reused across sizes),
// loads a picture's solution or a saved states map, maps positions to cells,
// and plays the board's animations: the line-solved wave and the final
// colour reveal.
//
// Sections: settings and assets · set-up · coordinates · highlights · animations.
// Implementation: cross_grid.cpp (generation, set-up, coordinates),
// grid_highlights.cpp, grid_animations.cpp.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "core/cell_state.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/sprite.h"

namespace nonogram {

class PictureData;

class CrossGrid : public engine::Cloneable<CrossGrid> {
 public:
  // --- Settings and assets (set by the board factory and the caller).

  // Characters of the cell states, by value.
  static constexpr std::string_view CharStates = kCharStates;

  // Current size in cells (x columns, y rows).
  engine::Vec2i size{10, 10};
  // Inactive templates; clones go under the template's parent.
  engine::Ref<engine::SceneObject> cellTemplate{this};
  engine::Ref<engine::SceneObject> columnTemplate{this};
  engine::Ref<engine::SceneObject> rowTemplate{this};
  // Divider strips: even indices vertical, odd horizontal; two or six.
  engine::RefList<engine::SceneObject> dividers{this};
  // Line colours: 0/1 background incomplete/complete, 2/3 label incomplete/complete
  // (3 is also the colour of satisfied numbers).
  std::array<engine::Color, 4> columnColors{};
  // 0 dot fill and cross symbol, 1 frame of empty cells in the reveal, 2 frame of a dot, 3 error.
  std::array<engine::Color, 4> cellColors{};
  // Line backgrounds: 0/1 incomplete/complete, 2/3 the same for grids 13 or more wide.
  std::vector<engine::Sprite> colSprites;
  // Optional: told the board's aspect ratio (width / height) whenever the
  // objects are generated, so the caller's layout can keep it.
  std::function<void(float)> ratioFit;
  // The cursor mode's rectangles: 0 column band, 1 row band, 2 region box.
  engine::RefList<engine::SceneObject> highlighters{this};
  // Band colour inactive, band colour active, tint of a highlighted line header.
  static constexpr std::array<engine::Color, 3> highlightColors{
      engine::Color{0.29f, 0.56f, 0.89f, 0.1f}, engine::Color{0.29f, 0.56f, 0.89f, 0.1f},
      engine::Color{203 / 255.f, 226 / 255.f, 254 / 255.f, 200 / 255.f}};
  // Which cursor band stays hidden while a line is drawn: -1 none, 0 column, 1 row.
  int lockHglLine = -1;
  // Fill the empty cells of a solved line with crosses (from the A/B group).
  bool AutoCompleteCrosses = false;

  // The screen's size in pixels: small screens (under 720 on the short side) get thicker lines.
  engine::Vec2i screenPixelSize{1080, 1920};
  // The tablet layout allows larger clue numbers.
  bool tabletLayout = false;
  // The largest clue number size, in layout units, however big the cells are.
  float NumberSizeCap() const { return tabletLayout ? 70.f : 45.f; }
  // A clue number's size in cells while the cap does not hold it back.
  static constexpr float kNumberSizePerCell = 0.52f;

  // The classic mode without lives: every move is accepted, lines can become incomplete again.
  bool HeartlessMode() const { return heartless_; }
  void SetHeartlessMode(bool on) { heartless_ = on; }
  // True while a picture or a states map is being loaded.
  bool IsGeneratingNow() const { return generating_; }

  // Colours of the marks.
  engine::Color currColorDot() const { return cellColors[0]; }
  engine::Color currColorCross() const { return cellColors[0]; }
  engine::Color currColorBorder() const { return cellColors[2]; }
  engine::Color currColorError() const { return cellColors[3]; }

  // The size for which the objects were last generated.
  engine::Vec2i genSize() const { return gen_size_; }
  // The objects match the current size.
  bool isActualSize() const { return size == gen_size_ && gen_size_ != engine::Vec2i{0, 0}; }
  // Current cell width and height in layout units.
  engine::Vec2 ActualCellSize() const { return cell_size_; }
  // Cells, index x + y × width.
  const std::vector<CrossCell*>& Cells() const { return cells_.items(); }
  // Lines: all columns (index x), then all rows (index width + y).
  const std::vector<CrossColumn*>& Columns() const { return columns_.items(); }

  // --- Set-up.

  // An empty board of `newSize` (the tutorial's): every cell empty in the solution.
  void SetupGridSize(engine::Vec2i newSize);
  // Loads a picture: size, the solution into the cells, the clues into the lines.
  void SetupForData(const PictureData& picture);
  // Every line takes its clue again from the cells and starts incomplete.
  void RefreshColumns();

  // --- Coordinates (board space: origin top-left, x right, y up).

  // Cell (x, y); the caller keeps indices in range.
  CrossCell* GetCell(int x, int y) const;
  // Column x.
  CrossColumn* GetCol(int x) const;
  // Row y.
  CrossColumn* GetRow(int y) const;
  // The cell under a board position; negative above or left of the board.
  engine::Vec2i GetCoordByPos(engine::Vec2 pos) const;
  // The centre of a cell in board space.
  engine::Vec2 GetPosByCoord(engine::Vec2i coord) const;
  // Whether a cell coordinate lies on the board.
  bool HasCell(engine::Vec2i p) const;

  // --- Highlights (cursor mode).

  // Shows the bands through cell `c` and tints its line headers; a negative coordinate hides them.
  void SetHighlightedCell(engine::Vec2i c);
  // Spans the region box over the cells between a and b.
  void SetHighlightedRegion(engine::Vec2i a, engine::Vec2i b);
  // Animates the bands and the box to their active or resting look; with a
  // line to hide (0 column, 1 row) while active, only locks that band.
  void SetHlRegionActive(bool active, int hideLine = -1);

  // --- Animations.

  // Plays the solved wave along `line`, outward from the cell at index `from`.
  void AnimateColumnSolved(CrossColumn& line, int from);
  // Shows `line` solved at once.
  void SetColumnSolvedWithoutAnim(CrossColumn& line);
  // Starts the colour reveal of the picture in rings around `fromCoord`; returns true.
  bool AnimateShowResult(const PictureData& picture, engine::Vec2i fromCoord);

  // Reads the automatic-crosses group.
  void OnEnable() override;
  // The board was resized: cells and label sizes follow.
  void OnRectTransformDimensionsChange() override;
  // A board laid out again in the frame it was first shown gets no size notice: measure it here too.
  void Update() override;
  // Points a cloned board at its own templates, cells and lines.

 private:
  void PrepareArrays();
  void RegenerateGrid();
  void LayoutLines();
  void LayoutDividers();
  void ShowDividers(bool show);
  void UpdateCellSize();

  engine::RefList<CrossCell> cells_{this};
  engine::RefList<CrossColumn> columns_{this};
  engine::Vec2i gen_size_{0, 0};
  engine::Vec2 cell_size_{0, 0};
  engine::Vec2 measured_size_{0, 0};  // the board size cell_size_ was computed for
  float border_multiplier_ = 1;       // the small-screen rule's multiplier
  float applied_multiplier_ = 0;      // what the cells have now (at least the rule's)
  // The narrowest grid line, in screen pixels, before the cells' gap is widened.
  static constexpr float kMinGridLinePixels = 1.5f;
  void KeepGridLinesVisible();
  engine::Vec2i prev_highlight_{-1, -1};
  bool heartless_ = false;
  bool generating_ = false;
};

}  // namespace nonogram

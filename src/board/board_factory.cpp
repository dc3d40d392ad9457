// The board's object tree:
//
//   gridArea
//     Board            background (grid lines), CrossGrid; pivot top-left
//       Cells          Cell Template (Square, Frame, Cross) and its clones
//       Dividers       Divider 0..5, each a thin Line
//       Outline        the board's edge
//       Highlights     Column Band, Row Band, Region Box
//   columnArea / rowArea
//     Columns / Rows   Column Template / Row Template (strip, Label) and clones
#include "board/board_factory.h"

#include <algorithm>
#include <string>

#include "board/picture_data.h"

#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace nonogram {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Shape;
using engine::Sprite;
using engine::Vec2;

// A child stretched over its parent.
SceneObject* Stretched(SceneObject& parent, const std::string& name) {
  SceneObject* o = parent.AddChild(name);
  o->rect().Stretch();
  return o;
}

Sprite ShapeSprite(const Shape& shape) {
  Sprite s;
  s.shape = shape;
  return s;
}

void BuildCellTemplate(CrossGrid& grid, SceneObject& cells, const BoardStyle& style) {
  SceneObject* t = cells.AddChild("Cell Template");
  t->SetActive(false);
  auto* cell = t->AddComponent<CrossCell>();
  cell->set_grid(&grid);

  SceneObject* square = Stretched(*t, "Square");
  cell->image = engine::AddShapeImage(*square, Shape::Rounded(style.cellCorner), Color::White());

  // The dot's frame: laid out by SetBorderMultiplier so its lines thicken on small screens.
  SceneObject* frame = Stretched(*t, "Frame");
  cell->border = engine::AddShapeImage(*frame, Shape::Outline(1.5f, style.cellCorner), style.cellColors[2]);
  cell->border->set_enabled(false);

  SceneObject* cross = t->AddChild("Cross");
  cross->rect().set_anchors({0.28f, 0.28f}, {0.72f, 0.72f});
  cross->rect().set_size_delta({0, 0});
  cell->icon = engine::AddShapeImage(*cross, Shape::Of(Shape::Kind::Cross, 2.5f, true), style.cellColors[0]);
  // The cross is drawn in the dot colour; a faded tint turns it into a soft slate X.
  cell->icon->set_tint(Color::White().WithAlpha(style.crossOpacity));
  cell->icon->set_enabled(false);

  cell->SetBorderMultiplier(1);
}

SceneObject* BuildLineTemplate(CrossGrid& grid, SceneObject& area, Direction dir, const BoardStyle& style) {
  const bool column = dir == Direction::Column;
  SceneObject* t = area.AddChild(column ? "Column Template" : "Row Template");
  t->SetActive(false);
  engine::AddShapeImage(*t, Shape::Rounded(style.stripCorner), style.columnColors[0]);
  auto* line = t->AddComponent<CrossColumn>();
  line->set_grid(&grid);
  line->dir = dir;

  SceneObject* labelObj = Stretched(*t, "Label");
  auto* label = labelObj->AddComponent<engine::Label>();
  label->set_raycast_target(false);
  label->set_rich_text(true);
  label->set_bold(style.boldNumbers);
  label->set_best_fit(true);
  label->set_best_fit_range(6, 45);
  label->set_font_size(45);
  label->set_color(style.columnColors[2]);
  if (column) {
    // Numbers stacked down to the board's edge.
    labelObj->rect().set_size_delta({-2, -8});
    label->set_alignment(engine::HAlign::Center, engine::VAlign::Bottom);
  } else {
    // Numbers side by side, ending at the board's edge.
    labelObj->rect().set_size_delta({-14, -2});
    label->set_alignment(engine::HAlign::Right, engine::VAlign::Middle);
  }
  line->text_mp = label;
  return t;
}

void BuildDividers(CrossGrid& grid, SceneObject& board, const BoardStyle& style) {
  SceneObject* holder = Stretched(board, "Dividers");
  for (int i = 0; i < 6; ++i) {
    SceneObject* d = holder->AddChild("Divider " + std::to_string(i));
    // The strip is as wide as the layout says; the line drawn in it is thinner.
    SceneObject* lineObj = d->AddChild("Line");
    if (i % 2 == 0)
      lineObj->rect().set_anchors({0.3f, 0}, {0.7f, 1});
    else
      lineObj->rect().set_anchors({0, 0.3f}, {1, 0.7f});
    lineObj->rect().set_size_delta({0, 0});
    engine::AddShapeImage(*lineObj, Shape::Box(), style.divider);
    d->SetActive(false);
    grid.dividers.push_back(d);
  }
}

void BuildHighlights(CrossGrid& grid, SceneObject& board, const BoardStyle& style) {
  SceneObject* holder = Stretched(board, "Highlights");
  for (const char* name : {"Column Band", "Row Band"}) {
    SceneObject* band = holder->AddChild(name);
    band->rect().set_size_delta({0, 0});
    engine::AddShapeImage(*band, Shape::Box(), CrossGrid::highlightColors[0]);
    band->SetActive(false);
    grid.highlighters.push_back(band);
  }
  SceneObject* box = holder->AddChild("Region Box");
  box->rect().set_size_delta({6, 6});
  engine::AddShapeImage(*box, Shape::Outline(3, 8), style.regionBox);
  box->SetActive(false);
  grid.highlighters.push_back(box);
}

}  // namespace

BoardObjects BuildBoard(SceneObject& gridArea, SceneObject& columnArea, SceneObject& rowArea,
                        const BoardStyle& style) {
  BoardObjects out;
  SceneObject* board = Stretched(gridArea, "Board");
  // Positions on the board are measured from its top-left corner.
  board->rect().set_pivot({0, 1});
  engine::AddShapeImage(*board, Shape::Box(), style.gridLine, /*raycast=*/true);
  auto* grid = board->AddComponent<CrossGrid>();
  grid->columnColors = style.columnColors;
  grid->cellColors = style.cellColors;
  grid->colSprites = {ShapeSprite(Shape::Rounded(style.stripCorner)), ShapeSprite(Shape::Rounded(style.stripCorner)),
                      ShapeSprite(Shape::Rounded(style.stripCorner * 0.6f)),
                      ShapeSprite(Shape::Rounded(style.stripCorner * 0.6f))};

  SceneObject* cells = Stretched(*board, "Cells");
  BuildCellTemplate(*grid, *cells, style);
  grid->cellTemplate = cells->Find("Cell Template");
  BuildDividers(*grid, *board, style);
  SceneObject* outline = Stretched(*board, "Outline");
  outline->rect().set_size_delta({2, 2});
  engine::AddShapeImage(*outline, Shape::Outline(2), style.divider);
  BuildHighlights(*grid, *board, style);

  SceneObject* columns = Stretched(columnArea, "Columns");
  SceneObject* rows = Stretched(rowArea, "Rows");
  grid->columnTemplate = BuildLineTemplate(*grid, *columns, Direction::Column, style);
  grid->rowTemplate = BuildLineTemplate(*grid, *rows, Direction::Row, style);

  out.board = board;
  out.grid = grid;
  out.columnClues = columns;
  out.rowClues = rows;
  return out;
}

BoardObjects BuildBoardInArea(SceneObject& area, float clueBand, const BoardStyle& style) {
  SceneObject* columnArea = area.AddChild("Column Clues");
  SceneObject* rowArea = area.AddChild("Row Clues");
  SceneObject* gridArea = area.AddChild("Board Area");
  SetClueBand(area, clueBand);
  return BuildBoard(*gridArea, *columnArea, *rowArea, style);
}

void SetClueBand(SceneObject& area, float clueBand) {
  const float f = clueBand;
  if (SceneObject* columnArea = area.Find("Column Clues")) {
    columnArea->rect().set_anchors({f, 1 - f}, {1, 1});
    // A small gap between the clues and the board.
    columnArea->rect().set_size_delta({0, -6});
    columnArea->rect().set_anchored_position({0, 3});
  }
  if (SceneObject* rowArea = area.Find("Row Clues")) {
    rowArea->rect().set_anchors({0, 0}, {f, 1 - f});
    rowArea->rect().set_size_delta({-6, 0});
    rowArea->rect().set_anchored_position({-3, 0});
  }
  if (SceneObject* gridArea = area.Find("Board Area")) {
    gridArea->rect().set_anchors({f, 0}, {1, 1 - f});
    gridArea->rect().set_size_delta({0, 0});
  }
}

float ClueBandFor(const PictureData& picture, float areaSide, float largestNumber) {
  const engine::Vec2i size = picture.size();
  const int n = std::max(size.x, size.y);
  if (n <= 0) return 0.3f;
  // In cells: a column clue stacks its numbers (about two thirds of a cell
  // each), a row clue sets them side by side (wider, for two-digit numbers).
  float need = 0;
  for (int x = 0; x < size.x; ++x)
    need = std::max(need, 0.65f * static_cast<float>(picture.GetRowMap(x, false).size()) + 0.35f);
  for (int y = 0; y < size.y; ++y)
    need = std::max(need, 0.75f * static_cast<float>(picture.GetRowMap(y, true).size()) + 0.35f);
  // band / board = need / n, so band = a / (1 + a) of the area.
  const float a = need / static_cast<float>(n);
  float band = a / (1 + a);
  if (areaSide > 0 && largestNumber > 0) {
    // The same need measured in numbers at their cap, in layout units. While
    // the numbers still grow with the cells this is the larger band, so the
    // smaller of the two is the one the numbers actually need.
    const float capped = need / CrossGrid::kNumberSizePerCell * largestNumber / areaSide;
    band = std::min(band, capped);
  }
  return std::clamp(band, 0.18f, 0.4f);
}

}  // namespace nonogram

// Board generation and set-up: the object arrays, lazy generation with reuse,
// the layout of cells, lines and dividers, loading pictures and states maps,
// and the coordinate maps.
#include "board/cross_grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ab_auto_crosses.h"
#include "board/board_tweens.h"
#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "board/picture_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace nonogram {

namespace {

// Sets a flag for the length of a scope and restores the old value.
class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
  // Restoring the old value rather than false lets scopes nest: RefreshColumns inside
  // SetupGridSize leaves the flag true until the outer scope ends.
  ~FlagScope() { flag_ = old_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

// Resizes an object array, keeping the objects that still fit and destroying the rest.
template <class T>
void ResizeKeeping(std::vector<T*>& items, size_t length) {
  if (items.size() == length) return;
  // Objects are dropped from the end, so the survivors keep their index but not necessarily their
  // coordinate, which the layout assigns again. Slots added by growing are null until the layout
  // fills them.
  for (size_t i = length; i < items.size(); ++i)
    if (items[i] && !items[i]->destroyed()) items[i]->object().scene().DestroyImmediate(&items[i]->object());
  items.resize(length, nullptr);
}

// Returns null without a template, or if the copy lacks the component, so the arrays can hold null
// entries and loops over them must check.
template <class T>
T* CloneFrom(engine::SceneObject* tmpl) {
  if (!tmpl) return nullptr;
  engine::SceneObject* copy = tmpl->scene().Instantiate(*tmpl, tmpl->parent());
  return copy->GetComponent<T>();
}

}  // namespace

void CrossGrid::OnEnable() {
  AutoCompleteCrosses = ABAutoCrosses::Group() == ABAutoCrosses::Groups::ab_auto_crosses_on;
}

void CrossGrid::OnRectTransformDimensionsChange() {
  // While the objects don't match the size there is nothing valid to measure; RegenerateGrid ends
  // with its own UpdateCellSize.
  if (isActualSize()) UpdateCellSize();
}

void CrossGrid::Update() {
  if (!isActualSize()) return;
  if (object().rect().size() != measured_size_)
    UpdateCellSize();
  else
    KeepGridLinesVisible();  // the canvas may have been rescaled without a size change
}

// --- Generation.

void CrossGrid::PrepareArrays() {
  ResizeKeeping(cells_.items(), static_cast<size_t>(std::max(0, size.x * size.y)));
  ResizeKeeping(columns_.items(), static_cast<size_t>(std::max(0, size.x + size.y)));
}

// Brings the objects in line with size: existing ones are reused, empty slots are cloned, and all
// are placed again. Setting gen_size_ near the end is what makes isActualSize true, so later
// set-ups of the same size skip this work.
void CrossGrid::RegenerateGrid() {
  PrepareArrays();
  const int w = size.x, h = size.y;
  if (cellTemplate) {
    cellTemplate->SetActive(true);
    // Thicker lines on small screens; clones made below take the template's setting over.
    border_multiplier_ = std::min(screenPixelSize.x, screenPixelSize.y) < 720 ? 2.f : 1.f;
    if (auto* t = cellTemplate->GetComponent<CrossCell>()) t->SetBorderMultiplier(border_multiplier_);
  }
  // Called before UpdateCellSize measures the board below, as the callback may change the board's
  // shape.
  if (ratioFit && h > 0) ratioFit(static_cast<float>(w) / static_cast<float>(h));
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (!cells_[i]) cells_[i] = CloneFrom<CrossCell>(cellTemplate);
    CrossCell* cell = cells_[i];
    if (!cell) continue;
    const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
    cell->coord = {x, y};
    cell->object().set_name("Cell " + std::to_string(x) + "x" + std::to_string(y));
    // Anchors are fractions of the parent, so cells stretch with the board. Anchor y grows upwards
    // while rows count downwards, hence the 1 - …: on a 10x10 board cell (0, 0) spans x 0 to 0.1
    // and y 0.9 to 1.
    cell->object().rect().set_anchors({static_cast<float>(x) / w, 1 - static_cast<float>(y + 1) / h},
                                      {static_cast<float>(x + 1) / w, 1 - static_cast<float>(y) / h});
  }
  if (cellTemplate) cellTemplate->SetActive(false);
  LayoutLines();
  LayoutDividers();
  gen_size_ = size;
  UpdateCellSize();
}

void CrossGrid::LayoutLines() {
  const int w = size.x, h = size.y;
  if (columnTemplate) columnTemplate->SetActive(true);
  if (rowTemplate) rowTemplate->SetActive(true);
  for (size_t i = 0; i < columns_.size(); ++i) {
    const bool isColumn = static_cast<int>(i) < w;
    engine::SceneObject* tmpl = isColumn ? columnTemplate : rowTemplate;
    if (!columns_[i]) columns_[i] = CloneFrom<CrossColumn>(tmpl);
    CrossColumn* line = columns_[i];
    if (!line) continue;
    // Columns come first in the array, then rows: with w = 10, index 3 is column 3 and index 12 is
    // row 2.
    line->coord = isColumn ? static_cast<int>(i) : static_cast<int>(i) - w;
    line->dir = isColumn ? Direction::Column : Direction::Row;
    engine::SceneObject& obj = line->object();
    // A reused line may change kind when the size changes: it moves to its
    // kind's area and takes that template's label layout.
    if (tmpl) {
      if (obj.parent() != tmpl->parent()) obj.SetParent(tmpl->parent());
      const auto* tmplLine = tmpl->GetComponent<CrossColumn>();
      if (tmplLine && tmplLine->text_mp && line->text_mp) {
        const auto& from = tmplLine->text_mp->object().rect();
        auto& to = line->text_mp->object().rect();
        to.set_anchors(from.anchor_min(), from.anchor_max());
        to.set_size_delta(from.size_delta());
        line->text_mp->set_alignment(tmplLine->text_mp->h_align(), tmplLine->text_mp->v_align());
      }
    }
    obj.set_name(std::string(isColumn ? "Col" : "Row") + " " + std::to_string(line->coord));
    auto& r = obj.rect();
    const float c = static_cast<float>(line->coord);
    engine::Vec2 sizeDelta;
    if (isColumn) {
      r.set_anchors({c / w, 0}, {(c + 1) / w, 1});
      sizeDelta = {-6, 0};
    } else {
      r.set_anchors({0, 1 - (c + 1) / h}, {1, 1 - c / h});
      sizeDelta = {0, -6};
    }
    engine::Vec2 position{0, 0};
    // The outermost lines are narrowed less, so the strips line up with the board's edges.
    if (isColumn && line->coord == 0) sizeDelta = {-2, 0}, position = {-1, 0};
    // Later checks win: on a board one cell wide, column 0 is also the last column and takes this
    // offset.
    if (isColumn && line->coord == w - 1) sizeDelta = {-2, 0}, position = {1, 0};
    if (!isColumn && line->coord == 0) sizeDelta = {0, -2}, position = {0, 1};
    if (!isColumn && line->coord == h - 1) sizeDelta = {0, -2}, position = {0, -1};
    r.set_anchored_position(position);
    r.set_size_delta(sizeDelta);
  }
  if (columnTemplate) columnTemplate->SetActive(false);
  if (rowTemplate) rowTemplate->SetActive(false);
}

void CrossGrid::LayoutDividers() {
  const int w = size.x, h = size.y;
  const size_t count = dividers.size();
  if (w <= 0 || h <= 0) return;
  // Places divider i after `cells` cells (vertical: from the left; horizontal: from the top).
  auto place = [&](size_t i, double cells) {
    if (i >= count || !dividers[i]) return;
    auto& r = dividers[i]->rect();
    const float thickness = w < 13 ? 7.f : 5.f;
    if (i % 2 == 0) {
      // Divider positions are board fractions too: after 5 of 10 cells, x is 0.5. The anchors meet
      // in one line there, so the size delta alone gives the thickness.
      const float x = static_cast<float>(cells / w);
      r.set_anchors({x, 0}, {x, 1});
      r.set_size_delta({thickness, 0});
    } else {
      const float y = static_cast<float>(1 - cells / h);
      r.set_anchors({0, y}, {1, y});
      r.set_size_delta({0, thickness});
    }
    r.set_anchored_position({0, 0});
  };
  auto showImage = [&](size_t i, bool on) {
    if (i >= count || !dividers[i]) return;
    // The image may sit on the strip or on a line inside it.
    if (auto* img = dividers[i]->GetComponentInChildren<engine::Image>(true)) img->set_enabled(on);
  };
  // The default is one split near the middle in each direction, with the odd cell before the line:
  // 7 cells divide into 4 and 3. Wider boards with six strips override this below.
  place(0, std::ceil(w * 0.5));
  place(1, std::ceil(h * 0.5));
  if (count > 0 && dividers[0]) dividers[0]->SetActive(w > 5);
  if (count > 1 && dividers[1]) dividers[1]->SetActive(h > 5);
  if (count >= 6) {
    showImage(2, w > 12);
    showImage(3, w > 12);
    showImage(4, w > 15);
    showImage(5, w > 15);
    // The width alone picks the case, for the horizontal dividers as well. From 16 cells the board
    // is cut into quarters, from 13 to 15 into thirds: 20 cells give lines after 5, 10 and 15, and
    // 15 cells after 5 and 10.
    if (w > 15) {
      place(0, std::ceil(w / 4.0f));
      place(2, std::ceil(w / 2.0f));
      // The divisor lies just above 4/3, so an exact quotient is not rounded up by ceil to one
      // cell too many: 20 cells give 15, not 16.
      place(4, std::ceil(w / 1.3333334f));
      place(1, std::ceil(h / 4.0f));
      place(3, std::ceil(h / 2.0f));
      place(5, std::ceil(h / 1.3333334f));
    } else if (w >= 13) {
      place(0, std::ceil(w / 3.0f));
      place(2, std::ceil(w / 1.5f));
      place(1, std::ceil(h / 3.0f));
      place(3, std::ceil(h / 1.5f));
    }
  }
}

// Switches whole strips; images that LayoutDividers disabled inside them stay disabled.
void CrossGrid::ShowDividers(bool show) {
  for (auto* d : dividers)
    if (d) d->SetActive(show);
}

void CrossGrid::UpdateCellSize() {
  if (size.x <= 0 || size.y <= 0) return;
  const engine::Vec2 board = object().rect().size();
  // Remembered so that Update measures again only when the board's size differs from this one.
  measured_size_ = board;
  cell_size_ = {board.x / size.x, board.y / size.y};
  KeepGridLinesVisible();
  // The label limit follows the cell height: a cell 60 high allows 31.2, while one 100 high would
  // allow 52 and is held to the cap, 45 without the tablet layout.
  const float largest = std::min(cell_size_.y * kNumberSizePerCell, NumberSizeCap());
  for (auto* line : columns_)
    if (line && line->text_mp) line->text_mp->set_best_fit_max(largest);
}

void CrossGrid::KeepGridLinesVisible() {
  // The lines are the board showing between the cells. A layout drawn on a
  // screen with few pixels for its size (a tablet layout in a small window)
  // can shrink that gap under a pixel, and lines vanish: thicken it then.
  const engine::Affine to = object().rect().LocalToScreen();
  // The screen length of one layout unit, taken as a distance so that it also holds if the board
  // is rotated.
  const engine::Vec2 a = to.Apply({0, 0}), b = to.Apply({1, 0});
  const float pixels_per_unit = std::hypot(b.x - a.x, b.y - a.y);
  if (pixels_per_unit <= 0) return;
  const float gap_units = -CrossCell::kCellInset.x;
  // At half a pixel per unit the 2-unit gap is 1 pixel wide, so the multiplier becomes 1.5 / (2 *
  // 0.5) = 1.5 and the gap 1.5 pixels. The small-screen multiplier is the lower limit.
  const float wanted = std::max(border_multiplier_, kMinGridLinePixels / (gap_units * pixels_per_unit));
  // Update comes here every frame while the size is unchanged, so tiny differences must not resize
  // every cell again.
  if (std::abs(wanted - applied_multiplier_) < 0.01f) return;
  applied_multiplier_ = wanted;
  for (CrossCell* cell : cells_)
    if (cell) cell->SetBorderMultiplier(wanted);
}

// --- Set-up.

void CrossGrid::SetupGridSize(engine::Vec2i newSize) {
  // Must cover the SetNumbers calls too: while it is set, UpdateText also writes the label of a
  // line that is already complete.
  FlagScope generating(generating_, true);
  size = newSize;
  if (!isActualSize()) RegenerateGrid();
  const CrossCell* tmpl = cellTemplate ? cellTemplate->GetComponent<CrossCell>() : nullptr;
  for (auto* cell : cells_) {
    if (!cell) continue;
    if (cell->image) {
      // Tweens are finished before the size and colour are reset; stopped later, their jump to the
      // end would overwrite the reset.
      KillTweens(scene(), cell->image, true);
      KillTweens(scene(), &cell->image->object().rect(), true);
      if (tmpl && tmpl->image) cell->image->object().rect().set_size_delta(tmpl->image->object().rect().size_delta());
    }
    cell->Setup(false);
  }
  RefreshColumns();
  ShowDividers(size.y > 5);
}

void CrossGrid::SetupForData(const PictureData& picture) {
  // Runs while size and the lines still describe the previous board.
  SetHighlightedCell({0, -1});
  FlagScope generating(generating_, true);
  size = picture.size();
  if (!isActualSize()) RegenerateGrid();
  const CrossCell* tmpl = cellTemplate ? cellTemplate->GetComponent<CrossCell>() : nullptr;
  const auto& solid = picture.cells();
  for (size_t i = 0; i < cells_.size(); ++i) {
    CrossCell* cell = cells_[i];
    if (!cell) continue;
    if (cell->image) {
      KillTweens(scene(), cell->image, true);
      KillTweens(scene(), &cell->image->object().rect(), true);
      if (tmpl && tmpl->image) cell->image->object().rect().set_size_delta(tmpl->image->object().rect().size_delta());
    }
    // Cells beyond the picture's data count as empty.
    cell->Setup(i < solid.size() && solid[i]);
  }
  // A separate pass after the cells, because each clue is read from the isSolid flags just
  // written, and a column needs cells from every row.
  for (auto* line : columns_) {
    if (!line) continue;
    line->isComplete = false;
    line->SetNumbers(line->GetRowMap(false));
  }
  ShowDividers(size.y > 5);
}

void CrossGrid::RefreshColumns() {
  FlagScope generating(generating_, true);
  for (auto* line : columns_) {
    if (!line) continue;
    // A line left complete would keep its old verdict, since CompareRowMap skips complete lines
    // outside the heartless mode.
    line->isComplete = false;
    line->SetNumbers(line->GetRowMap(false));
  }
}

// --- Coordinates.

CrossCell* CrossGrid::GetCell(int x, int y) const { return cells_[static_cast<size_t>(x + y * size.x)]; }
CrossColumn* CrossGrid::GetCol(int x) const { return columns_[static_cast<size_t>(x)]; }
// Unchecked, like the other two getters: a negative y can land on a column instead of failing.
CrossColumn* CrossGrid::GetRow(int y) const { return columns_[static_cast<size_t>(size.x + y)]; }

engine::Vec2i CrossGrid::GetCoordByPos(engine::Vec2 pos) const {
  // Before the first layout there is no cell size: no position is on a cell.
  if (cell_size_.x <= 0 || cell_size_.y <= 0) return {-1, -1};
  // The sign of y flips because positions go down from the top edge as negative values. With cells
  // of 100 units, (250, -130) is cell (2, 1). floor, unlike a plain cast, maps x = -5 to -1 rather
  // than 0. Nothing limits the result on the right or below, so HasCell has to decide whether it
  // is on the board.
  return {static_cast<int>(std::floor(pos.x / cell_size_.x)), static_cast<int>(std::floor(-pos.y / cell_size_.y))};
}

engine::Vec2 CrossGrid::GetPosByCoord(engine::Vec2i c) const {
  // The reverse of GetCoordByPos, aimed at the middle by the added half: cell (2, 1) of 100 units
  // gives (250, -150).
  return {cell_size_.x * (c.x + 0.5f), -cell_size_.y * (c.y + 0.5f)};
}

bool CrossGrid::HasCell(engine::Vec2i p) const { return p.x >= 0 && p.x < size.x && p.y >= 0 && p.y < size.y; }

}  // namespace nonogram

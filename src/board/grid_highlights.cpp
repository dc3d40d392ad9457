// The cursor mode's highlights on the board: a column band, a row band and
// a region box, and the tint of the line headers through the cursor cell.
#include <algorithm>

#include "board/board_tweens.h"
#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace nonogram {

namespace {
// Puts a locked band out of sight.
constexpr int kHiddenLine = -10000;
}  // namespace

// Either coordinate being negative hides all the highlighters, the region box included. Otherwise
// this moves the two bands and tints the matching headers.
void CrossGrid::SetHighlightedCell(engine::Vec2i c) {
  if (highlighters.size() < 3) return;
  const bool show = c.x >= 0 && c.y >= 0;
  for (auto* h : highlighters)
    if (h) h->SetActive(show);
  // The headers tinted for the previous cell go back to plain.
  auto tint = [&](int index, const engine::Color& color) {
    // `columns_` is indexed with columns first, then rows from size.x on: on a 10-wide board row 3
    // is entry 13.
    if (index < 0 || index >= static_cast<int>(columns_.size()) || !columns_[static_cast<size_t>(index)]) return;
    if (engine::Image* bg = columns_[static_cast<size_t>(index)]->Image()) bg->CrossFadeTint(color, 0);
  };
  if (prev_highlight_.x >= 0 && prev_highlight_.x < size.x) tint(prev_highlight_.x, engine::Color::White());
  if (prev_highlight_.y >= 0 && prev_highlight_.y < size.y) tint(size.x + prev_highlight_.y, engine::Color::White());
  if (!show) {
    prev_highlight_ = {-1, -1};
    return;
  }
  // This must come after `show` is worked out, or the negative coordinate would hide everything. A
  // lock of 1 removes the row band and 0 the column band.
  if (lockHglLine == 1) c.y = kHiddenLine;
  if (lockHglLine == 0) c.x = kHiddenLine;
  // The hidden coordinate is stored too; the range checks then skip it, both for the tint below
  // and for the reset on the next call.
  prev_highlight_ = c;
  if (c.x >= 0 && c.x < size.x) tint(c.x, highlightColors[2]);
  if (c.y >= 0 && c.y < size.y) tint(size.x + c.y, highlightColors[2]);
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  if (highlighters[0])
    highlighters[0]->rect().set_anchors({c.x / w, 0}, {(c.x + 1) / w, 1});
  // Anchors rise from the bottom while rows count from the top, hence the flip: on a 10-high board
  // row 2 spans 0.7 to 0.8.
  if (highlighters[1])
    highlighters[1]->rect().set_anchors({0, 1 - (c.y + 1) / h}, {1, 1 - c.y / h});
}

// The corners may come in either order and both cells are included. On a 10 × 10 board (2, 1) and
// (4, 5) give x from 0.2 to 0.5 and y from 0.4 to 0.9.
void CrossGrid::SetHighlightedRegion(engine::Vec2i a, engine::Vec2i b) {
  if (highlighters.size() < 3 || !highlighters[2]) return;
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  const int minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
  const int minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
  highlighters[2]->rect().set_anchors({minX / w, 1 - (maxY + 1) / h}, {(maxX + 1) / w, 1 - minY / h});
}

void CrossGrid::SetHlRegionActive(bool active, int hideLine) {
  if (highlighters.size() < 3) return;
  // Locking only records which band to hide; it shows at the next SetHighlightedCell, and no
  // colour or size changes here. Every other call that gets this far clears the lock.
  if (hideLine >= 0 && active) {
    lockHglLine = hideLine;
    return;
  }
  lockHglLine = -1;
  // Stops colour and size tweens still running, so a quick on and off does not leave two of them
  // pulling at the same band or box.
  for (size_t i = 0; i < 3; ++i) {
    if (!highlighters[i]) continue;
    KillTweens(scene(), highlighters[i]->GetComponent<engine::Image>());
    KillTweens(scene(), &highlighters[i]->rect());
  }
  for (size_t i = 0; i < 2; ++i)
    if (highlighters[i])
      if (auto* band = highlighters[i]->GetComponent<engine::Image>())
        engine::ColorTo(band, active ? highlightColors[1] : highlightColors[0], 0.1f);
  if (engine::SceneObject* box = highlighters[2]) {
    const engine::Vec2 target = active ? engine::Vec2{28, 28} : engine::Vec2{6, 6};
    engine::Size(scene().tweens(), box->rect(), target, 0.1f)->SetEase(engine::Ease::InOutSine);
  }
}

}  // namespace nonogram

// The board's animations: the wave along a solved line and the colour
// reveal of the finished picture.
#include <algorithm>
#include <cstdlib>

#include "board/board_tweens.h"
#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "board/picture_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace nonogram {

namespace {

using engine::Color;
using engine::Ease;

// The wave's timing: the step from one cell to the next, the flash and the fade.
constexpr double kWaveStep = 0.0231;
constexpr double kFadeLead = 0.02625;
constexpr float kFlash = 0.0525f;
constexpr float kFade = 0.21f;
// The reveal: each cell's blend, and the ring step on a 10-wide board.
constexpr float kRevealBlend = 0.3f;
constexpr float kRevealRing = 0.1f;

std::shared_ptr<engine::ValueTween<Color>> ColorTween(engine::TweenManager& tweens, engine::Graphic* g, Color end,
                                                       float duration, Ease ease) {
  auto t = tweens.To(
      g, [g] { return g->color(); }, [g](Color c) { g->set_color(c); }, end, duration);
  t->SetEase(ease);
  return t;
}

}  // namespace

void CrossGrid::AnimateColumnSolved(CrossColumn& line, int from) {
  // The wave's palette.
  const Color flashDot{0.2f, 0.35f, 0.69f}, flashOther{0.94f, 0.96f, 1.f};
  const Color restDot = currColorDot(), restOther = Color::White();
  const Color headerStart{0.92f, 0.93f, 0.97f}, headerPeak{0.75f, 0.81f, 1.f}, headerRest = Color::White();
  engine::TweenManager* tweens = &scene().tweens();
  const int n = line.Size();
  const int far = std::max(n - from, from);

  for (int i = 0; i < n; ++i) {
    CrossCell* cell = line.Item(i);
    if (!cell || !cell->image) continue;
    engine::Image* square = cell->image;
    const int d = std::abs(i - from);
    KillTweens(scene(), square);
    const bool dot = cell->State() == CellState::Marked;
    const bool autoCross = AutoCompleteCrosses && cell->State() == CellState::Unchecked;
    if (!tweens) {
      if (autoCross) cell->ShowState(CellState::Crossed);
      square->set_color(dot ? restDot : restOther);
      continue;
    }
    // Flash outward from the cell that solved the line, fade back inward.
    auto seq = tweens->NewSequence();
    seq->SetTarget(square);
    if (autoCross) seq->InsertCallback(d * kWaveStep, [cell] { cell->ShowState(CellState::Crossed); });
    seq->Insert(d * kWaveStep, ColorTween(*tweens, square, dot ? flashDot : flashOther, kFlash, Ease::OutSine));
    const Color rest = dot ? restDot : restOther;
    seq->Insert((far - d) * kWaveStep + kFadeLead, ColorTween(*tweens, square, rest, kFade, Ease::InSine));
    // Near the far end of a long line the fade starts before the flash and
    // ends first; the square must still come to rest in its state's colour.
    seq->OnComplete([square, rest] { square->set_color(rest); });
  }

  engine::Image* header = line.Image();
  engine::Label* label = line.text_mp;
  KillTweens(scene(), header);
  KillTweens(scene(), label);
  if (header) header->set_color(headerStart);
  if (label) label->set_color(columnColors[2]);
  if (!tweens) {
    if (header) header->set_color(headerRest);
    if (label) label->set_color(columnColors[3]);
    return;
  }
  auto seq = tweens->NewSequence();
  seq->SetTarget(header ? static_cast<const void*>(header) : label);
  if (header) {
    seq->Append(ColorTween(*tweens, header, headerPeak, static_cast<float>(far * kWaveStep + kFadeLead), Ease::OutSine));
    seq->Append(ColorTween(*tweens, header, headerRest, kFade, Ease::InSine));
  } else {
    seq->AppendInterval(far * kWaveStep + kFadeLead);
  }
  if (label) {
    auto toSolved = ColorTween(*tweens, label, columnColors[3], kFade, Ease::InSine);
    if (header)
      seq->Join(toSolved);
    else
      seq->Append(toSolved);
  }
}

void CrossGrid::SetColumnSolvedWithoutAnim(CrossColumn& line) {
  if (engine::Image* header = line.Image()) header->set_color(Color::White());
  if (line.text_mp) line.text_mp->set_color(columnColors[3]);
}

bool CrossGrid::AnimateShowResult(const PictureData& picture, engine::Vec2i fromCoord) {
  engine::TweenManager* tweens = &scene().tweens();
  const auto& colors = picture.colors();
  // Rings of cells around the last move, 0.1 s apart on a 10-wide board.
  const float ring = size.x > 0 ? (10.f / size.x) * kRevealRing : 0.f;
  for (size_t i = 0; i < cells_.size(); ++i) {
    CrossCell* cell = cells_[i];
    if (!cell) continue;
    const int d = std::max(std::abs(cell->coord.x - fromCoord.x), std::abs(cell->coord.y - fromCoord.y));
    cell->PrepareToColorize(i < colors.size() ? colors[i] : Color::White());
    if (!tweens || !cell->image) {
      cell->SetColorizeProgress(1);
      continue;
    }
    tweens
        ->To(
            cell->image, [cell] { return cell->ColorizeProgress(); },
            [cell](float p) { cell->SetColorizeProgress(p); }, 1.f, kRevealBlend)
        ->SetEase(Ease::InSine)
        .SetDelay(ring * static_cast<float>(d));
  }
  ShowDividers(false);
  return true;
}

}  // namespace nonogram

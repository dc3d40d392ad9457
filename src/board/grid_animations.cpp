// The board's animations: the wave along a solved line and the colour
// reveal of the finished picture.
#include <algorithm>
#include <cstdlib>

#include "board/board_tweens.h"
#include "board/grid_animation_timing.h"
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

// The callbacks hold g as a bare pointer, so g must outlive the tween or have its tweens killed
// first. The callers here put the returned tween into a sequence, which decides when it starts.
std::shared_ptr<engine::ValueTween<Color>> ColorTween(engine::TweenManager& tweens, engine::Graphic* g, Color end,
                                                       float duration, Ease ease) {
  auto t = tweens.To(
      g, [g] { return g->color(); }, [g](Color c) { g->set_color(c); }, end, duration);
  t->SetEase(ease);
  return t;
}

}  // namespace

// Builds one sequence per square and one more for the header and clue label. They are all created
// together, so the wave comes from the insert times alone. `from` is the solving cell's index
// within the line.
void CrossGrid::AnimateColumnSolved(CrossColumn& line, int from) {
  const Color restDot = currColorDot(), restOther = Color::White(), headerRest = Color::White();
  engine::TweenManager& tweens = scene().tweens();
  const int n = line.Size();
  const int far = wave::Far(n, from);

  for (int i = 0; i < n; ++i) {
    CrossCell* cell = line.Item(i);
    if (!cell || !cell->image) continue;
    engine::Image* square = cell->image;
    const int d = std::abs(i - from);
    // A previous animation may still be running on this square; left alive, it would write the
    // colour against the new one.
    KillTweens(scene(), square);
    const bool dot = cell->State() == CellState::Marked;
    // The state is read once, before the wave starts. An unchecked cell due for an automatic cross
    // counts as no dot, so it takes the lighter flash and settles to white.
    const bool autoCross = AutoCompleteCrosses && cell->State() == CellState::Unchecked;
    // Flash outward from the cell that solved the line, fade back inward.
    auto seq = tweens.NewSequence();
    seq->SetTarget(square);
    if (autoCross) seq->InsertCallback(wave::FlashStart(d), [cell] { cell->ShowState(CellState::Crossed); });
    seq->Insert(wave::FlashStart(d),
                ColorTween(tweens, square, dot ? wave::kFlashDot : wave::kFlashOther, wave::kFlash, Ease::OutSine));
    const Color rest = dot ? restDot : restOther;
    // With n = 10 and from = 0, far is 10. Cell 9 flashes from 0.2079 to 0.2604 s but fades from
    // 0.04935 to 0.25935 s, so the flash would have the last word on its colour.
    seq->Insert(wave::FadeStart(far, d), ColorTween(tweens, square, rest, wave::kFade, Ease::InSine));
    // Near the far end of a long line the fade starts before the flash and
    // ends first; the square must still come to rest in its state's colour.
    seq->OnComplete([square, rest] { square->set_color(rest); });
  }

  engine::Image* header = line.Image();
  engine::Label* label = line.text_mp;
  KillTweens(scene(), header);
  KillTweens(scene(), label);
  if (header) header->set_color(wave::kHeaderStart);
  if (label) label->set_color(columnColors[2]);
  auto seq = tweens.NewSequence();
  seq->SetTarget(header ? static_cast<const void*>(header) : label);
  if (header) {
    seq->Append(
        ColorTween(tweens, header, wave::kHeaderPeak, static_cast<float>(wave::HeaderPeak(far)), Ease::OutSine));
    seq->Append(ColorTween(tweens, header, headerRest, wave::kFade, Ease::InSine));
  } else {
    // Without a header, an empty interval of the same length keeps the label's change at its usual
    // moment, 0.25725 s when far is 10.
    seq->AppendInterval(wave::HeaderPeak(far));
  }
  if (label) {
    // Join runs the label beside the header's closing fade; with no header tween to join, it is
    // appended after the interval.
    auto toSolved = ColorTween(tweens, label, columnColors[3], wave::kFade, Ease::InSine);
    if (header)
      seq->Join(toSolved);
    else
      seq->Append(toSolved);
  }
}

// Sets the header and label to the colours the animation ends in; the squares are left as they
// are.
void CrossGrid::SetColumnSolvedWithoutAnim(CrossColumn& line) {
  if (engine::Image* header = line.Image()) header->set_color(Color::White());
  if (line.text_mp) line.text_mp->set_color(columnColors[3]);
}

bool CrossGrid::AnimateShowResult(const PictureData& picture, engine::Vec2i fromCoord) {
  engine::TweenManager& tweens = scene().tweens();
  const auto& colors = picture.colors();
  // Rings of cells around the last move, 0.1 s apart on a 10-wide board.
  const float ring = reveal::RingStep(size.x);
  for (size_t i = 0; i < cells_.size(); ++i) {
    CrossCell* cell = cells_[i];
    if (!cell) continue;
    // The larger of the two offsets makes the rings square: a cell 3 across and 1 down is in ring
    // 3, and on a 20-wide board it waits 3 × 0.05 = 0.15 s.
    const int d = std::max(std::abs(cell->coord.x - fromCoord.x), std::abs(cell->coord.y - fromCoord.y));
    cell->PrepareToColorize(i < colors.size() ? colors[i] : Color::White());
    // With no image to carry a tween, the cell jumps straight to its finished state.
    if (!cell->image) {
      cell->SetColorizeProgress(1);
      continue;
    }
    tweens
        .To(
            cell->image, [cell] { return cell->ColorizeProgress(); },
            [cell](float p) { cell->SetColorizeProgress(p); }, 1.f, reveal::kBlend)
        ->SetEase(Ease::InSine)
        .SetDelay(ring * static_cast<float>(d));
  }
  ShowDividers(false);
  return true;
}

}  // namespace nonogram

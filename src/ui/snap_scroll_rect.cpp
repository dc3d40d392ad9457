// Sections as in the header: snapping · drag handlers · hooks.
#include "ui/snap_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/scroll_rect.h"
#include "ui/pagination.h"

namespace nonogram {

// The fraction is measured from the floor, so negatives work too: -1.5 has floor -2 and fraction
// 0.5, and -2 is even, so it gives -2. Exact halves compare equal because 0.5 is exact in a
// double.
int RoundHalfToEven(double value) {
  double lower = std::floor(value);
  double frac = value - lower;
  if (frac > 0.5) return static_cast<int>(lower) + 1;
  if (frac < 0.5) return static_cast<int>(lower);
  return static_cast<int>(std::fmod(lower, 2.0) == 0 ? lower : lower + 1);
}

SnapScrollRect::SnapScrollRect(const SnapScrollRect& other)
    : engine::Cloneable<SnapScrollRect>(other),
      paginator(other.paginator),
      time(other.time),
      sameDirection(other.sameDirection),
      maxSkip(other.maxSkip),
      ease(other.ease),
      itemsCount(other.itemsCount),
      currentIndex(other.currentIndex),
      visibleIndex(other.visibleIndex),
      OnItemCentered(other.OnItemCentered),
      OnCenteringFinished(other.OnCenteringFinished),
      OnItemVisible(other.OnItemVisible),
      scroll_(other.scroll_) {}

float SnapScrollRect::ScrollValue() const {
  if (!scroll_) return 0;
  return scroll_->horizontal() ? scroll_->horizontal_normalized_position() : scroll_->vertical_normalized_position();
}

void SnapScrollRect::SetScrollValue(float value) {
  if (!scroll_) return;
  if (scroll_->horizontal())
    scroll_->set_horizontal_normalized_position(value);
  else
    scroll_->set_vertical_normalized_position(value);
}

// ---- Snapping ---------------------------------------------------------------------------

void SnapScrollRect::StopSnap() {
  snap_.Kill();
  snap_.Reset();
}

// The callbacks read scroll_ through the accessors on each call, so they follow the view set at
// that moment. The running tween is stopped first, so two never write the position together.
bool SnapScrollRect::AnimateTo(float target) {
  StopSnap();
  engine::TweenManager& tweens = scene().tweens();
  // The tween belongs to this component, so it dies with it.
  auto tween = tweens.To(
      this, [this] { return ScrollValue(); }, [this](float v) { SetScrollValue(v); }, target, time);
  tween->SetEase(ease).OnComplete([this] { OnSnapFinish(); });
  snap_ = tween;
  return true;
}

void SnapScrollRect::Snap(int index) {
  // With two items or fewer the step is 1, which avoids dividing by zero for a single item. With 5
  // items the step is 0.25: index 3 goes to 0.75, while index 7 is clamped to 1 and still stored
  // as 7.
  float step = itemsCount > 2 ? 1.f / static_cast<float>(itemsCount - 1) : 1.f;
  float target = std::clamp(step * static_cast<float>(index), 0.f, 1.f);
  bool animated = AnimateTo(target);
  currentIndex = index;
  OnSelectIndex();
  if (!animated) OnSnapFinish();
}

// With 5 items and the view at 0.6, the position in items is 2.4: a positive direction gives 2, a
// negative one 3, and 0 the nearest, 2. With maxSkip 1 and item 0 current, that 2 is cut to 1.
void SnapScrollRect::SnapByDirection(float direction) {
  if (itemsCount <= 1) return;
  float step = 1.f / static_cast<float>(itemsCount - 1);
  double at = ScrollValue() / step;
  int index = direction > 0 ? static_cast<int>(std::floor(at))
              : direction < 0 ? static_cast<int>(std::ceil(at))
                              : RoundHalfToEven(at);
  if (maxSkip > 0) index = std::clamp(index, currentIndex - maxSkip, currentIndex + maxSkip);
  float target = std::clamp(step * static_cast<float>(index), 0.f, 1.f);
  bool animated = AnimateTo(target);
  // Derived from the clamped target, unlike in Snap, so an overscrolled view still yields a real
  // item: index 5 of 5 items has target 1.25, clamped to 1, which gives 4.
  currentIndex = RoundHalfToEven(static_cast<double>(target) * (itemsCount - 1));
  OnSelectIndex();
  if (!animated) OnSnapFinish();
}

// Steps from currentIndex, not from where the view is. On the last item it snaps there again and
// raises OnItemCentered again.
void SnapScrollRect::MoveNext() { Snap(std::min(currentIndex + 1, itemsCount - 1)); }

void SnapScrollRect::MovePrev() { Snap(std::max(currentIndex - 1, 0)); }

// Raises no event and leaves the dots as they are; they catch up at the next snap.
void SnapScrollRect::Restart() {
  StopSnap();
  currentIndex = 0;
}

void SnapScrollRect::OnSelectIndex() {
  if (paginator) paginator->SetPage(currentIndex);
  OnItemCentered.Invoke(currentIndex);
}

void SnapScrollRect::OnSnapFinish() { OnCenteringFinished.Invoke(currentIndex); }

// ---- Drag handlers ----------------------------------------------------------------------------

void SnapScrollRect::OnBeginDrag(engine::PointerEventData&) {
  StopSnap();
  _isDragging = true;
  // The starting item is the baseline, so OnItemVisible stays quiet until a different item comes
  // nearest.
  visibleIndex = currentIndex;
}

void SnapScrollRect::OnDrag(engine::PointerEventData&) {
  if (itemsCount <= 1) return;
  // With 5 items, 0.6 is 2.4 steps and rounds to 2, and 0.63 is 2.52 steps and rounds to 3.
  int v = RoundHalfToEven(ScrollValue() / (1.0 / (itemsCount - 1)));
  if (v == visibleIndex) return;
  visibleIndex = v;
  OnItemVisible.Invoke(v);
}

void SnapScrollRect::OnEndDrag(engine::PointerEventData&) {
  _isDragging = false;
  snap_.Reset();
  float direction = sameDirection && scroll_ ? scroll_->velocity().x : 0.f;
  SnapByDirection(direction);
}

// ---- Hooks -------------------------------------------------------------------------------------

void SnapScrollRect::Start() {
  if (!scroll_) scroll_ = object().GetComponent<engine::ScrollRect>();
  // The dots must be set up before Snap, which selects page 0 on them through OnSelectIndex.
  if (paginator) paginator->SetupPagination(itemsCount);
  Snap(0);
}

}  // namespace nonogram

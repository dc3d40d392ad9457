// A pager over a scroll view: after every drag the view glides to the
// nearest item (or, with sameDirection, on in the direction of the flick),
// one item centred at a time. The items are spread evenly over the view's
// normalized position: with n items, item i sits at i / (n − 1).
//
// It sits on the scroll view's object and receives the same drag events.
// Page dots (a Pagination) follow the centred item.
//
// Sections: settings and state · events · snapping · drag handlers · hooks.
#pragma once

#include "engine/base/event.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_rect.h"
#include "ui/pagination.h"

namespace nonogram {

class SnapScrollRect : public engine::Cloneable<SnapScrollRect>,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
 public:
  // A pager of one item, snapping in a second with OutExpo.
  SnapScrollRect() = default;
  // Copies the settings and listeners; the copy finds its own scroll view at start.
  SnapScrollRect(const SnapScrollRect& other);
  SnapScrollRect& operator=(const SnapScrollRect&) = delete;

  // ---- Settings and state ------------------------------------------------------------
  engine::Ref<Pagination> paginator{this};       // page dots (optional)
  float time = 1;                        // seconds a snap takes
  bool sameDirection = false;            // after a drag, snap on in the direction of the flick
  int maxSkip = 0;                       // most items one drag may move (0: no limit)
  engine::Ease ease = engine::Ease::OutExpo;
  int itemsCount = 1;
  int currentIndex = 0;                  // the item centred last
  int visibleIndex = 0;                  // the item nearest the middle during a drag

  // ---- Events (add and remove listeners on them) ------------------------------------------
  engine::Event<int> OnItemCentered;       // a snap towards the item began
  engine::Event<int> OnCenteringFinished;  // the snap arrived
  engine::Event<int> OnItemVisible;        // during a drag, another item came nearest

  // The view's normalized position along its scrolling axis: horizontal when
  // it scrolls horizontally, otherwise vertical (0 without a view).
  float ScrollValue() const;
  void SetScrollValue(float value);
  // The scroll view found at start (or set).
  engine::ScrollRect* scroll() const { return scroll_; }
  void set_scroll(engine::ScrollRect* scroll) { scroll_ = scroll; }
  // Whether a snap animation is running.
  bool IsSnapping() const { return snap_.IsPlaying(); }
  // Whether a drag is in progress.
  bool IsDragging() const { return _isDragging; }

  // ---- Snapping ------------------------------------------------------------------------------
  // Glides to item `index` (positions beyond the ends clamp; the index is kept as given).
  void Snap(int index);
  // Glides to the item a drag ends near: the one behind the position for a
  // positive direction, ahead for a negative one, the nearest for 0; at most
  // maxSkip items from the current one.
  void SnapByDirection(float direction = 0);
  // The next item (staying on the last).
  void MoveNext();
  // The previous item (staying on the first).
  void MovePrev();
  // Stops a snap and counts the first item as current, without moving the view.
  void Restart();
  // Shows the current item on the dots and raises OnItemCentered.
  void OnSelectIndex();
  // Raises OnCenteringFinished.
  void OnSnapFinish();

  // ---- Drag handlers ---------------------------------------------------------------------------
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  // ---- Hooks ------------------------------------------------------------------------------------
  // Finds the scroll view, makes the dots and centres the first item.
  void Start() override;

 private:
  // Animates ScrollValue to `target`; false when it was set at once (no tween manager).
  bool AnimateTo(float target);
  void StopSnap();

  engine::Ref<engine::ScrollRect> scroll_{this};
  engine::TweenHandle snap_;
  bool _isDragging = false;
};

// Rounds to the nearest whole number, halves to the even neighbour (2.5 → 2, 3.5 → 4).
int RoundHalfToEven(double value);

}  // namespace nonogram

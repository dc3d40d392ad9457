// Sections: building · playing · killing and release.
#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/log.h"

namespace engine {

// With a linear ease Render uses the position as it is, and NextChangeIn can predict quiet
// stretches instead of returning 0.
Sequence::Sequence() { SetEase(Ease::Linear); }

// Items are shared and may outlive the sequence through other owners, so their back pointers must
// not be left dangling.
Sequence::~Sequence() {
  for (auto& item : items_)
    if (item.tween && item.tween->parent_ == this) item.tween->parent_ = nullptr;
}

// --- Building.

bool Sequence::CanAdd(const std::shared_ptr<Tween>& tween) {
  // A tween made for a target that is going away is left out quietly: the
  // sequence plays the rest.
  if (tween && tween->target_gone_) return false;
  const char* problem = nullptr;
  if (started() || IsNested() || !IsActive()) {
    problem = "the sequence already started, is nested or is dead";
  } else if (!tween) {
    problem = "no tween";
  } else if (tween->nested_) {
    problem = "the tween is already in a sequence";
  } else if (!tween->IsActive() || tween->started_ || tween->time_ > 0) {
    problem = "the tween already plays or is dead";
  } else {
    // Climbs from this sequence through its parents, so adding a sequence to itself is refused.
    for (Tween* t = this; t; t = t->parent_)
      if (t == tween.get()) problem = "a sequence cannot contain itself";
  }
  if (problem) LogWarning(std::string("sequence: item refused: ") + problem);
  return !problem;
}

// Expects a tween that passed CanAdd. The span is measured once here, after the loop count is made
// finite, so later changes to the tween's delay or loops would not move the timeline. Appending a
// tween of span 1 to a sequence of length 2 stores start 2 and makes the length 3.
void Sequence::Place(double start, const std::shared_ptr<Tween>& tween) {
  if (tween->loops_ < 0) {
    LogWarning("sequence: an endless tween inside a sequence plays once");
    tween->loops_ = 1;
  }
  tween->nested_ = true;
  tween->parent_ = this;
  const double span = tween->TotalSpan();
  // upper_bound lands behind items with the same start, which keeps insertion order among equals.
  auto at = std::upper_bound(items_.begin(), items_.end(), start,
                             [](double s, const Item& i) { return s < i.start; });
  items_.insert(at, Item{start, span, tween, nullptr});
  set_duration(std::max(Duration(), start + span));
  last_start_ = start;
}

void Sequence::PlaceCallback(double start, Callback fn) {
  if (started() || IsNested() || !IsActive()) {
    LogWarning("sequence: callback refused: the sequence already started, is nested or is dead");
    return;
  }
  auto at = std::upper_bound(items_.begin(), items_.end(), start,
                             [](double s, const Item& i) { return s < i.start; });
  items_.insert(at, Item{start, 0, nullptr, std::move(fn)});
  set_duration(std::max(Duration(), start));
  last_start_ = start;
}

// Moving all items by the same amount keeps them sorted. last_start_ is not moved, so callers must
// set it afterwards.
void Sequence::Shift(double seconds) {
  for (auto& item : items_) item.start += seconds;
  set_duration(Duration() + seconds);
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
  if (CanAdd(tween)) Place(Duration(), tween);
  return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
  if (CanAdd(tween)) Place(last_start_, tween);
  return *this;
}

Sequence& Sequence::Insert(double seconds, const std::shared_ptr<Tween>& tween) {
  if (CanAdd(tween)) Place(std::max(0.0, seconds), tween);
  return *this;
}

Sequence& Sequence::Prepend(const std::shared_ptr<Tween>& tween) {
  if (!CanAdd(tween)) return *this;
  if (tween->loops_ < 0) tween->loops_ = 1;  // measured as Place will play it
  Shift(tween->TotalSpan());
  Place(0, tween);
  return *this;
}

// Join after an interval starts with the interval, Append after it: at length 2 with 1 second
// added, Join places at 2 and Append at 3. Negative intervals count as 0.
Sequence& Sequence::AppendInterval(double seconds) {
  if (started() || IsNested()) {
    LogWarning("sequence: interval refused: the sequence already started or is nested");
    return *this;
  }
  last_start_ = Duration();
  set_duration(Duration() + std::max(0.0, seconds));
  return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
  if (started() || IsNested()) {
    LogWarning("sequence: interval refused: the sequence already started or is nested");
    return *this;
  }
  Shift(std::max(0.0, seconds));
  last_start_ = 0;
  return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
  PlaceCallback(Duration(), std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(double seconds, Callback fn) {
  PlaceCallback(std::max(0.0, seconds), std::move(fn));
  return *this;
}

// --- Playing.

void Sequence::Render(int64_t loop, double pos, Pass pass) {
  // A rewind resets the items directly; loop and position play no part.
  if (pass == Pass::Rewind) {
    RewindItems();
    return;
  }
  const double d = Duration();
  // Odd loops of a yoyo run from the end: with length 4, position 1 shows timeline second 3.
  const bool backwards = loop_type() == LoopType::Yoyo && (loop & 1);
  double target = backwards ? d - pos : pos;
  // The ease applies after mirroring, so the way back retraces the same curve. The clamp holds
  // overshooting eases inside the timeline.
  if (ease() != Ease::Linear && d > 0)
    target = std::clamp(d * Evaluate(ease(), static_cast<float>(target / d)), 0.0, d);
  // Callbacks run when passed backwards only on the way back of a yoyo, not
  // when an overshooting ease swings the timeline back for a moment.
  MoveTo(target, backwards);
}

// Callbacks may kill or restart the sequence, so the serial taken at entry is checked after each
// item and the walk stops if it was interrupted.
void Sequence::MoveTo(double target, bool fire_backwards) {
  const uint64_t s = serial();
  const double from = head_;
  head_ = target;
  // The items cannot change while the sequence plays (adding is refused once
  // it started, and dead items are only freed after the outermost call), so
  // references into items_ stay valid across callbacks.
  if (target >= from) {
    // An unchanged target also takes this branch, so a callback at 0 fires on a first step that
    // stays at 0.
    for (Item& item : items_) {
      if (item.start > target) break;
      if (item.tween) {
        // Capping at the span lands an item on its end even when a long frame jumps past it: start
        // 1, span 2 and target 5 give 2.
        item.tween->GotoTime(std::min(target - item.start, item.span), Pass::Play);
      } else if (!item.fired) {
        // Marked before the call, so a callback that re-enters the sequence is not run twice.
        item.fired = true;
        Fire(item.fn, s);
      }
      if (Interrupted(s)) return;
    }
  } else {
    for (size_t i = items_.size(); i-- > 0;) {
      Item& item = items_[i];
      if (item.tween) {
        // Tweens that never started, or that end at or before the target, already show the right
        // value.
        if (!item.tween->started_ || item.start + item.span <= target) continue;
        item.tween->GotoTime(std::max(0.0, target - item.start), Pass::Play);
      } else if (fire_backwards && item.fired && item.start > target) {
        // Cleared so that the next forward pass runs it again. In an ease's backward swing the
        // mark stays, which prevents a second call.
        item.fired = false;
        Fire(item.fn, s);
      }
      if (Interrupted(s)) return;
    }
  }
}

void Sequence::RewindItems() {
  const uint64_t s = serial();
  head_ = 0;
  // Latest first, so a target animated by several items ends on the start
  // value of the earliest one.
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    if (!item.tween) {
      item.fired = false;
    } else if (item.tween->started_) {
      item.tween->GotoTime(0, Pass::Rewind);
      if (Interrupted(s)) return;
    }
  }
}

void Sequence::OnLoopRestart() { RewindItems(); }

// Returns the seconds from t until something may change: 0 means update every frame, infinity
// means nothing more will happen.
double Sequence::NextChangeIn(double t) const {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  if (t < Delay()) return Delay() - t;
  if (t >= TotalSpan()) return kNever;
  const double d = Duration();
  if (ease() != Ease::Linear || d <= 0) return 0;
  const double e = t - Delay();
  // Splits the elapsed time into loop and position: delay 1, length 2 and t = 5.5 give e = 4.5,
  // loop 2 and position 0.5.
  const double k = std::floor(e / d);
  if (loop_type() == LoopType::Yoyo && std::fmod(k, 2.0) != 0) return 0;  // playing backwards
  const double p = e - k * d;
  double best = d - p;  // the loop's end
  for (const Item& item : items_) {
    if (item.start + item.span < p) continue;
    if (!item.tween) {
      if (item.start > p || (item.start == p && !item.fired)) best = std::min(best, item.start - p);
      continue;
    }
    if (!item.tween->IsActive()) continue;
    const double local = p - item.start;
    // An item still ahead adds its own first wait: at position 0.25, a start of 1 and a child
    // delay of 0.5 give 0.75 + 0.5 = 1.25.
    best = std::min(best, local < 0 ? -local + item.tween->NextChangeIn(0) : item.tween->NextChangeIn(local));
  }
  return std::max(0.0, best);
}

// --- Killing and release.

void Sequence::KillChildren() {
  for (Item& item : items_)
    if (item.tween) item.tween->Kill();
}

// Only items whose target is gone are killed; the rest are searched deeper, which reaches nested
// sequences. Killed items keep their place, so the timing of the others does not change.
void Sequence::KillNestedTargets(const GoneCheck& gone) {
  for (Item& item : items_) {
    if (!item.tween) continue;
    if (item.tween->target() && gone(item.tween->target()))
      item.tween->Kill();
    else
      item.tween->KillNestedTargets(gone);
  }
}

// Clearing items_ invalidates references into it, so this must not run while MoveTo or RewindItems
// is walking the list. Parent pointers are cut first because items may still be held elsewhere.
void Sequence::ReleaseClosures() {
  Tween::ReleaseClosures();
  for (Item& item : items_) {
    if (!item.tween) continue;
    item.tween->killed_ = true;  // a dead sequence's items are dead with it
    item.tween->ReleaseDead();
    item.tween->parent_ = nullptr;
  }
  items_.clear();
}

// Keeps the items in the list, so the sequence can go on playing around them.
void Sequence::ReleaseDeadChildren() {
  for (Item& item : items_)
    if (item.tween) item.tween->ReleaseDead();
}

}  // namespace engine

// A timeline of tweens and callbacks played as one tween. Items are placed
// at times on the timeline; a nested tween's own delay counts from where it
// is placed, and its loops are part of its length. The sequence owns its
// items: the manager no longer updates them on their own, killing the
// sequence kills them, and a restarting loop rewinds them (firing their
// OnRewind) before playing them again. The whole timeline can be eased
// (default Linear). Incremental loops play like Restart loops.
//
// Build a sequence completely before it starts; items added later are
// refused. A tween can be put into one sequence only, before it started.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

// A tween made of tweens and callbacks placed on a timeline.
class Sequence final : public BasicTween<Sequence> {
 public:
  // Made by the TweenManager (NewSequence).
  Sequence();
  ~Sequence() override;

  // Adds the tween at the current end.
  Sequence& Append(const std::shared_ptr<Tween>& tween);
  // Adds the tween at the start time of the item added last, so both start together.
  Sequence& Join(const std::shared_ptr<Tween>& tween);
  // Adds the tween at `seconds` on the timeline.
  Sequence& Insert(double seconds, const std::shared_ptr<Tween>& tween);
  // Adds the tween at the start, moving everything else later by its length.
  Sequence& Prepend(const std::shared_ptr<Tween>& tween);
  // Empty time at the end.
  Sequence& AppendInterval(double seconds);
  // Empty time at the start, moving everything else later.
  Sequence& PrependInterval(double seconds);
  // A call at the current end.
  Sequence& AppendCallback(Callback fn);
  // A call at `seconds` on the timeline.
  Sequence& InsertCallback(double seconds, Callback fn);

  // Number of tweens and callbacks on the timeline.
  size_t item_count() const { return items_.size(); }

 protected:
  void Render(int64_t loop, double pos, Pass pass) override;
  void OnLoopRestart() override;
  bool ReplaysLoops() const override { return true; }
  double NextChangeIn(double t) const override;
  void KillChildren() override;
  void KillNestedTargets(const GoneCheck& gone) override;
  void ReleaseClosures() override;
  void ReleaseDeadChildren() override;

 private:
  struct Item {
    double start;
    double span;                    // the tween's delay and loops, or 0 for a callback
    std::shared_ptr<Tween> tween;   // null for a callback
    Callback fn;
    bool fired = false;             // a callback ran in the current loop
  };
  bool CanAdd(const std::shared_ptr<Tween>& tween);
  void Place(double start, const std::shared_ptr<Tween>& tween);
  void PlaceCallback(double start, Callback fn);
  void Shift(double seconds);
  // Brings the timeline to `target` seconds, forwards or backwards.
  void MoveTo(double target, bool fire_backwards);
  void RewindItems();

  std::vector<Item> items_;  // sorted by start time, insertion order among equals
  double last_start_ = 0;    // where the item added last starts (for Join)
  double head_ = 0;          // the timeline position shown
};

}  // namespace engine

/*
 * Runs coroutines on behalf of owners and resumes each when its current wait is over. Start runs a
 * routine up to its first wait, and Arm turns that wait into a wake time or frame. Update then
 * asks Due on each call, while EndOfFrame resumes the routines waiting for that point. Stopping
 * only sets a flag; Sweep erases flagged items once no routine is running.
 */
#include "engine/time/routine.h"

#include <algorithm>

#include "engine/time/clock.h"

namespace engine {

RoutineRunner::~RoutineRunner() = default;

RoutineRunner::Id RoutineRunner::Start(Owner owner, Routine routine) {
  if (routine.done()) return 0;
  if (Gone(owner)) {
    LogRefusedOnGone("routine");
    return 0;
  }
  auto item = std::make_unique<Item>();
  item->id = next_id_++;
  item->owner = owner;
  item->routine = std::move(routine);
  // Items live on the heap, so this pointer stays valid when the routine starts others and items_
  // grows.
  Item* raw = item.get();
  items_.push_back(std::move(item));
  Resume(*raw);
  // Read before Sweep, which frees the item if the routine already finished in its first run.
  Id id = raw->id;
  Sweep();
  return id;
}

void RoutineRunner::Stop(Id id) {
  // Only flagged here, because a routine may stop itself: erasing it at once would destroy a
  // coroutine that is still running.
  for (auto& it : items_)
    if (it->id == id) it->stopped = true;
  Sweep();
}

void RoutineRunner::StopAll(Owner owner) {
  for (auto& it : items_)
    if (it->owner == owner) it->stopped = true;
  Sweep();
}

bool RoutineRunner::IsRunning(Id id) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](auto& it) { return it->id == id && !it->stopped && !it->routine.done(); });
}

size_t RoutineRunner::running() const {
  return std::count_if(items_.begin(), items_.end(), [](auto& it) { return !it->stopped; });
}

void RoutineRunner::Arm(Item& item) {
  const Wait& w = item.routine.handle().promise().wait;
  switch (w.kind) {
    // Seconds follow the scaled game time, so a time scale of 0 holds them, while RealSeconds run
    // on.
    case Wait::Kind::Seconds: item.wake_at = clock_.time() + w.amount; break;
    case Wait::Kind::RealSeconds: item.wake_at = clock_.real_time() + w.amount; break;
    case Wait::Kind::Frames: item.wake_frame = clock_.frame_count() + static_cast<int64_t>(w.amount); break;
    case Wait::Kind::EndOfFrame:
    case Wait::Kind::Until: break;
  }
}

bool RoutineRunner::Due(const Item& item) const {
  const Wait& w = item.routine.handle().promise().wait;
  switch (w.kind) {
    case Wait::Kind::Seconds: return clock_.time() >= item.wake_at;
    case Wait::Kind::RealSeconds: return clock_.real_time() >= item.wake_at;
    case Wait::Kind::Frames: return clock_.frame_count() >= item.wake_frame;
    // An empty condition counts as met, so such a routine does not wait forever.
    case Wait::Kind::Until: return !w.until || w.until();
    case Wait::Kind::EndOfFrame: return false;
  }
  return false;
}

void RoutineRunner::Resume(Item& item) {
  if (Gone(item.owner)) {  // its owner went away since: it must not run into it
    item.stopped = true;
    return;
  }
  ++depth_;
  item.routine.handle().resume();
  --depth_;
  if (item.routine.done())
    item.stopped = true;
  else
    Arm(item);
}

void RoutineRunner::Sweep() {
  // Above 0 a routine is still on the stack, so the erase is left to a later Sweep, such as the
  // one ending Update.
  if (depth_ > 0) return;
  items_.erase(std::remove_if(items_.begin(), items_.end(), [](auto& it) { return it->stopped; }), items_.end());
}

void RoutineRunner::Update() {
  // Only routines present now; a routine started by another waits a frame.
  std::vector<Item*> snapshot;
  for (auto& it : items_) snapshot.push_back(it.get());
  for (Item* item : snapshot) {
    // A routine resumed earlier in this pass may have stopped this one.
    if (item->stopped) continue;
    if (item->routine.handle().promise().wait.kind == Wait::Kind::EndOfFrame) continue;
    if (Due(*item)) Resume(*item);
  }
  Sweep();
}

void RoutineRunner::EndOfFrame() {
  // Collected before resuming, so a routine that waits for the end of the frame again runs once
  // per call, not in a loop.
  std::vector<Item*> snapshot;
  for (auto& it : items_)
    if (!it->stopped && it->routine.handle().promise().wait.kind == Wait::Kind::EndOfFrame)
      snapshot.push_back(it.get());
  for (Item* item : snapshot)
    if (!item->stopped) Resume(*item);
  Sweep();
}

double RoutineRunner::SecondsUntilNext() const {
  double best = -1;
  for (auto& it : items_) {
    if (it->stopped) continue;
    const Wait& w = it->routine.handle().promise().wait;
    // Frames, EndOfFrame and Until have no known time and count as 0, so one of them makes the
    // result 0. Waits of 2.5 and 0.4 seconds give 0.4; -1 means nothing is waiting.
    double wait = 0;
    if (w.kind == Wait::Kind::Seconds)
      wait = std::max(0.0, it->wake_at - clock_.time());
    else if (w.kind == Wait::Kind::RealSeconds)
      wait = std::max(0.0, it->wake_at - clock_.real_time());
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

}  // namespace engine

#include "engine/time/scheduler.h"

#include <algorithm>

#include "engine/time/clock.h"

namespace engine {

double Scheduler::Now(TimeBase base) const {
  return base == TimeBase::Real ? clock_.real_time() : clock_.time();
}

Scheduler::Id Scheduler::Invoke(Owner owner, std::string name, double delay, Fn fn, TimeBase base) {
  return InvokeRepeating(owner, std::move(name), delay, -1, std::move(fn), base);
}

Scheduler::Id Scheduler::InvokeRepeating(Owner owner, std::string name, double delay, double interval, Fn fn,
                                         TimeBase base) {
  if (Gone(owner)) {
    LogRefusedOnGone("delayed call");
    return 0;
  }
  Id id = next_id_++;
  entries_.push_back({id, owner, std::move(name), Now(base) + std::max(0.0, delay), interval, base,
                      std::move(fn), false, pass_});
  return id;
}

int Scheduler::Cancel(Owner owner, const std::string& name) {
  int n = 0;
  for (auto& e : entries_)
    if (!e.cancelled && e.owner == owner && e.name == name) {
      e.cancelled = true;
      ++n;
    }
  return n;
}

void Scheduler::Cancel(Id id) {
  for (auto& e : entries_)
    if (e.id == id) e.cancelled = true;
}

void Scheduler::CancelAll(Owner owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.cancelled = true;
}

bool Scheduler::IsInvoking(Owner owner, const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.cancelled && e.owner == owner && e.name == name; });
}

bool Scheduler::IsInvoking(Owner owner) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.cancelled && e.owner == owner; });
}

void Scheduler::Update() {
  const uint64_t pass = pass_++;
  // Collect what is due now, earliest first; entries added by a callback
  // carry the new pass number and are not looked at before the next frame.
  std::vector<Id> due;
  std::vector<std::pair<double, Id>> order;
  for (auto& e : entries_)
    if (!e.cancelled && e.added_in_pass <= pass && e.due <= Now(e.base)) order.push_back({e.due, e.id});
  std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [when, id] : order) {
    (void)when;
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    if (it == entries_.end() || it->cancelled) continue;  // cancelled by an earlier callback
    if (Gone(it->owner)) {  // its owner went away since: it must not call into it
      it->cancelled = true;
      continue;
    }
    Fn fn = it->fn;  // the entry may move while fn runs
    if (it->interval < 0) {
      it->cancelled = true;
    } else {
      // Once per frame: a long frame does not replay the missed intervals.
      double now = Now(it->base);
      it->due += it->interval > 0 ? it->interval : 0;
      if (it->due <= now) it->due = now + it->interval;
      it->added_in_pass = pass_;  // not again in this pass
    }
    fn();
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
                 entries_.end());
}

double Scheduler::SecondsUntilNext() const {
  double best = -1;
  for (auto& e : entries_) {
    if (e.cancelled) continue;
    double wait = std::max(0.0, e.due - Now(e.base));
    // Game-time waits run at most as fast as real time (time scale <= 1 here).
    if (e.base == TimeBase::Game && clock_.time_scale() > 0) wait /= clock_.time_scale();
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

size_t Scheduler::pending() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; });
}

}  // namespace engine

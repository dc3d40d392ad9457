// Delayed and repeating calls, named per owner so they can be cancelled by
// name. A call added while the scheduler runs waits for the next frame; a
// call whose time is passed fires exactly once per frame, however long the
// frame was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/liveness.h"

namespace engine {

class Clock;

// Which clock a delay is measured on.
enum class TimeBase { Game, Real };

class Scheduler {
 public:
  using Fn = std::function<void()>;
  using Owner = const void*;  // any stable address: a component, a screen, nullptr for global
  using Id = uint64_t;

  explicit Scheduler(const Clock& clock) : clock_(clock) {}

  // Owners that are going away: calls for them are not added and never fire.
  void set_gone_check(GoneCheck gone) { gone_ = std::move(gone); }

  // Calls fn once after `delay` seconds. Returns 0 (and adds nothing) when
  // the owner is going away.
  Id Invoke(Owner owner, std::string name, double delay, Fn fn, TimeBase base = TimeBase::Game);
  // Calls fn after `delay` seconds and then every `interval` seconds.
  Id InvokeRepeating(Owner owner, std::string name, double delay, double interval, Fn fn,
                     TimeBase base = TimeBase::Game);
  // Cancels the owner's calls of that name; returns how many were cancelled.
  int Cancel(Owner owner, const std::string& name);
  void Cancel(Id id);
  void CancelAll(Owner owner);
  bool IsInvoking(Owner owner, const std::string& name) const;
  bool IsInvoking(Owner owner) const;

  // Fires the calls that are due on the clock's current time.
  void Update();
  // Seconds of real time until the next call is due (negative: none pending).
  // The main loop sleeps this long when nothing else is moving.
  double SecondsUntilNext() const;
  size_t pending() const;

 private:
  struct Entry {
    Id id;
    Owner owner;
    std::string name;
    double due;
    double interval;  // < 0: once
    TimeBase base;
    Fn fn;
    bool cancelled = false;
    uint64_t added_in_pass;
  };
  double Now(TimeBase base) const;

  bool Gone(Owner owner) const { return owner && gone_ && gone_(owner); }

  const Clock& clock_;
  GoneCheck gone_;
  std::vector<Entry> entries_;
  Id next_id_ = 1;
  uint64_t pass_ = 0;  // increases on every Update, so new entries wait a frame
};

}  // namespace engine

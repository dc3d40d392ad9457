// Routines: C++ coroutines that wait on the game's clocks.
//
//   engine::Routine Blink(Image* img) {
//     co_await engine::WaitSeconds(0.5);       // game time
//     co_await engine::WaitRealSeconds(1);     // real time, ignores the time scale
//     co_await engine::NextFrame();            // one whole frame
//     co_await engine::EndOfFrame();           // after this frame's updates
//   }
//
// A routine runs synchronously up to its first wait when started, then is
// resumed by the RoutineRunner of the main loop.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/liveness.h"

namespace engine {

class Clock;

// What a routine is waiting for.
struct Wait {
  enum class Kind { Seconds, RealSeconds, Frames, EndOfFrame, Until };
  Kind kind = Kind::Frames;
  double amount = 1;
  std::function<bool()> until;
};
inline Wait WaitSeconds(double s) { return {Wait::Kind::Seconds, s, {}}; }
inline Wait WaitRealSeconds(double s) { return {Wait::Kind::RealSeconds, s, {}}; }
inline Wait NextFrame(int frames = 1) { return {Wait::Kind::Frames, static_cast<double>(frames), {}}; }
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame, 0, {}}; }
inline Wait WaitUntil(std::function<bool()> pred) { return {Wait::Kind::Until, 0, std::move(pred)}; }

// The coroutine object. Move-only; destroying it destroys the coroutine.
class Routine {
 public:
  struct promise_type {
    Wait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
    std::suspend_always await_transform(Wait w) {
      wait = std::move(w);
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Resumes routines when what they wait for has come.
class RoutineRunner {
 public:
  using Owner = const void*;
  using Id = uint64_t;

  explicit RoutineRunner(const Clock& clock) : clock_(clock) {}
  ~RoutineRunner();

  // Owners that are going away: their routines are not started and never resume.
  void set_gone_check(GoneCheck gone) { gone_ = std::move(gone); }

  // Runs the routine up to its first wait; returns an id to stop it by
  // (0, running nothing, when the owner is going away).
  Id Start(Owner owner, Routine routine);
  void Stop(Id id);
  void StopAll(Owner owner);
  bool IsRunning(Id id) const;
  size_t running() const;

  // Resumes routines waiting on time, frames or a condition (once per frame, after updates).
  void Update();
  // Resumes routines waiting for the end of the frame.
  void EndOfFrame();
  // Seconds until the next time-based wake-up; 0 when a routine waits for frames;
  // negative when none waits.
  double SecondsUntilNext() const;

 private:
  struct Item {
    Id id;
    Owner owner;
    Routine routine;
    double wake_at = 0;     // game or real time, by kind
    int64_t wake_frame = 0;
    bool stopped = false;
  };
  void Arm(Item& item);
  bool Due(const Item& item) const;
  void Resume(Item& item);
  void Sweep();
  bool Gone(Owner owner) const { return owner && gone_ && gone_(owner); }

  const Clock& clock_;
  GoneCheck gone_;
  std::vector<std::unique_ptr<Item>> items_;
  Id next_id_ = 1;
  int depth_ = 0;  // > 0 while resuming, so stopped items are swept afterwards
};

}  // namespace engine

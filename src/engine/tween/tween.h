// The base of every animation: a timeline of one loop's duration, played
// after a delay, repeated by its loop settings, with callbacks at its
// moments. Value tweens, punches, delayed calls and sequences derive from
// it; the TweenManager creates and advances them.
//
// Sections: options and clocks · Tween · BasicTween (fluent options that
// keep the derived type) · TweenHandle.
//
// Time model. A tween's local time runs from 0 (creation) through its delay
// and then through its loops; everything visible is a pure function of that
// time, so a frame of any length lands on exactly the value of that moment:
// the start value is captured when the delay ends, the end value is set
// exactly when the last loop ends, and each callback fires once however far
// one update jumps.
//
// Callbacks may kill their own tween, kill or complete others and create
// new tweens. A tween that is killed while one of its callbacks runs stops
// at once; the memory of its closures is freed after the outermost call
// into it returns.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/base/liveness.h"
#include "engine/time/scheduler.h"
#include "engine/tween/ease.h"

namespace engine {

// How a tween repeats: from the start, back and forth, or continuing from
// where the previous loop ended (each loop adds end − start again).
enum class LoopType { Restart, Yoyo, Incremental };

// Which of the frame's three time steps a tween advances by. Game time
// follows the time scale; unscaled time ignores it; real time is also not
// clamped after a stall.
enum class TweenClock { Game, Unscaled, Real };

class Sequence;
class TweenManager;

// The base of every tween: timing, loops, callbacks and control.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  // What callbacks look like: they capture what they need.
  using Callback = std::function<void()>;
  // Loop count that repeats forever.
  static constexpr int kInfiniteLoops = -1;

  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // --- Options. Set them before the tween starts and before it is put into
  // a sequence (a sequence measures its children when they are added).
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // count loops in all; kInfiniteLoops repeats until killed.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetUpdate(TweenClock clock);
  Tween& SetUpdate(TimeBase base);  // Game or Real
  // The object this tween animates; the manager finds, kills and completes tweens by it.
  Tween& SetTarget(const void* target);
  Tween& SetId(std::string id);
  // Off: a finished tween stays with the manager (rewind or restart it later).
  Tween& SetAutoKill(bool auto_kill);
  // The end value is an offset from the start value captured at the start.
  Tween& SetRelative(bool relative = true);
  // Values are rounded to whole units (for pixel-exact sliding panels).
  Tween& SetSnapping(bool snapping = true);

  // --- Callbacks.
  Tween& OnStart(Callback fn);         // once, when the delay is over for the first time
  Tween& OnUpdate(Callback fn);        // after every change of value while playing
  Tween& OnStepComplete(Callback fn);  // at the end of every loop
  Tween& OnComplete(Callback fn);      // once, at the end of the last loop
  Tween& OnKill(Callback fn);          // when killed, also after completing with auto-kill
  Tween& OnRewind(Callback fn);        // when brought back to its start (Rewind, a restarting parent)

  // --- Control. A dead tween ignores all of these. A tween inside a
  // sequence follows its sequence; only Kill applies to it (it then stays
  // in place but no longer touches its target).
  // Stops the tween for good; with complete = true it first jumps to its end.
  void Kill(bool complete = false);
  // Jumps to the end, firing what lies ahead (OnComplete included). An
  // endless tween ends with its current loop.
  void Complete();
  // Back to the start (before the delay) and paused; values return to their start.
  void Rewind();
  // Back to the start and playing.
  void Restart();
  void Pause();
  void Play();

  // --- State.
  // Not killed (a finished auto-kill tween is killed).
  bool IsActive() const { return !killed_; }
  // Alive, not paused, not finished.
  bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
  // Reached the end of its last loop.
  bool IsComplete() const { return complete_; }
  // Part of a sequence, which plays it.
  bool IsNested() const { return nested_; }
  // Seconds of one loop.
  double Duration() const { return duration_; }
  // Seconds before the first loop.
  double Delay() const { return delay_; }
  // Loop count as set (kInfiniteLoops for endless).
  int Loops() const { return loops_; }
  // Loops finished so far.
  int64_t CompletedLoops() const { return completed_loops_; }
  // Seconds since the tween began, its delay included.
  double Elapsed() const { return time_; }
  // Progress through the current loop, 0..1 (before easing).
  float ElapsedFraction() const;
  // The options as set.
  Ease ease() const { return ease_; }
  TweenClock clock() const { return clock_; }
  const void* target() const { return target_; }
  const std::string& id() const { return id_; }

 protected:
  Tween();

  // What a call to Render is for: playing moves through the timeline;
  // rewinding puts everything back to its start without callbacks.
  enum class Pass { Play, Rewind };

  // Captures start values; called once, when the delay first ends.
  virtual void Startup() {}
  // Shows loop `loop` at `pos` seconds into it (0..Duration()).
  virtual void Render(int64_t loop, double pos, Pass pass) = 0;
  // A restarting loop begins again from its start.
  virtual void OnLoopRestart() {}
  // True when every loop passed over must be played through (sequences
  // fire their inner callbacks); false when only the final moment matters.
  virtual bool ReplaysLoops() const { return false; }
  // Called at the end of every loop, before OnStepComplete.
  virtual void LoopDone() {}
  // Seconds from local time t until something visible happens; infinity when never.
  virtual double NextChangeIn(double t) const;
  // Kills the tweens this one owns.
  virtual void KillChildren() {}
  // Kills owned tweens whose targets are going away.
  virtual void KillNestedTargets(const GoneCheck& /*gone*/) {}
  // Frees captured closures of a dead tween (getters, setters, callbacks).
  virtual void ReleaseClosures();
  // Frees the closures of dead tweens this one owns.
  virtual void ReleaseDeadChildren() {}

  // Moves to local time t (0 .. TotalSpan()) and fires what lies between.
  void GotoTime(double t, Pass pass);
  // Delay plus all loops; infinity for endless loops.
  double TotalSpan() const;
  int64_t EffectiveLoops() const;
  // The linear progress of a loop, mirrored on the way back of a yoyo.
  float LoopFraction(int64_t loop, double pos) const;
  // True when the current GotoTime must stop: the tween died or was moved again by a callback.
  bool Interrupted(uint64_t serial) const { return killed_ || serial_ != serial; }
  uint64_t serial() const { return serial_; }
  bool started() const { return started_; }
  bool snapping() const { return snapping_; }
  bool relative() const { return relative_; }
  LoopType loop_type() const { return loop_type_; }
  void set_duration(double d) { duration_ = d; }
  // Fires fn; false when the current GotoTime must stop afterwards.
  bool Fire(const Callback& fn, uint64_t serial);
  // False (with a warning) for a nested tween: its sequence has already measured its timing.
  bool CanChangeTiming(const char* what) const;

 private:
  friend class Sequence;
  friend class TweenManager;
  class BusyScope;

  Tween& Root();
  void Locate(double e, bool done, int64_t* loop, double* pos, int64_t* completed) const;
  // Advances a top-level tween by one frame.
  void Advance(double dt);
  // Killed by the manager going away: no callbacks.
  void Abandon();
  // Kills the nested tweens that animate targets that are going away.
  void KillNestedTweensOf(const GoneCheck& gone);
  void ReleaseDead();

  // Options.
  double duration_ = 0, delay_ = 0;
  int loops_ = 1;
  LoopType loop_type_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  TweenClock clock_ = TweenClock::Game;
  const void* target_ = nullptr;
  std::string id_;
  bool auto_kill_ = true, relative_ = false, snapping_ = false;
  Callback on_start_, on_update_, on_step_complete_, on_complete_, on_kill_, on_rewind_;

  // Playback.
  double time_ = 0;   // local time, delay included
  double pos_ = 0;    // position in the current loop
  int64_t loop_ = 0;  // loop being shown (at a loop boundary: the one just finished)
  int64_t completed_loops_ = 0;
  bool started_ = false, start_fired_ = false, complete_ = false, paused_ = false;
  bool killed_ = false, released_ = false;
  bool target_gone_ = false;  // born dead: made for a target that is going away
  uint64_t serial_ = 0;  // bumped by every GotoTime, so interrupted passes notice

  // Ownership.
  Sequence* parent_ = nullptr;  // the sequence this tween is nested in
  bool nested_ = false;
  int busy_ = 0;               // on the root: calls into this tree in progress
  bool dead_pending_ = false;  // on the root: something in the tree died and awaits release
};

// Fluent options that return the derived type, so a chain can continue with
// the derived type's own calls: mgr.To(...)->SetDelay(1).SetEase(Ease::InSine).
template <class Derived>
class BasicTween : public Tween {
 public:
  Derived& SetEase(Ease e) { return Self(Tween::SetEase(e)); }
  Derived& SetDelay(float s) { return Self(Tween::SetDelay(s)); }
  Derived& SetLoops(int count, LoopType type = LoopType::Restart) { return Self(Tween::SetLoops(count, type)); }
  Derived& SetUpdate(TweenClock c) { return Self(Tween::SetUpdate(c)); }
  Derived& SetUpdate(TimeBase b) { return Self(Tween::SetUpdate(b)); }
  Derived& SetTarget(const void* t) { return Self(Tween::SetTarget(t)); }
  Derived& SetId(std::string id) { return Self(Tween::SetId(std::move(id))); }
  Derived& SetAutoKill(bool k) { return Self(Tween::SetAutoKill(k)); }
  Derived& SetRelative(bool r = true) { return Self(Tween::SetRelative(r)); }
  Derived& SetSnapping(bool s = true) { return Self(Tween::SetSnapping(s)); }
  Derived& OnStart(Callback fn) { return Self(Tween::OnStart(std::move(fn))); }
  Derived& OnUpdate(Callback fn) { return Self(Tween::OnUpdate(std::move(fn))); }
  Derived& OnStepComplete(Callback fn) { return Self(Tween::OnStepComplete(std::move(fn))); }
  Derived& OnComplete(Callback fn) { return Self(Tween::OnComplete(std::move(fn))); }
  Derived& OnKill(Callback fn) { return Self(Tween::OnKill(std::move(fn))); }
  Derived& OnRewind(Callback fn) { return Self(Tween::OnRewind(std::move(fn))); }

 protected:
  BasicTween() = default;

 private:
  Derived& Self(Tween&) { return static_cast<Derived&>(*this); }
};

// A weak reference to a tween for code that wants to stop it later; every
// call is a no-op once the tween is gone.
class TweenHandle {
 public:
  TweenHandle() = default;
  template <class T>
  TweenHandle(const std::shared_ptr<T>& tween) : tween_(tween) {}  // NOLINT: implicit on purpose

  // Kills the tween (after jumping to its end when complete is true).
  void Kill(bool complete = false) const;
  void Complete() const;
  // Alive (not killed, not finished-and-auto-killed).
  bool IsActive() const;
  // Alive, not paused and not finished.
  bool IsPlaying() const;
  // The tween, or nullptr when it is gone.
  std::shared_ptr<Tween> lock() const;
  // Forgets the tween (does not kill it).
  void Reset() { tween_.reset(); }
  explicit operator bool() const { return IsActive(); }

 private:
  std::weak_ptr<Tween> tween_;
};

}  // namespace engine

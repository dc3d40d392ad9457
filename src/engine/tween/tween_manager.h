// Owns every running tween and advances them once per frame. The main loop
// calls Update after the scheduler and routines; tweens made during an
// Update (by callbacks) start moving at the next one. Everything runs on
// the main thread.
//
//   auto t = tweens.To(&label, [&] { return label.alpha; }, [&](float a) { label.alpha = a; }, 1.f, 0.45f);
//   t->SetEase(Ease::OutSine).SetDelay(0.2f).OnComplete([&] { ... });
//   tweens.Kill(&label);  // stops every tween of the label
//
// Targets: a tween's target is any stable address (usually the object or
// component whose property it animates; RectTransform shortcuts use the
// RectTransform's address, see rect_tweens.h). Kill, Complete and
// IsTweening look at top-level tweens only: give a sequence the target it
// animates (SetTarget) so they reach it. OnTargetDestroyed also stops
// nested tweens, so nothing writes to an object that is gone.
//
// Targets that are going away: the scene owns its tween manager and tells
// it which addresses are destroyed or marked for destruction (the gone
// check). A tween made for such a target is born dead (it never plays and
// a sequence skips it), and a tween whose target goes away later is killed
// before it can touch it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/time/scheduler.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_tween.h"

namespace engine {

// Makes, owns and advances the game's tweens.
class TweenManager {
 public:
  // What callbacks look like.
  using Callback = Tween::Callback;

  TweenManager();
  // Drops every tween without running callbacks (their targets may be gone already).
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Targets that are going away (set by the scene that owns the manager).
  void set_gone_check(GoneCheck gone) { gone_ = std::move(gone); }

  // --- Making tweens. Each waits for the next Update to start moving.
  // A value from its current value (read when the delay ends) to `end`.
  std::shared_ptr<ValueTween<float>> To(const void* target, std::function<float()> get,
                                        std::function<void(float)> set, float end, float duration);
  std::shared_ptr<ValueTween<Vec2>> To(const void* target, std::function<Vec2()> get,
                                       std::function<void(Vec2)> set, Vec2 end, float duration);
  std::shared_ptr<ValueTween<Color>> To(const void* target, std::function<Color()> get,
                                        std::function<void(Color)> set, Color end, float duration);
  // A plain variable, which is also the target.
  std::shared_ptr<ValueTween<float>> To(float* value, float end, float duration);
  std::shared_ptr<ValueTween<Vec2>> To(Vec2* value, Vec2 end, float duration);
  std::shared_ptr<ValueTween<Color>> To(Color* value, Color end, float duration);
  // A punch around the current value (see PunchTween); default ease OutQuad.
  std::shared_ptr<PunchTween<Vec2>> Punch(const void* target, std::function<Vec2()> get,
                                          std::function<void(Vec2)> set, Vec2 punch, float duration,
                                          int vibrato = 10, float elasticity = 1);
  std::shared_ptr<PunchTween<float>> Punch(const void* target, std::function<float()> get,
                                           std::function<void(float)> set, float punch, float duration,
                                           int vibrato = 10, float elasticity = 1);
  // Calls fn after `seconds` on the given clock (a tween without a value).
  std::shared_ptr<CallTween> DelayedCall(double seconds, Callback fn, TweenClock clock = TweenClock::Game);
  std::shared_ptr<CallTween> DelayedCall(double seconds, Callback fn, TimeBase base);
  // An empty sequence to fill before the next Update.
  std::shared_ptr<Sequence> NewSequence();

  // --- The frame. Each tween advances by the step of its clock.
  void Update(float game_dt, float unscaled_dt, float real_dt);

  // --- Control by target or id; each returns how many tweens it reached.
  // Kills the target's tweens; with complete = true they jump to their end
  // first (OnComplete fires). A null target reaches nothing.
  int Kill(const void* target, bool complete = false);
  // Jumps the target's tweens to their end (auto-killed ones die then).
  int Complete(const void* target);
  int KillById(const std::string& id, bool complete = false);
  int KillAll(bool complete = false);
  // True while the target has a tween that is alive and not finished (paused counts).
  bool IsTweening(const void* target) const;
  // The target is being destroyed: its tweens die, nested ones included.
  // The scene calls it for every object, rectangle and component it destroys
  // or marks for destruction.
  void OnTargetDestroyed(const void* target);
  // Many targets at once (a whole subtree marked for destruction).
  void OnTargetsGone(const GoneCheck& gone);

  // --- For the main loop.
  // Tweens that are alive, not paused and not finished, waiting ones included.
  int PlayingCount() const;
  // True when some tween changes values every frame now; one that only
  // waits (for its delay, or a delayed call) does not count.
  bool AnyPlaying() const;
  // Seconds until the next tween changes something (0 when one moves now);
  // negative when no tween will ever change anything without outside help.
  // Measured on each tween's own clock, so with a time scale below 1 the
  // loop merely wakes early.
  double SecondsUntilNextChange() const;

 private:
  class Scope;
  template <class T>
  std::shared_ptr<T> Register(std::shared_ptr<T> tween) {
    if (TargetGone(*tween)) {
      LogRefusedOnGone("tween");
      RefuseGone(*tween);
      return tween;
    }
    tweens_.push_back(tween);
    return tween;
  }
  bool TargetGone(const Tween& t) const { return t.target() && gone_ && gone_(t.target()); }
  static void RefuseGone(Tween& t);
  // Whether the manager drives this tween itself (not nested, not dead).
  static bool IsTopLevel(const Tween& t);
  void Sweep();

  GoneCheck gone_;
  std::vector<std::shared_ptr<Tween>> tweens_;  // dead and nested ones leave at the next sweep
  int depth_ = 0;                              // calls iterating tweens_; sweeping waits for 0
  bool updating_ = false;
};

}  // namespace engine

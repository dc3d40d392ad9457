// The tweens that move a value: from a start to an end (ValueTween), a
// punch that swings around the start and settles back on it (PunchTween),
// and the valueless tween behind delayed calls (CallTween). Values are
// read through a getter and written through a setter, so any property of
// any object can be animated. Supported value types: float, Vec2, Color.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/tween/tween.h"

namespace engine {

// Animates a value from its start (read when the delay ends) to an end.
template <class T>
class ValueTween final : public BasicTween<ValueTween<T>> {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  // Made by the TweenManager; default ease OutQuad.
  ValueTween(Getter get, Setter set, T end, float duration);

  // Plays from `from` to the current value instead (with relative: from
  // current + from). The from value is applied at once, so the target does
  // not show its end value while the tween waits for its delay.
  ValueTween& From(T from, bool relative = false);

  // The values the tween moves between (the start is known once it started).
  T start_value() const { return start_; }
  T end_value() const { return end_; }

 protected:
  void Startup() override;
  void Render(int64_t loop, double pos, Tween::Pass pass) override;
  void ReleaseClosures() override;

 private:
  Getter get_;
  Setter set_;
  T start_{}, end_{};
  bool from_set_ = false;
};

// Swings a value around its start and brings it back exactly to it: the
// first swing goes to start + punch, each later one back and forth with an
// amplitude that falls linearly to 0. vibrato × duration swings (at least
// two: out and back); elasticity 0..1 scales how far the swings go past the
// start on the other side. The ease shapes every swing.
template <class T>
class PunchTween final : public BasicTween<PunchTween<T>> {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  // Made by the TweenManager.
  PunchTween(Getter get, Setter set, T punch, float duration, int vibrato, float elasticity);

  // The value the punch swings around (known once it started).
  T start_value() const { return start_; }

 protected:
  void Startup() override;
  void Render(int64_t loop, double pos, Tween::Pass pass) override;
  void ReleaseClosures() override;

 private:
  Getter get_;
  Setter set_;
  T punch_{}, start_{};
  int vibrato_;
  float elasticity_;
  std::vector<T> peaks_;  // offsets from the start; the last one is zero
};

// A tween without a value: it waits its duration and runs its action at the
// end of every loop (once, unless it loops). Delayed calls are these.
class CallTween final : public BasicTween<CallTween> {
 public:
  // Made by the TweenManager.
  CallTween(float seconds, Callback action);

 protected:
  void Render(int64_t, double, Pass) override {}
  void LoopDone() override;
  double NextChangeIn(double t) const override;
  void ReleaseClosures() override;

 private:
  Callback action_;
};

extern template class ValueTween<float>;
extern template class ValueTween<Vec2>;
extern template class ValueTween<Color>;
extern template class PunchTween<float>;
extern template class PunchTween<Vec2>;

}  // namespace engine

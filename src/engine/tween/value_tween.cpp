/*
 * Computes tween values from a loop index and a position inside the loop, and hands them to a
 * setter. Startup captures the start value and Render works everything out from it afresh, so no
 * frame builds on the result of the one before. The overloaded Add, Sub, Mul and Snap let one
 * template body serve every value type. CallTween writes nothing and works through LoopDone and
 * NextChangeIn instead.
 */
#include "engine/tween/value_tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/log.h"

namespace engine {

namespace {

// Arithmetic the tweens need on each value type.
float Add(float a, float b) { return a + b; }
Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float Sub(float a, float b) { return a - b; }
Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
// Channels are not clamped: Render needs the signed difference to shift incremental loops.
Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
float Mul(float a, float s) { return a * s; }
Vec2 Mul(Vec2 a, float s) { return a * s; }
Color Mul(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
float Snap(float v) { return std::round(v); }
Vec2 Snap(Vec2 v) { return {std::round(v.x), std::round(v.y)}; }
Color Snap(const Color& c) { return c; }  // whole units mean nothing for channels in 0..1

// The ends are returned as they are: a + (b − a) × 1 need not equal b in
// floating point, and a finished tween must sit on its end value exactly.
template <class T>
T Interpolate(const T& a, const T& b, float e) {
  if (e == 0) return a;
  if (e == 1) return b;
  return Lerp(a, b, e);
}

}  // namespace

// --- ValueTween.

template <class T>
ValueTween<T>::ValueTween(Getter get, Setter set, T end, float duration)
    : get_(std::move(get)), set_(std::move(set)), end_(end) {
  this->set_duration(std::max(0.f, duration));
}

template <class T>
ValueTween<T>& ValueTween<T>::From(T from, bool relative) {
  if (this->started() || this->IsNested() || !get_) {
    LogWarning("tween: From ignored on a tween that already started or is in a sequence");
    return *this;
  }
  // The end given to the constructor is discarded. With a current value of 10, From(4) plays 4 to
  // 10 and From(4, true) plays 14 to 10.
  const T current = get_();
  end_ = current;
  start_ = relative ? Add(current, from) : from;
  // Stops Startup from reading the start again and from offsetting end_ when the tween is
  // relative.
  from_set_ = true;
  if (set_) set_(this->snapping() ? Snap(start_) : start_);
  return *this;
}

template <class T>
void ValueTween<T>::Startup() {
  if (from_set_ || !get_) return;
  start_ = get_();
  // A relative end arrives as an offset: start 3 and end 5 play from 3 to 8. The sum replaces
  // end_, so a second run would add the start again.
  if (this->relative()) end_ = Add(start_, end_);
}

template <class T>
void ValueTween<T>::Render(int64_t loop, double pos, Tween::Pass) {
  if (!set_) return;
  const float e = Evaluate(this->ease(), this->LoopFraction(loop, pos));
  T a = start_, b = end_;
  // Both ends move by whole loops: 0 to 10 plays 20 to 30 in loop 2. Shifting them before
  // interpolating keeps the exact end values.
  if (this->loop_type() == LoopType::Incremental && loop > 0) {
    const T shift = Mul(Sub(end_, start_), static_cast<float>(loop));
    a = Add(a, shift);
    b = Add(b, shift);
  }
  const T v = Interpolate(a, b, e);
  set_(this->snapping() ? Snap(v) : v);
}

template <class T>
void ValueTween<T>::ReleaseClosures() {
  Tween::ReleaseClosures();
  get_ = nullptr;
  set_ = nullptr;
}

// --- PunchTween.

template <class T>
PunchTween<T>::PunchTween(Getter get, Setter set, T punch, float duration, int vibrato, float elasticity)
    : get_(std::move(get)),
      set_(std::move(set)),
      punch_(punch),
      vibrato_(std::max(0, vibrato)),
      elasticity_(std::clamp(elasticity, 0.f, 1.f)) {
  this->set_duration(std::max(0.f, duration));
}

template <class T>
void PunchTween<T>::Startup() {
  start_ = get_ ? get_() : T{};
  // Swing i of n reaches (n − i) / n of the punch, alternately on the
  // punch's side and (scaled by the elasticity) on the other side.
  const int n = std::max(2, static_cast<int>(vibrato_ * this->Duration()));
  // The last peak stays zero, which brings the value back to start_. With vibrato 10 over 0.5 s, n
  // is 5 and the amplitudes are 1, 0.8, 0.6, 0.4 and 0, the second and fourth negated and scaled
  // by elasticity.
  peaks_.assign(n, T{});
  for (int i = 0; i + 1 < n; ++i) {
    const float amplitude = static_cast<float>(n - i) / n;
    peaks_[i] = i % 2 == 0 ? Mul(punch_, amplitude) : Mul(punch_, -amplitude * elasticity_);
  }
}

template <class T>
void PunchTween<T>::Render(int64_t loop, double pos, Tween::Pass) {
  // Until Startup has filled peaks_, n would be 0 and the indices below negative.
  if (!set_ || peaks_.empty()) return;
  const float f = this->LoopFraction(loop, pos);
  const int n = static_cast<int>(peaks_.size());
  // At f = 1 the product is n, one past the last swing, so it is capped. With n = 5, f = 0.5 gives
  // 2.5: halfway from peaks_[1] to peaks_[2].
  const int swing = std::min(n - 1, static_cast<int>(f * n));
  const float local = std::clamp(f * n - swing, 0.f, 1.f);
  const T from = swing == 0 ? T{} : peaks_[swing - 1];
  const T offset = Interpolate(from, peaks_[swing], Evaluate(this->ease(), local));
  const T v = Add(start_, offset);
  set_(this->snapping() ? Snap(v) : v);
}

template <class T>
void PunchTween<T>::ReleaseClosures() {
  Tween::ReleaseClosures();
  get_ = nullptr;
  set_ = nullptr;
}

// --- CallTween.

CallTween::CallTween(float seconds, Callback action) : action_(std::move(action)) {
  set_duration(std::max(0.f, seconds));
  SetEase(Ease::Linear);
}

void CallTween::LoopDone() {
  if (action_) {
    // Runs a copy, so that clearing action_ during the call cannot destroy the function while it
    // executes.
    Callback call = action_;
    call();
  }
}

double CallTween::NextChangeIn(double t) const {
  // Nothing is visible until the action runs at the end of a loop.
  const double span = TotalSpan();
  if (t >= span) return std::numeric_limits<double>::infinity();
  const double d = Duration();
  // Here t includes the delay: delay 1, duration 2 and t = 0.25 leave 2.75.
  if (t < Delay()) return Delay() - t + d;
  if (d <= 0) return 0;
  const double e = t - Delay();
  // Time left to the next loop end: with delay 1, duration 2 and t = 4, e is 3 and the result is 2
  // × 2 - 3 = 1. Exactly on a boundary it gives a full loop.
  return std::max(0.0, (std::floor(e / d) + 1) * d - e);
}

void CallTween::ReleaseClosures() {
  Tween::ReleaseClosures();
  action_ = nullptr;
}

// The template bodies are visible only here, so a new value type needs its own line and its own
// arithmetic overloads above.
template class ValueTween<float>;
template class ValueTween<Vec2>;
template class ValueTween<Color>;
template class PunchTween<float>;
template class PunchTween<Vec2>;

}  // namespace engine

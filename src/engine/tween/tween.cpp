// Sections: busy scope · options · control · state · playback (GotoTime) ·
// release · TweenHandle.
#include "engine/tween/tween.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/log.h"
#include "engine/tween/sequence.h"

namespace engine {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A frame spanning many loops plays at most this many of them through and
// fires at most this many loop callbacks; the rest are skipped, so a stall
// of hours on a short endless loop cannot freeze the game.
constexpr int64_t kMaxReplayedLoops = 256;
}  // namespace

// Keeps the whole tree of a tween alive while a call into it runs, and frees
// the closures of tweens that died during the call once the outermost call
// has returned (a closure is never destroyed while it runs).
class Tween::BusyScope {
 public:
  explicit BusyScope(Tween& t) : root_(t.Root()), keep_(root_.weak_from_this().lock()) { ++root_.busy_; }
  ~BusyScope() {
    if (--root_.busy_ == 0 && root_.dead_pending_) {
      root_.dead_pending_ = false;
      root_.ReleaseDead();
    }
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  Tween& root_;
  std::shared_ptr<Tween> keep_;
};

Tween::Tween() = default;
Tween::~Tween() = default;

// --- Options.

bool Tween::CanChangeTiming(const char* what) const {
  if (!nested_) return true;
  LogWarning(std::string("tween: ") + what + " ignored on a tween already in a sequence");
  return false;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (CanChangeTiming("SetDelay")) delay_ = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  if (!CanChangeTiming("SetLoops")) return *this;
  loops_ = count < 0 ? kInfiniteLoops : std::max(1, count);
  loop_type_ = type;
  return *this;
}
Tween& Tween::SetUpdate(TweenClock clock) {
  clock_ = clock;
  return *this;
}
Tween& Tween::SetUpdate(TimeBase base) {
  return SetUpdate(base == TimeBase::Real ? TweenClock::Real : TweenClock::Game);
}
Tween& Tween::SetTarget(const void* target) {
  target_ = target;
  return *this;
}
Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}
Tween& Tween::SetAutoKill(bool auto_kill) {
  auto_kill_ = auto_kill;
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}
Tween& Tween::SetSnapping(bool snapping) {
  snapping_ = snapping;
  return *this;
}
Tween& Tween::OnStart(Callback fn) {
  on_start_ = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
  on_update_ = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(Callback fn) {
  on_step_complete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(Callback fn) {
  on_complete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(Callback fn) {
  on_kill_ = std::move(fn);
  return *this;
}
Tween& Tween::OnRewind(Callback fn) {
  on_rewind_ = std::move(fn);
  return *this;
}

// --- Control.

void Tween::Kill(bool complete) {
  if (killed_) return;
  BusyScope busy(*this);
  if (complete && !nested_) {
    Complete();
    if (killed_) return;  // completing auto-killed it
  }
  killed_ = true;
  Root().dead_pending_ = true;
  KillChildren();
  Fire(on_kill_, serial_);
}

void Tween::Complete() {
  if (killed_ || nested_ || complete_) return;
  BusyScope busy(*this);
  const int loops = loops_;
  if (loops_ < 0) loops_ = static_cast<int>(std::min<int64_t>(loop_ + 1, INT_MAX));
  GotoTime(TotalSpan(), Pass::Play);
  loops_ = loops;
}

void Tween::Rewind() {
  if (killed_ || nested_) return;
  BusyScope busy(*this);
  paused_ = true;
  GotoTime(0, Pass::Rewind);
}

void Tween::Restart() {
  if (killed_ || nested_) return;
  BusyScope busy(*this);
  paused_ = false;
  GotoTime(0, Pass::Rewind);
}

void Tween::Pause() {
  if (!nested_) paused_ = true;
}
void Tween::Play() {
  if (!nested_) paused_ = false;
}

void Tween::Advance(double dt) {
  if (killed_ || paused_ || complete_ || nested_) return;
  BusyScope busy(*this);
  GotoTime(time_ + std::max(0.0, dt), Pass::Play);
}

void Tween::Abandon() {
  if (killed_) return;
  killed_ = true;
  if (Root().busy_ > 0) {
    Root().dead_pending_ = true;
  } else {
    ReleaseDead();
  }
}

void Tween::KillNestedTweensOf(const GoneCheck& gone) {
  if (killed_) return;
  BusyScope busy(*this);
  KillNestedTargets(gone);
}

// --- State.

float Tween::ElapsedFraction() const {
  if (duration_ <= 0) return complete_ ? 1.f : 0.f;
  return static_cast<float>(std::clamp(pos_ / duration_, 0.0, 1.0));
}

double Tween::TotalSpan() const {
  const int64_t n = EffectiveLoops();
  return delay_ + (n < 0 ? kInfinity : duration_ * static_cast<double>(n));
}

int64_t Tween::EffectiveLoops() const {
  // An endless loop of nothing would complete infinitely often in one frame.
  if (loops_ < 0) return duration_ > 0 ? kInfiniteLoops : 1;
  return loops_;
}

float Tween::LoopFraction(int64_t loop, double pos) const {
  double f = duration_ > 0 ? pos / duration_ : 1.0;
  if (loop_type_ == LoopType::Yoyo && (loop & 1)) f = 1 - f;
  return static_cast<float>(std::clamp(f, 0.0, 1.0));
}

double Tween::NextChangeIn(double t) const {
  if (t < delay_) return delay_ - t;
  return t < TotalSpan() ? 0 : kInfinity;
}

// --- Playback.

Tween& Tween::Root() {
  Tween* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Tween::Fire(const Callback& fn, uint64_t serial) {
  if (fn) {
    Callback call = fn;  // the callback may replace itself
    call();
  }
  return !Interrupted(serial);
}

void Tween::Locate(double e, bool done, int64_t* loop, double* pos, int64_t* completed) const {
  const int64_t n = EffectiveLoops();
  const double d = duration_;
  if (done || d <= 0) {
    *loop = std::max<int64_t>(0, n - 1);
    *pos = d;
    *completed = std::max<int64_t>(1, n);
    return;
  }
  int64_t k = static_cast<int64_t>(std::floor(e / d));
  double p = std::clamp(e - static_cast<double>(k) * d, 0.0, d);
  if (n > 0 && k >= n) {  // rounding just below the end
    k = n - 1;
    p = d;
  }
  *completed = k;
  // Exactly on a boundary the loop just finished is shown at its end, so
  // the end value is visible before the next loop moves away from it.
  if (k > 0 && p == 0) {
    *loop = k - 1;
    *pos = d;
  } else {
    *loop = k;
    *pos = p;
  }
}

void Tween::GotoTime(double t, Pass pass) {
  if (killed_) return;
  const double span = TotalSpan();
  t = std::clamp(t, 0.0, span);
  const bool done = pass == Pass::Play && t >= span;
  if (pass == Pass::Play && started_ && t == time_ && complete_ == done) return;  // nothing moves

  const uint64_t serial = ++serial_;
  const bool was_at_start = !started_ || time_ <= delay_;
  const bool was_complete = complete_;
  time_ = t;
  if (!started_) {
    if (pass == Pass::Rewind || t < delay_) return;  // still waiting: nothing to show or undo
    started_ = true;
    Startup();
    if (Interrupted(serial)) return;
    if (!start_fired_) {
      start_fired_ = true;
      if (!Fire(on_start_, serial)) return;
    }
  }

  if (pass == Pass::Rewind) {
    loop_ = 0;
    pos_ = 0;
    completed_loops_ = 0;
    complete_ = false;
    Render(0, 0, Pass::Rewind);
    if (Interrupted(serial)) return;
    if (!was_at_start) Fire(on_rewind_, serial);
    return;
  }

  const double e = std::max(0.0, t - delay_);
  int64_t loop = 0, completed = 0;
  double pos = 0;
  Locate(e, done, &loop, &pos, &completed);

  if (loop > loop_) {
    // Finish the loop being shown, play through the loops passed over (for
    // tweens whose inner moments matter) and restart where loops restart.
    const int64_t first = loop_, last = loop - 1;
    const int64_t replay_until = ReplaysLoops() ? std::min(last, first + kMaxReplayedLoops) : first;
    bool at_loop_end = false;
    int64_t k = first;
    while (k <= last) {
      if (k <= replay_until) {
        loop_ = k;
        pos_ = duration_;
        Render(k, duration_, Pass::Play);
        if (Interrupted(serial)) return;
        at_loop_end = true;
      }
      const int64_t next = k + 1;
      const bool shows_next = next == loop || next <= replay_until;
      if (loop_type_ == LoopType::Restart && at_loop_end && shows_next) {
        loop_ = next;
        pos_ = 0;
        OnLoopRestart();
        if (Interrupted(serial)) return;
        at_loop_end = false;
      }
      k = shows_next ? next : last;  // skip the loops nobody would see
    }
  }

  loop_ = loop;
  pos_ = pos;
  Render(loop, pos, Pass::Play);
  if (Interrupted(serial)) return;
  complete_ = done;
  const int64_t steps = std::min(completed - completed_loops_, kMaxReplayedLoops);
  completed_loops_ = completed;

  if (!Fire(on_update_, serial)) return;
  if (e <= 0 && !was_at_start && !Fire(on_rewind_, serial)) return;  // played back to its start
  for (int64_t i = 0; i < steps; ++i) {
    LoopDone();
    if (Interrupted(serial)) return;
    if (!Fire(on_step_complete_, serial)) return;
  }
  if (done && !was_complete) {
    if (!Fire(on_complete_, serial)) return;
    if (auto_kill_ && !nested_) Kill();
  }
}

// --- Release.

void Tween::ReleaseClosures() {
  on_start_ = on_update_ = on_step_complete_ = on_complete_ = on_kill_ = on_rewind_ = nullptr;
}

void Tween::ReleaseDead() {
  if (!killed_) {
    ReleaseDeadChildren();
    return;
  }
  if (released_) return;
  released_ = true;
  ReleaseClosures();
}

// --- TweenHandle.

void TweenHandle::Kill(bool complete) const {
  if (auto t = tween_.lock()) t->Kill(complete);
}
void TweenHandle::Complete() const {
  if (auto t = tween_.lock()) t->Complete();
}
bool TweenHandle::IsActive() const {
  auto t = tween_.lock();
  return t && t->IsActive();
}
bool TweenHandle::IsPlaying() const {
  auto t = tween_.lock();
  return t && t->IsPlaying();
}
std::shared_ptr<Tween> TweenHandle::lock() const {
  auto t = tween_.lock();
  return t && t->IsActive() ? t : nullptr;
}

}  // namespace engine

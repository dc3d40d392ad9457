// Sections: scope and sweep · making tweens · the frame · control · for the
// main loop.
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

// Marks a call that walks the tween list. Callbacks may add tweens (they
// are appended, so indices stay valid) but removing dead ones waits until
// the outermost walk is over.
class TweenManager::Scope {
 public:
  // Scopes nest when a callback calls back into the manager: with Update at depth 1 and a Kill
  // from a callback at depth 2, leaving Kill returns to 1 without a sweep, so the indices of the
  // Update loop still point at the same tweens.
  explicit Scope(TweenManager& m) : m_(m) { ++m_.depth_; }
  ~Scope() {
    if (--m_.depth_ == 0) m_.Sweep();
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  TweenManager& m_;
};

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  // Abandon marks each tween dead and frees its closures without firing OnKill, waiting with the
  // closures if a call into that tween is still running. A shared_ptr held elsewhere then refers
  // to a dead tween that ignores control calls.
  for (auto& t : tweens_) t->Abandon();
  tweens_.clear();
}

// Sets the flag directly because Tween::Kill would fire OnKill. From then on IsTopLevel is false,
// so walks pass the tween by.
void TweenManager::RefuseGone(Tween& t) {
  t.killed_ = true;  // no OnKill: it never began
  t.target_gone_ = true;
}

// A tween that has joined a sequence fails this test just as a dead one does: its sequence plays
// it, and advancing it from the list too would move it twice.
bool TweenManager::IsTopLevel(const Tween& t) { return !t.nested_ && t.IsActive(); }

// Shifts the remaining tweens down, so it must not run while a walk holds indices. Finished tweens
// with auto-kill off pass the test and stay, ready for a rewind or restart.
void TweenManager::Sweep() {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<Tween>& t) { return !IsTopLevel(*t); }),
                tweens_.end());
}

// --- Making tweens.

namespace {
template <class T>
std::shared_ptr<ValueTween<T>> MakeValue(const void* target, std::function<T()> get, std::function<void(T)> set,
                                         T end, float duration) {
  auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
  t->SetTarget(target);
  return t;
}
template <class T>
std::shared_ptr<ValueTween<T>> MakeVariable(T* value, T end, float duration) {
  // T is spelled out because it cannot be deduced from lambdas passed as std::function. The
  // variable's address doubles as the target, so Kill(value) finds the tween; the variable must
  // outlive the tween or have it killed first.
  return MakeValue<T>(
      value, [value] { return *value; }, [value](T v) { *value = v; }, end, duration);
}
template <class T>
std::shared_ptr<PunchTween<T>> MakePunch(const void* target, std::function<T()> get, std::function<void(T)> set,
                                         T punch, float duration, int vibrato, float elasticity) {
  auto t = std::make_shared<PunchTween<T>>(std::move(get), std::move(set), punch, duration, vibrato, elasticity);
  t->SetTarget(target);
  return t;
}
}  // namespace

std::shared_ptr<ValueTween<float>> TweenManager::To(const void* target, std::function<float()> get,
                                                    std::function<void(float)> set, float end, float duration) {
  return Register(MakeValue(target, std::move(get), std::move(set), end, duration));
}
std::shared_ptr<ValueTween<Vec2>> TweenManager::To(const void* target, std::function<Vec2()> get,
                                                   std::function<void(Vec2)> set, Vec2 end, float duration) {
  return Register(MakeValue(target, std::move(get), std::move(set), end, duration));
}
std::shared_ptr<ValueTween<Color>> TweenManager::To(const void* target, std::function<Color()> get,
                                                    std::function<void(Color)> set, Color end, float duration) {
  return Register(MakeValue(target, std::move(get), std::move(set), end, duration));
}
std::shared_ptr<ValueTween<float>> TweenManager::To(float* value, float end, float duration) {
  return Register(MakeVariable(value, end, duration));
}
std::shared_ptr<ValueTween<Vec2>> TweenManager::To(Vec2* value, Vec2 end, float duration) {
  return Register(MakeVariable(value, end, duration));
}
std::shared_ptr<ValueTween<Color>> TweenManager::To(Color* value, Color end, float duration) {
  return Register(MakeVariable(value, end, duration));
}

std::shared_ptr<PunchTween<Vec2>> TweenManager::Punch(const void* target, std::function<Vec2()> get,
                                                      std::function<void(Vec2)> set, Vec2 punch, float duration,
                                                      int vibrato, float elasticity) {
  return Register(MakePunch(target, std::move(get), std::move(set), punch, duration, vibrato, elasticity));
}
std::shared_ptr<PunchTween<float>> TweenManager::Punch(const void* target, std::function<float()> get,
                                                       std::function<void(float)> set, float punch, float duration,
                                                       int vibrato, float elasticity) {
  return Register(MakePunch(target, std::move(get), std::move(set), punch, duration, vibrato, elasticity));
}

std::shared_ptr<CallTween> TweenManager::DelayedCall(double seconds, Callback fn, TweenClock clock) {
  // No target is set here, so finding the call by target needs a later SetTarget.
  auto t = std::make_shared<CallTween>(static_cast<float>(seconds), std::move(fn));
  t->SetUpdate(clock);
  return Register(std::move(t));
}
std::shared_ptr<CallTween> TweenManager::DelayedCall(double seconds, Callback fn, TimeBase base) {
  return DelayedCall(seconds, std::move(fn), base == TimeBase::Real ? TweenClock::Real : TweenClock::Game);
}

std::shared_ptr<Sequence> TweenManager::NewSequence() { return Register(std::make_shared<Sequence>()); }

// --- The frame.

void TweenManager::Update(float game_dt, float unscaled_dt, float real_dt) {
  // A nested Update would advance tweens twice in one frame and move the tween whose callback is
  // running, which cuts its current pass short.
  if (updating_) {
    LogWarning("tweens: Update called from inside a tween callback; ignored");
    return;
  }
  updating_ = true;
  {
    Scope scope(*this);
    // Only the tweens present now: the ones callbacks make wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
      // The copy is needed: a callback that adds a tween can reallocate the vector, and a
      // reference into it would dangle.
      std::shared_ptr<Tween> t = tweens_[i];
      // Tested at each turn, since callbacks of earlier tweens in this same walk may have killed,
      // paused or nested this one.
      if (!IsTopLevel(*t) || !t->IsPlaying()) continue;
      if (TargetGone(*t)) {  // a target set after it was made, gone since
        // Kill without complete stops the tween where it stands instead of jumping to its end;
        // OnKill still fires.
        t->Kill();
        continue;
      }
      // A zero step leaves a started tween untouched: with game_dt 0 a Game tween at 0.5 s stays
      // there and fires no OnUpdate, while Real tweens go on.
      switch (t->clock()) {
        case TweenClock::Game: t->Advance(game_dt); break;
        case TweenClock::Unscaled: t->Advance(unscaled_dt); break;
        case TweenClock::Real: t->Advance(real_dt); break;
      }
    }
    // Cleared before the block ends, so the sweep in the Scope destructor runs with the update
    // already over.
    updating_ = false;
  }
}

// --- Control.

int TweenManager::Kill(const void* target, bool complete) {
  // Null means no target; without this test it would match every top-level tween that has none.
  if (!target) return 0;
  Scope scope(*this);
  int n = 0;
  const size_t count = tweens_.size();  // replacements made by OnKill survive
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> t = tweens_[i];
    // Compares only the tween's own target. Tweens inside a sequence are not searched here, unlike
    // in OnTargetsGone.
    if (!IsTopLevel(*t) || t->target() != target) continue;
    t->Kill(complete);
    // Counts the tweens this loop killed itself: if the OnKill of the first match kills the
    // second, the result is 1.
    ++n;
  }
  return n;
}

int TweenManager::Complete(const void* target) {
  if (!target) return 0;
  Scope scope(*this);
  int n = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> t = tweens_[i];
    // Finished tweens kept with auto-kill off are skipped so that they do not add to the count.
    // Paused ones are completed too.
    if (!IsTopLevel(*t) || t->target() != target || t->IsComplete()) continue;
    t->Complete();
    ++n;
  }
  return n;
}

int TweenManager::KillById(const std::string& id, bool complete) {
  Scope scope(*this);
  int n = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> t = tweens_[i];
    if (!IsTopLevel(*t) || t->id() != id) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}

// Also takes paused tweens and finished ones still kept. As the count is read up front, tweens
// made by OnKill callbacks survive.
int TweenManager::KillAll(bool complete) {
  Scope scope(*this);
  int n = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> t = tweens_[i];
    if (!IsTopLevel(*t)) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}

// A paused or still delayed tween counts, a finished one does not. Nothing here runs callbacks, so
// no Scope is needed.
bool TweenManager::IsTweening(const void* target) const {
  if (!target) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<Tween>& t) {
    return IsTopLevel(*t) && t->target() == target && !t->IsComplete();
  });
}

void TweenManager::OnTargetDestroyed(const void* target) {
  if (!target) return;
  // The address is only compared, not dereferenced, so the object may already be partly destroyed.
  OnTargetsGone([target](const void* t) { return t == target; });
}

void TweenManager::OnTargetsGone(const GoneCheck& gone) {
  Scope scope(*this);
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> t = tweens_[i];
    if (!IsTopLevel(*t)) continue;
    // A tween whose own target goes is killed whole. Otherwise only the nested tweens with such
    // targets die and the sequence around them plays on; for a tween that owns none, the call does
    // nothing.
    if (t->target() && gone(t->target()))
      t->Kill();
    else
      t->KillNestedTweensOf(gone);
  }
}

// --- For the main loop.

int TweenManager::PlayingCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) {
    return IsTopLevel(*t) && t->IsPlaying();
  }));
}

bool TweenManager::AnyPlaying() const {
  return std::any_of(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) {
    // With a delay of 2 s and 0.5 s elapsed, the base NextChangeIn gives 1.5, so the tween does
    // not count yet; once its loops run it gives 0.
    return IsTopLevel(*t) && t->IsPlaying() && t->NextChangeIn(t->Elapsed()) <= 0;
  });
}

double TweenManager::SecondsUntilNextChange() const {
  // -1 stands for no change ahead and is returned when nothing plays or every wait is infinite.
  // Waits of 1.5 and 0.4 give 0.4, each measured in its tween's own clock.
  double best = -1;
  for (const auto& t : tweens_) {
    if (!IsTopLevel(*t) || !t->IsPlaying()) continue;
    const double s = t->NextChangeIn(t->Elapsed());
    // Raising s to at least 0 keeps a found wait from being mistaken for the -1 marker.
    if (std::isfinite(s) && (best < 0 || s < best)) best = std::max(0.0, s);
  }
  return best;
}

}  // namespace engine

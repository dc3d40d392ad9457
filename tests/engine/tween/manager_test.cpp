// The manager: control by target and id, callbacks that kill and create
// tweens during an update, destroyed targets, and the questions the main
// loop asks before it sleeps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Exercises the ways a tween can end or change other than by time running out: kills and
// completions by target or id, callbacks that act on the manager in mid-update, and lost targets.
// Each test creates tweens, moves time forward by hand, then compares the animated floats and
// callback counters. Linear easing keeps the expected values easy to work out: 10 over 1 s reads
// 2.5 after 0.25 s. Tests that need a fresh manager per case, or need to watch one being
// destroyed, build a local one.
class ManagerTest : public ::testing::Test {
 protected:
  void Step(float dt) { tweens.Update(dt, dt, dt); }
  std::shared_ptr<ValueTween<float>> Linear(float* v, float end, float duration) {
    auto t = tweens.To(v, end, duration);
    t->SetEase(Ease::Linear);
    return t;
  }
  TweenManager tweens;
};

TEST_F(ManagerTest, KillAndCompleteByTarget) {
  struct Case {
    const char* name;
    std::function<int(TweenManager&, const void*)> op;
    float value;  // of the target's tween afterwards
    int completes;
  };
  const Case cases[] = {
      {"kill leaves the value where it is", [](TweenManager& m, const void* t) { return m.Kill(t); }, 5, 0},
      {"kill with complete jumps to the end",
       [](TweenManager& m, const void* t) { return m.Kill(t, true); }, 10, 1},
      {"complete jumps to the end", [](TweenManager& m, const void* t) { return m.Complete(t); }, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenManager m;
    float x = 0, other = 0;
    int completes = 0, kills = 0;
    m.To(&x, 10.f, 1.f)->SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    m.To(&other, 10.f, 1.f)->SetEase(Ease::Linear);
    m.Update(0.5f, 0.5f, 0.5f);
    EXPECT_TRUE(m.IsTweening(&x));
    EXPECT_EQ(c.op(m, &x), 1);
    EXPECT_EQ(x, c.value);
    EXPECT_EQ(completes, c.completes);
    // OnKill fires once in all three cases, Complete included, because a completed tween is also
    // killed unless SetAutoKill turns that off.
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(m.IsTweening(&x));
    m.Update(0.25f, 0.25f, 0.25f);
    EXPECT_EQ(x, c.value);
    EXPECT_FLOAT_EQ(other, 7.5f);  // the other target's tween is untouched
    EXPECT_EQ(c.op(m, &x), 0);     // nothing left to reach
  }
}

TEST_F(ManagerTest, KillByIdAndKillAllAndNullTargets) {
  float a = 0, b = 0, c = 0;
  Linear(&a, 1, 1)->SetId("fade");
  Linear(&b, 1, 1)->SetId("fade");
  // Has a null target of its own, so the Kill(nullptr) below has a tween it could match and must
  // still return 0.
  auto untargeted = tweens.To(nullptr, [&] { return c; }, [&](float v) { c = v; }, 1.f, 1.f);
  EXPECT_EQ(tweens.Kill(nullptr), 0);  // a null target is nobody's
  EXPECT_EQ(tweens.KillById("fade", true), 2);
  EXPECT_EQ(a, 1.f);
  EXPECT_EQ(b, 1.f);
  EXPECT_TRUE(untargeted->IsActive());
  EXPECT_EQ(tweens.KillAll(), 1);
  EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(ManagerTest, CallbacksThatKillTweensDuringAnUpdate) {
  float self = 0, later = 0, earlier = 0;
  int self_kills = 0;
  std::shared_ptr<ValueTween<float>> self_tween, later_tween, earlier_tween;
  // Creation order matters: tweens update in the order they were made, so earlier has moved and
  // later has not when self's callback runs.
  earlier_tween = Linear(&earlier, 10, 1);
  self_tween = Linear(&self, 10, 1);
  later_tween = Linear(&later, 10, 1);
  self_tween->OnKill([&] { ++self_kills; }).OnUpdate([&] {
    // False after the first step, with self at 2.5, and true in the second at 5. By then earlier
    // is also at 5 and its completing kill takes it to 10, while later still holds 2.5.
    if (self >= 5) {
      self_tween->Kill();   // itself
      later_tween->Kill();  // one the manager has not reached in this update
      earlier_tween->Kill(true);
    }
  });
  Step(0.25f);
  Step(0.25f);
  EXPECT_EQ(self, 5.f);
  EXPECT_EQ(self_kills, 1);
  EXPECT_FLOAT_EQ(later, 2.5f);  // killed before its turn: not moved in that update
  EXPECT_EQ(earlier, 10.f);
  Step(1);
  EXPECT_EQ(self, 5.f);
  EXPECT_FLOAT_EQ(later, 2.5f);
  EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(ManagerTest, ATweenMadeByACallbackStartsMovingAtTheNextUpdate) {
  float x = 0, y = 0;
  Linear(&x, 1, 0.5f)->OnComplete([&] { Linear(&y, 10, 1); });
  Step(0.5f);
  EXPECT_EQ(y, 0.f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(y, 2.5f);  // one step, not two
}

TEST_F(ManagerTest, CompletingOrKillingFromInsideOwnCallbacksFiresOnce) {
  float x = 0, y = 0;
  int completes = 0, kills = 0;
  auto t = Linear(&x, 10, 1);
  // Both callbacks re-enter the ending of their own tween: the end of the first loop calls
  // Complete, whose OnComplete asks for a completing kill. The counters must still stop at one.
  t->SetLoops(3).OnStepComplete([&] { t->Complete(); }).OnComplete([&] {
    ++completes;
    tweens.Kill(&x, true);
  });
  t->OnKill([&] { ++kills; });
  Linear(&y, 10, 1)->OnComplete([&] { tweens.KillAll(true); });
  Step(1);
  EXPECT_EQ(x, 10.f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(y, 10.f);
  EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(ManagerTest, UpdateFromInsideACallbackIsIgnored) {
  int warnings = 0;
  // The sink captures a local by reference, so the previous one has to be put back before the test
  // returns.
  LogSink previous = SetLogSink([&](LogLevel level, const std::string&) { warnings += level == LogLevel::Warning; });
  float x = 0;
  // The nested step is refused with one warning; had its 0.5 s counted, x would have gone past
  // 2.5.
  Linear(&x, 10, 1)->OnUpdate([&] { Step(0.5f); });
  Step(0.25f);
  SetLogSink(previous);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_EQ(warnings, 1);
}

TEST_F(ManagerTest, ADestroyedTargetStopsItsTweensInsideSequencesToo) {
  float a = 0, b = 0, top = 0;
  int a_kills = 0, seq_completes = 0;
  auto token = std::make_shared<int>(0);  // held by a's setter until the tween is released
  // The setter's body does not use token, but naming it in the capture list stores a copy, which
  // makes the count 2.
  auto nested = tweens.To(
      &a, [&] { return a; }, [&a, token](float v) { a = v; }, 10.f, 1.f);
  nested->SetEase(Ease::Linear).OnKill([&] { ++a_kills; });
  auto seq = tweens.NewSequence();
  seq->Append(nested).Join(Linear(&b, 10, 1)).OnComplete([&] { ++seq_completes; });
  Linear(&top, 10, 1)->SetTarget(&a);
  Step(0.5f);
  EXPECT_EQ(token.use_count(), 2);
  // The local nested still keeps the tween object alive, so the count can fall to 1 only if the
  // closures are released right here.
  tweens.OnTargetDestroyed(&a);
  EXPECT_EQ(a_kills, 1);
  EXPECT_EQ(token.use_count(), 1);  // the dead tween's closures are gone
  Step(1);
  EXPECT_FLOAT_EQ(a, 5.f);
  EXPECT_FLOAT_EQ(top, 5.f);
  EXPECT_EQ(b, 10.f);  // the rest of the sequence plays on
  EXPECT_EQ(seq_completes, 1);
}

TEST_F(ManagerTest, WhatTheMainLoopSeesBeforeItSleeps) {
  // A negative answer means that no change is coming, unlike 0, which means a tween is moving now.
  EXPECT_LT(tweens.SecondsUntilNextChange(), 0);
  EXPECT_FALSE(tweens.AnyPlaying());

  float x = 0;
  auto waiting = Linear(&x, 1, 1);
  waiting->SetDelay(0.5f);
  auto call = tweens.DelayedCall(2, [] {});
  auto seq = tweens.NewSequence();
  seq->AppendInterval(0.75).AppendCallback([] {}).AppendInterval(1);
  EXPECT_EQ(tweens.PlayingCount(), 3);  // all running, none moving yet
  EXPECT_FALSE(tweens.AnyPlaying());
  // The nearest time wins: the delay ends at 0.5, the sequence's callback is at 0.75 and the call
  // at 2.
  EXPECT_DOUBLE_EQ(tweens.SecondsUntilNextChange(), 0.5);

  Step(0.25f);
  EXPECT_DOUBLE_EQ(tweens.SecondsUntilNextChange(), 0.25);
  // A paused tween drops out of the answer, and its delay stands still with 0.25 s left to run.
  waiting->Pause();
  EXPECT_DOUBLE_EQ(tweens.SecondsUntilNextChange(), 0.5);  // the sequence's callback at 0.75
  Step(0.5f);
  EXPECT_DOUBLE_EQ(tweens.SecondsUntilNextChange(), 1.0);  // the sequence's end at 1.75 and the call at 2
  waiting->Play();
  Step(0.25f);  // the tween's delay is over now
  EXPECT_TRUE(tweens.AnyPlaying());
  EXPECT_DOUBLE_EQ(tweens.SecondsUntilNextChange(), 0.0);
  waiting->Kill();
  call->Kill();
  seq->Kill();
  EXPECT_EQ(tweens.PlayingCount(), 0);
  EXPECT_LT(tweens.SecondsUntilNextChange(), 0);
}

TEST_F(ManagerTest, DestroyingTheManagerRunsNoCallbacks) {
  float x = 0;
  int kills = 0;
  TweenHandle handle;
  {
    TweenManager m;
    // The handle does not own the tween, so it can outlive the manager and then report the tween
    // as inactive.
    handle = m.To(&x, 1.f, 1.f);
    handle.lock()->OnKill([&] { ++kills; });
  }
  EXPECT_EQ(kills, 0);
  EXPECT_FALSE(handle.IsActive());
}

}  // namespace
}  // namespace engine

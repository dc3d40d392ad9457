// Single tweens on a virtual clock: exact values at exact times, loops,
// punches, rewinding, snapping, clocks and the order of callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Drives individual tweens through a manager with chosen time steps and checks the exact value,
// state and callback counts after each. Most steps are binary fractions such as 0.125, so they add
// up without rounding and land precisely on delays and loop ends. Table tests create a new manager
// and variable per case so that nothing carries over. The fixture's Step moves all three clocks
// together, while the clock tests call Update directly with separate game, unscaled and real
// deltas.
class TweenTest : public ::testing::Test {
 protected:
  void Step(float dt) { tweens.Update(dt, dt, dt); }
  TweenManager tweens;
};

TEST_F(TweenTest, ValueFollowsTheEaseFromTheStartReadWhenTheDelayEnds) {
  float x = 0;
  int starts = 0;
  tweens.To(&x, 10.f, 1.f)->SetDelay(0.5f).SetEase(Ease::InSine).OnStart([&] { ++starts; });
  Step(0.25f);
  EXPECT_EQ(x, 0.f);
  x = 2;  // changed while the tween waits: the start is read when the delay ends
  double t = 0.25;
  while (t < 2.0) {
    Step(0.125f);
    t += 0.125;
    // The delay ends at exactly t=0.5, where the ease is 0 and x still reads 2. The tween ends at
    // 1.5 but the loop runs to 2, so this formula relies on Evaluate staying at 1 for inputs above
    // 1.
    const float expected = t < 0.5 ? 2.f : 2.f + 8.f * Evaluate(Ease::InSine, static_cast<float>(t - 0.5));
    EXPECT_FLOAT_EQ(x, expected) << "t=" << t;
    EXPECT_EQ(starts, t < 0.5 ? 0 : 1) << "t=" << t;
  }
  EXPECT_EQ(x, 10.f);
}

TEST_F(TweenTest, AHugeStepLandsExactlyOnTheEndAndCompletesOnce) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    float expected;  // where the last loop ends
  };
  // 0.7 → 0.1 is a pair for which 0.7 + (0.1 − 0.7) × 1 is not 0.1 in float.
  for (const Case& c : {Case{"once", 1, LoopType::Restart, 0.1f}, Case{"restart x3", 3, LoopType::Restart, 0.1f},
                        Case{"yoyo x4", 4, LoopType::Yoyo, 0.7f}}) {
    SCOPED_TRACE(c.name);
    TweenManager m;
    float x = 0.7f;
    int steps = 0, completes = 0, kills = 0;
    auto t = m.To(&x, 0.1f, 0.4f);
    t->SetEase(Ease::OutBack).SetLoops(c.loops, c.type);
    t->OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    // One update covers far more than all the loops of 0.4 s, yet each loop end must be reported,
    // and OutBack's overshoot must not show in the final value. Four yoyo loops finish back at the
    // start, 0.7.
    m.Update(1000, 1000, 1000);
    EXPECT_EQ(x, c.expected);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t->IsActive());
    m.Update(1, 1, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(m.PlayingCount(), 0);
  }
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdateOrWhenItsDelayEnds) {
  float a = 1, b = 1;
  int done_a = 0, done_b = 0;
  tweens.To(&a, 5.f, 0.f)->OnComplete([&] { ++done_a; });
  tweens.To(&b, 5.f, 0.f)->SetDelay(0.5f).OnComplete([&] { ++done_b; });
  // An update of no time at all is enough to finish a tween without duration, while b is still
  // held back by its delay.
  Step(0);
  EXPECT_EQ(a, 5.f);
  EXPECT_EQ(done_a, 1);
  EXPECT_EQ(b, 1.f);
  Step(0.5f);
  EXPECT_EQ(b, 5.f);
  EXPECT_EQ(done_b, 1);
}

TEST_F(TweenTest, LoopsRestartMirrorOrIncrement) {
  struct Case {
    LoopType type;
    float time;
    float expected;
  };
  // 0 → 10 over 1 s, linear, three loops. Exactly on a boundary the loop
  // that just ended is shown at its end.
  const Case cases[] = {
      {LoopType::Restart, 0.5f, 5},      {LoopType::Restart, 1.0f, 10},     {LoopType::Restart, 1.25f, 2.5f},
      {LoopType::Restart, 2.75f, 7.5f},  {LoopType::Restart, 3.0f, 10},     {LoopType::Yoyo, 1.0f, 10},
      {LoopType::Yoyo, 1.25f, 7.5f},     {LoopType::Yoyo, 2.0f, 0},         {LoopType::Yoyo, 2.25f, 2.5f},
      {LoopType::Yoyo, 3.0f, 10},        {LoopType::Incremental, 1.0f, 10}, {LoopType::Incremental, 1.25f, 12.5f},
      {LoopType::Incremental, 2.5f, 25}, {LoopType::Incremental, 3.0f, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " t=" << c.time);
    TweenManager m;
    float x = 0;
    int steps = 0, completes = 0;
    m.To(&x, 10.f, 1.f)
        ->SetEase(Ease::Linear)
        .SetLoops(3, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // A single jump from 0 to the case's time, which may cross several loop ends. Incremental at
    // 1.25 s is one finished loop of 10 plus a quarter of the next, 12.5.
    m.Update(c.time, c.time, c.time);
    EXPECT_FLOAT_EQ(x, c.expected);
    // Loops last 1 s, so truncating the time gives the number of loops ended: 2.75 gives 2 and 3.0
    // gives 3.
    EXPECT_EQ(steps, static_cast<int>(c.time));
    EXPECT_EQ(completes, c.time >= 3 ? 1 : 0);
  }
}

TEST_F(TweenTest, AnEndlessLoopRunsUntilCompletedWhichEndsTheCurrentLoop) {
  float x = 0;
  int completes = 0;
  auto t = tweens.To(&x, 10.f, 1.f);
  t->SetEase(Ease::Linear).SetLoops(Tween::kInfiniteLoops).OnComplete([&] { ++completes; });
  Step(2.5f);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_TRUE(t->IsPlaying());
  // With no last loop to jump to, Complete takes the current one from 5 to its end at 10 and
  // finishes the tween there.
  t->Complete();
  EXPECT_EQ(x, 10.f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, RelativeAndFromTweens) {
  float x = 10, y = 10;
  // The end counts from the start value: 10 + 5 = 15, with 12.5 halfway.
  tweens.To(&x, 5.f, 1.f)->SetRelative().SetEase(Ease::Linear);
  // From replaces the start with 0 and the end with y's present value, 10, so the 99 plays no
  // part.
  tweens.To(&y, 99.f, 1.f)->From(0.f).SetEase(Ease::Linear);
  EXPECT_EQ(y, 0.f);  // the from value shows at once
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 12.5f);
  EXPECT_FLOAT_EQ(y, 5.f);
  Step(0.5f);
  EXPECT_EQ(x, 15.f);
  EXPECT_EQ(y, 10.f);  // From plays to the value the variable had
}

TEST_F(TweenTest, SnappingRoundsEveryValue) {
  Vec2 p{0, 0};
  tweens.To(&p, Vec2{10, -10}, 1.f)->SetEase(Ease::Linear).SetSnapping();
  // The unrounded values are 2.6 and -2.6, which round to 3 and -3; at 0.36 s they are 3.6 and
  // -3.6, giving 4 and -4.
  Step(0.26f);
  EXPECT_EQ(p, (Vec2{3, -3}));
  Step(0.1f);
  EXPECT_EQ(p, (Vec2{4, -4}));
}

TEST_F(TweenTest, PunchSwingsAroundTheStartAndReturnsToItExactly) {
  struct Case {
    int vibrato;
    float elasticity;
    float lowest;  // furthest swing on the other side of the start
  };
  // A punch of 0.4 over 0.5 s; with vibrato 10 that is five swings, the
  // first back-swing at 4/5 of the punch times the elasticity.
  for (const Case& c : {Case{10, 1, 1 - 0.4f * 0.8f}, Case{10, 0, 1}, Case{0, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << " elasticity " << c.elasticity);
    TweenManager m;
    Vec2 s{1, 1};
    m.Punch(
        &s, [&] { return s; }, [&](Vec2 v) { s = v; }, Vec2{0.4f, 0.4f}, 0.5f, c.vibrato, c.elasticity);
    float highest = 1, lowest = 1;
    // 128 steps of 1/256 s make exactly 0.5 s, so the last step lands on the punch's end.
    for (int i = 0; i < 128; ++i) {
      m.Update(1.f / 256, 1.f / 256, 1.f / 256);
      highest = std::max(highest, s.x);
      lowest = std::min(lowest, s.x);
      EXPECT_EQ(s.x, s.y);
    }
    EXPECT_EQ(s, (Vec2{1, 1}));
    // The extremes are sampled and a peak may fall between two steps, hence the tolerance; the
    // return to the start is compared exactly.
    EXPECT_NEAR(highest, 1.4f, 1e-3f);
    EXPECT_NEAR(lowest, c.lowest, 1e-3f);
  }
}

TEST_F(TweenTest, RewindRestoresTheStartPausedAndRestartPlaysAgain) {
  float x = 0;
  int rewinds = 0, completes = 0;
  auto t = tweens.To(&x, 10.f, 1.f);
  // Auto-kill has to be off, or the tween would be dead after completing and Restart could not
  // play it again.
  t->SetEase(Ease::Linear).SetAutoKill(false).OnRewind([&] { ++rewinds; }).OnComplete([&] { ++completes; });
  Step(0.5f);
  t->Rewind();
  EXPECT_EQ(x, 0.f);
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(t->IsPlaying());
  Step(0.5f);
  EXPECT_EQ(x, 0.f);  // paused
  t->Play();
  Step(2);
  EXPECT_EQ(x, 10.f);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t->IsActive());  // auto-kill is off
  // Restart goes through the rewind as well, so x returns to 0 and OnRewind fires before any
  // update.
  t->Restart();
  EXPECT_EQ(x, 0.f);
  EXPECT_EQ(rewinds, 2);
  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 2.5f);
}

TEST_F(TweenTest, EachTweenAdvancesByItsOwnClock) {
  struct Case {
    const char* name;
    TweenClock clock;
    float game, unscaled, real, expected;
  };
  // The expected value is 10 times the delta of the chosen clock, capped at the end: 0.25 s gives
  // 2.5 and 2 s gives 10. The clamped delta is supplied by the caller of Update, not worked out by
  // the manager.
  const Case cases[] = {
      {"game time stands still at scale 0", TweenClock::Game, 0, 0.5f, 0.5f, 0},
      {"unscaled ignores the scale", TweenClock::Unscaled, 0, 0.5f, 0.5f, 5},
      {"real ignores the scale", TweenClock::Real, 0, 0.5f, 0.5f, 5},
      {"unscaled is clamped after a stall", TweenClock::Unscaled, 0.1f, 0.25f, 2, 2.5f},
      {"real is not", TweenClock::Real, 0.1f, 0.25f, 2, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenManager m;
    float x = 0;
    m.To(&x, 10.f, 1.f)->SetEase(Ease::Linear).SetUpdate(c.clock);
    m.Update(c.game, c.unscaled, c.real);
    EXPECT_FLOAT_EQ(x, c.expected);
  }
}

TEST_F(TweenTest, DelayedCallOnRealTimeFiresOnceWhenItsTimeHasPassed) {
  int fired = 0;
  auto call = tweens.DelayedCall(1.0, [&] { ++fired; }, TimeBase::Real);
  EXPECT_EQ(call->clock(), TweenClock::Real);
  // Game and unscaled time stand still, so real time alone can fire the call: 0.6 s is too early,
  // 1.2 s is past the 1 s mark.
  tweens.Update(0, 0, 0.6f);
  EXPECT_EQ(fired, 0);
  tweens.Update(0, 0, 0.6f);
  EXPECT_EQ(fired, 1);
  tweens.Update(0, 0, 5);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(call->IsActive());
}

TEST_F(TweenTest, CallbacksFireInTheirOrder) {
  float x = 0;
  std::vector<std::string> log;
  tweens.To(&x, 1.f, 1.f)
      ->SetDelay(0.25f)
      .OnStart([&] { log.push_back("start"); })
      .OnUpdate([&] { log.push_back("update"); })
      .OnStepComplete([&] { log.push_back("step"); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  Step(0.125f);
  EXPECT_TRUE(log.empty());  // still waiting
  // Reaches 0.375 s, which is 0.125 s into the movement, so the start is reported and followed by
  // an update in the same step.
  Step(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update"}));
  log.clear();
  Step(10);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, AHandleIsSafeAfterTheTweenDied) {
  float x = 0;
  // The returned pointer is not kept, so nothing in the test holds the tween once it finishes, and
  // lock() gives null afterwards.
  TweenHandle h = tweens.To(&x, 1.f, 0.5f);
  EXPECT_TRUE(h.IsPlaying());
  Step(1);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(h.lock(), nullptr);
  h.Kill();      // no-op
  h.Complete();  // no-op
  EXPECT_EQ(x, 1.f);
  TweenHandle empty;
  empty.Kill(true);
  EXPECT_FALSE(empty);
}

}  // namespace
}  // namespace engine

// Sequences on a virtual clock: placement (Append, Join, Insert, Prepend,
// intervals, callbacks), nested delays, loops, easing of the whole, and
// killing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
 protected:
  void Step(double dt) {
    const float f = static_cast<float>(dt);
    tweens.Update(f, f, f);
  }
  std::shared_ptr<ValueTween<float>> Linear(float* v, float end, float duration) {
    auto t = tweens.To(v, end, duration);
    t->SetEase(Ease::Linear);
    return t;
  }
  TweenManager tweens;
};

// The timeline used by the boundary tests:
//   A: a 0 → 10 over [0, 1]                      Append
//   B: b → 10 over 0.5 s after a 0.25 s delay    Join (with A) → [0.25, 0.75]
//   0.5 s of nothing                             AppendInterval → ends at 1.5
//   C: a → 20 over [1.5, 2.5]                    Append
//   D: d 0 → 10 over [0.5, 1.5]                  Insert(0.5)
//   a call at 2.0                                InsertCallback
struct Timeline {
  float a = 0, b = 0, d = 0;
  int calls = 0, completes = 0;
};

std::shared_ptr<Sequence> BuildTimeline(TweenManager& m, Timeline& tl) {
  auto lin = [&](float* v, float end, float dur) {
    auto t = m.To(v, end, dur);
    t->SetEase(Ease::Linear);
    return t;
  };
  auto b = lin(&tl.b, 10, 0.5f);
  b->SetDelay(0.25f);
  auto seq = m.NewSequence();
  seq->Append(lin(&tl.a, 10, 1))
      .Join(b)
      .AppendInterval(0.5)
      .Append(lin(&tl.a, 20, 1))
      .Insert(0.5, lin(&tl.d, 10, 1))
      .InsertCallback(2.0, [&tl] { ++tl.calls; })
      .OnComplete([&tl] { ++tl.completes; });
  return seq;
}

float ExpectedA(double t) { return t < 1 ? 10 * t : t < 1.5 ? 10 : t < 2.5 ? 10 + 10 * (t - 1.5) : 20; }
float ExpectedB(double t) { return t < 0.125 ? 0 : t < 0.25 ? 4 : t < 0.75 ? 4 + 6 * (t - 0.25) / 0.5 : 10; }
float ExpectedD(double t) { return t < 0.5 ? 0 : t < 1.5 ? 10 * (t - 0.5) : 10; }

TEST_F(SequenceTest, ValuesAtEveryMomentAroundEachBoundary) {
  Timeline tl;
  auto seq = BuildTimeline(tweens, tl);
  EXPECT_DOUBLE_EQ(seq->Duration(), 2.5);
  // Steps of 1/64 s land exactly on every boundary and just before and after it.
  const double dt = 1.0 / 64;
  double t = 0;
  while (t < 2.75) {
    Step(dt);
    t += dt;
    if (t == 0.125) tl.b = 4;  // B reads its start when its delay ends, not when the sequence starts
    SCOPED_TRACE(testing::Message() << "t=" << t);
    EXPECT_NEAR(tl.a, ExpectedA(t), 1e-4);
    EXPECT_NEAR(tl.b, ExpectedB(t), 1e-4);
    EXPECT_NEAR(tl.d, ExpectedD(t), 1e-4);
    EXPECT_EQ(tl.calls, t >= 2.0 ? 1 : 0);
    EXPECT_EQ(tl.completes, t >= 2.5 ? 1 : 0);
  }
  EXPECT_EQ(tl.a, 20.f);
  EXPECT_EQ(tl.b, 10.f);
  EXPECT_EQ(tl.d, 10.f);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, OneHugeStepPlaysEverythingThroughOnce) {
  Timeline tl;
  int child_completes = 0;
  auto seq = BuildTimeline(tweens, tl);
  seq->AppendCallback([&] { ++child_completes; });
  Step(100);
  // C starts from where A ended, because A was played to its end first.
  EXPECT_EQ(tl.a, 20.f);
  EXPECT_EQ(tl.b, 10.f);
  EXPECT_EQ(tl.d, 10.f);
  EXPECT_EQ(tl.calls, 1);
  EXPECT_EQ(tl.completes, 1);
  EXPECT_EQ(child_completes, 1);
  EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(SequenceTest, PrependAndPrependIntervalMoveEverythingLater) {
  float a = 0, b = 0;
  auto seq = tweens.NewSequence();
  seq->Append(Linear(&a, 10, 1)).PrependInterval(0.5).Prepend(Linear(&b, 10, 0.25f));
  // B over [0, 0.25], nothing until 0.75, then A over [0.75, 1.75].
  EXPECT_DOUBLE_EQ(seq->Duration(), 1.75);
  Step(0.25);
  EXPECT_EQ(b, 10.f);
  EXPECT_EQ(a, 0.f);
  Step(0.5);
  EXPECT_EQ(a, 0.f);
  Step(0.5);
  EXPECT_FLOAT_EQ(a, 5.f);
}

TEST_F(SequenceTest, DelaysOfNestedSequencesCountFromTheirPlacement) {
  float a = 0;
  auto inner = tweens.NewSequence();
  inner->Append(Linear(&a, 10, 1)).SetDelay(0.25f);
  auto outer = tweens.NewSequence();
  outer->AppendInterval(0.25).Append(inner).SetDelay(0.5f);
  EXPECT_DOUBLE_EQ(outer->Duration(), 1.5);  // 0.25 interval + 0.25 inner delay + 1
  Step(1.0);
  EXPECT_EQ(a, 0.f);  // A starts at 0.5 + 0.25 + 0.25
  Step(0.5);
  EXPECT_FLOAT_EQ(a, 5.f);
  Step(1.0);
  EXPECT_EQ(a, 10.f);
  EXPECT_FALSE(outer->IsActive());
}

TEST_F(SequenceTest, RestartingLoopsRewindTheItemsAndReplayTheirCallbacks) {
  float x = 0;
  int rewinds = 0, child_completes = 0, calls = 0, loops = 0, completes = 0;
  auto move = Linear(&x, 10, 1);
  move->OnRewind([&] { ++rewinds; }).OnComplete([&] { ++child_completes; });
  auto seq = tweens.NewSequence();
  seq->Append(move)
      .InsertCallback(0.5, [&] { ++calls; })
      .SetLoops(3)
      .OnStepComplete([&] { ++loops; })
      .OnComplete([&] { ++completes; });
  Step(1.5);
  EXPECT_FLOAT_EQ(x, 5.f);
  EXPECT_EQ(rewinds, 1);
  EXPECT_EQ(child_completes, 1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(loops, 1);
  Step(0.5);
  EXPECT_EQ(x, 10.f);
  Step(0.125);  // the restart rewinds the move to the start it captured, not to 10
  EXPECT_FLOAT_EQ(x, 1.25f);
  EXPECT_EQ(rewinds, 2);
  Step(10);  // the rest, in one step
  EXPECT_EQ(x, 10.f);
  EXPECT_EQ(child_completes, 3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(loops, 3);
  EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwardsIncludingCallbacks) {
  float x = 0;
  std::vector<double> calls;
  double now = 0;
  auto seq = tweens.NewSequence();
  seq->Append(Linear(&x, 10, 1)).InsertCallback(0.25, [&] { calls.push_back(now); }).SetLoops(2, LoopType::Yoyo);
  for (double t : {0.5, 1.25, 1.875, 2.0}) {
    const double before = now;
    now = t;
    Step(t - before);
  }
  EXPECT_EQ(x, 0.f);
  EXPECT_EQ(calls, (std::vector<double>{0.5, 1.875}));
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, AnEaseOnTheWholeSequenceWarpsItsTimeline) {
  float x = 0;
  auto seq = tweens.NewSequence();
  seq->Append(Linear(&x, 10, 1)).SetEase(Ease::InQuad);
  Step(0.5);
  EXPECT_FLOAT_EQ(x, 2.5f);
  Step(0.5);
  EXPECT_EQ(x, 10.f);
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsItems) {
  float a = 0, b = 0;
  std::vector<std::string> killed;
  auto first = Linear(&a, 10, 1);
  first->OnKill([&] { killed.push_back("a"); });
  auto second = Linear(&b, 10, 1);
  second->OnKill([&] { killed.push_back("b"); });
  auto seq = tweens.NewSequence();
  seq->Append(first).Append(second).OnKill([&] { killed.push_back("seq"); });
  EXPECT_EQ(tweens.PlayingCount(), 1);  // the items are the sequence's, not the manager's
  Step(0.5);
  seq->Kill();
  EXPECT_EQ(killed, (std::vector<std::string>{"a", "b", "seq"}));
  EXPECT_FALSE(first->IsActive());
  Step(1);
  EXPECT_FLOAT_EQ(a, 5.f);
  EXPECT_EQ(b, 0.f);
  EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsEverythingAfterIt) {
  float a = 0, b = 0;
  int late_calls = 0, completes = 0;
  auto seq = tweens.NewSequence();
  seq->Append(Linear(&a, 10, 1))
      .AppendCallback([&] { seq->Kill(); })
      .AppendCallback([&] { ++late_calls; })
      .Append(Linear(&b, 10, 1))
      .OnComplete([&] { ++completes; });
  Step(5);
  EXPECT_EQ(a, 10.f);
  EXPECT_EQ(b, 0.f);
  EXPECT_EQ(late_calls, 0);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, ItemsThatCannotJoinAreRefusedWithAWarning) {
  std::vector<std::string> warnings;
  LogSink previous = SetLogSink([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Warning) warnings.push_back(m);
  });
  float a = 0, b = 0;
  auto move = Linear(&a, 10, 1);
  auto s1 = tweens.NewSequence();
  auto s2 = tweens.NewSequence();
  s1->Append(move);
  s2->Append(move);  // already in s1
  s1->Append(s1);    // itself
  Step(0.5);
  s1->Append(Linear(&b, 10, 1));  // s1 already plays
  SetLogSink(previous);
  EXPECT_EQ(warnings.size(), 3u);
  EXPECT_EQ(s1->item_count(), 1u);
  EXPECT_EQ(s2->item_count(), 0u);
  EXPECT_DOUBLE_EQ(s1->Duration(), 1.0);
}

}  // namespace
}  // namespace engine

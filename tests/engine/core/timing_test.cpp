// Clocks, delayed calls and routines on a virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/clock.h"
#include "engine/time/routine.h"
#include "engine/time/scheduler.h"

namespace engine {
namespace {

// Runs timers and coroutines against a clock that moves only when told to, so the tests need no
// sleeping. Frame plays one engine tick: time advances first, then the scheduler fires due calls,
// then routines resume in two stages. Scheduler and routine runner both read the same clock, which
// tracks game time (scaled and clamped) and real time separately. Owners are plain addresses used
// as keys for cancelling.
class TimingTest : public ::testing::Test {
 protected:
  // Update comes before EndOfFrame, so a routine that reaches an end-of-frame wait during Update
  // still resumes within the same tick.
  void Frame(double dt) {
    clock.Advance(dt);
    scheduler.Update();
    routines.Update();
    routines.EndOfFrame();
  }
  // Must stay declared above the scheduler and the runner: members are initialised in declaration
  // order, and both are constructed from it.
  Clock clock;
  Scheduler scheduler{clock};
  RoutineRunner routines{clock};
  // Both hold 0; only their distinct addresses tell the owners apart.
  const int owner_a = 0, owner_b = 0;
};

TEST_F(TimingTest, GameClockScalesAndClampsButRealTimeDoesNot) {
  clock.set_time_scale(0.5f);
  clock.Advance(0.1);
  EXPECT_FLOAT_EQ(clock.delta_time(), 0.05f);
  EXPECT_FLOAT_EQ(clock.unscaled_delta_time(), 0.1f);
  clock.set_time_scale(1);
  clock.Advance(5.0);  // a long stall
  EXPECT_NEAR(clock.real_time(), 5.1, 1e-9);
  // The first step gives 0.1 * 0.5 = 0.05; the 5 s stall adds just a third of a second.
  EXPECT_NEAR(clock.time(), 0.05 + 1.0 / 3.0, 1e-6);
  clock.set_utc_at_start(1000);
  EXPECT_NEAR(clock.UtcNow(), 1005.1, 1e-9);
}

TEST_F(TimingTest, DelayedCallFiresOnceEvenWhenAFrameSpansItManyTimes) {
  int fired = 0;
  scheduler.Invoke(&owner_a, "Tick", 0.1, [&] { ++fired; });
  Frame(0.05);
  EXPECT_EQ(fired, 0);
  Frame(0.3);
  EXPECT_EQ(fired, 1);
  Frame(0.3);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimingTest, CancelByNameOnlyCancelsThatOwnersCall) {
  std::vector<std::string> log;
  scheduler.Invoke(&owner_a, "Show", 0.1, [&] { log.push_back("a"); });
  scheduler.Invoke(&owner_b, "Show", 0.1, [&] { log.push_back("b"); });
  scheduler.Invoke(&owner_a, "Other", 0.1, [&] { log.push_back("a-other"); });
  EXPECT_EQ(scheduler.Cancel(&owner_a, "Show"), 1);
  EXPECT_FALSE(scheduler.IsInvoking(&owner_a, "Show"));
  Frame(0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a-other"}));
}

TEST_F(TimingTest, CallsAddedByACallbackWaitForTheNextFrame) {
  int inner = 0;
  // Inner has zero delay, so it is already due when added, yet the update in progress must not
  // pick it up.
  scheduler.Invoke(nullptr, "Outer", 0, [&] { scheduler.Invoke(nullptr, "Inner", 0, [&] { ++inner; }); });
  Frame(0.01);
  EXPECT_EQ(inner, 0);
  Frame(0.01);
  EXPECT_EQ(inner, 1);
}

TEST_F(TimingTest, RepeatingCallCanCancelItself) {
  int ticks = 0;
  scheduler.InvokeRepeating(&owner_a, "Count", 1.0, 1.0, [&] {
    // Cancels from inside its own callback; 100 frames cover about 10 s, so without this it would
    // keep ticking well past three.
    if (++ticks == 3) scheduler.Cancel(&owner_a, "Count");
  });
  for (int i = 0; i < 100; ++i) Frame(0.1);
  EXPECT_EQ(ticks, 3);
}

TEST_F(TimingTest, RealTimeCallsIgnoreTheTimeScale) {
  clock.set_time_scale(0);
  int game = 0, real = 0;
  scheduler.Invoke(nullptr, "g", 0.5, [&] { ++game; }, TimeBase::Game);
  scheduler.Invoke(nullptr, "r", 0.5, [&] { ++real; }, TimeBase::Real);
  for (int i = 0; i < 10; ++i) Frame(0.1);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
}

// The routine keeps the raw pointer across its suspensions, so the log must outlive it.
Routine Steps(std::vector<std::string>* log) {
  log->push_back("start");
  co_await WaitSeconds(1.0);
  log->push_back("after 1s");
  co_await NextFrame();
  log->push_back("next frame");
  co_await EndOfFrame();
  log->push_back("end of frame");
  co_await WaitRealSeconds(0.5);
  log->push_back("after real 0.5s");
}

TEST_F(TimingTest, RoutineWaitsOnEachKind) {
  std::vector<std::string> log;
  routines.Start(&owner_a, Steps(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"})) << "runs to the first wait synchronously";
  Frame(0.25);
  Frame(0.25);
  Frame(0.25);
  EXPECT_EQ(log.size(), 1u);
  Frame(0.25);  // t = 1.0
  EXPECT_EQ(log.back(), "after 1s");
  // Stepped by hand instead of through Frame, so the effects of Update and EndOfFrame can be
  // checked separately.
  clock.Advance(0.01);
  routines.Update();
  EXPECT_EQ(log.back(), "next frame");
  routines.EndOfFrame();
  EXPECT_EQ(log.back(), "end of frame");
  // The real-time wait of 0.5 s began in the step above: 0.4 s is too short, and another 0.2 s
  // passes it.
  Frame(0.4);
  EXPECT_EQ(log.back(), "end of frame");
  Frame(0.2);
  EXPECT_EQ(log.back(), "after real 0.5s");
  EXPECT_EQ(routines.running(), 0u);
}

TEST_F(TimingTest, StoppedRoutineNeverResumes) {
  std::vector<std::string> log;
  routines.Start(&owner_a, Steps(&log));
  routines.StopAll(&owner_a);
  Frame(2.0);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
}

}  // namespace
}  // namespace engine

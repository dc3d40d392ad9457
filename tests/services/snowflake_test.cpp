// Unique ids: the layout, 4096 ids per millisecond and a wait for the next,
// the clock going back, the id checks, and many threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "services/snowflake.h"

namespace nonogram {
namespace {

class SnowflakeTest : public ::testing::Test {
 protected:
  SnowflakeTest() { Snowflake::Reset(); }
  ~SnowflakeTest() override {
    Snowflake::SetClock(nullptr);
    Snowflake::Reset();
  }
};

TEST_F(SnowflakeTest, The4097thIdOfAMillisecondWaitsForTheNextWithSequenceZero) {
  std::atomic<int64_t> now{1'700'000'000'000};
  std::atomic<int> reads{0};
  // The clock stands still until the generator has read it 4100 times, then moves one millisecond.
  Snowflake::SetClock([&] { return ++reads > 4100 ? now.load() + 1 : now.load(); });
  Snowflake ids(3, 7);
  std::vector<int64_t> made;
  for (int i = 0; i < 4097; ++i) made.push_back(ids.NextId());
  const int64_t first = made[0];
  EXPECT_EQ(first >> Snowflake::kTimestampLeftShift, now - Snowflake::kTwepoch);
  EXPECT_EQ((first >> Snowflake::kDatacenterIdShift) & 31, 7);
  EXPECT_EQ((first >> Snowflake::kMachineIdShift) & 31, 3);
  // Same millisecond: only the sequence differs.
  EXPECT_EQ(made[1] ^ made[0], 1);
  EXPECT_EQ(made[4095] & Snowflake::kSequenceMask, 4095);
  const int64_t last = made[4096];
  EXPECT_EQ(last & Snowflake::kSequenceMask, 0);
  EXPECT_EQ(last >> Snowflake::kTimestampLeftShift, now + 1 - Snowflake::kTwepoch);
  EXPECT_EQ(std::set<int64_t>(made.begin(), made.end()).size(), made.size());
}

TEST_F(SnowflakeTest, AClockThatWentBackMakesNoIdAndTheIdsAreChecked) {
  int64_t now = 1'700'000'000'000;
  Snowflake::SetClock([&] { return now; });
  Snowflake ids;
  const int64_t before = ids.NextId();
  now -= 5;
  EXPECT_THROW(ids.NextId(), SnowflakeError);
  now += 5;  // the last timestamp was kept: the same millisecond goes on
  EXPECT_EQ(ids.NextId(), before + 1);

  EXPECT_THROW(Snowflake(32), SnowflakeError);
  EXPECT_THROW(Snowflake(1, 32), SnowflakeError);
  try {
    Snowflake(40);
  } catch (const SnowflakeError& e) {
    EXPECT_STREQ(e.what(), "机器码ID非法");
  }
  Snowflake(5, 9);
  Snowflake(-1, -1);  // negative leaves both
  now += 1;
  const int64_t id = ids.NextId();
  EXPECT_EQ((id >> Snowflake::kMachineIdShift) & 31, 5);
  EXPECT_EQ((id >> Snowflake::kDatacenterIdShift) & 31, 9);
}

TEST_F(SnowflakeTest, IdsFromManyThreadsAreAllDistinct) {
  constexpr int kThreads = 8, kEach = 5000;
  std::vector<std::vector<int64_t>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&made, t] {
      Snowflake ids;
      for (int i = 0; i < kEach; ++i) made[t].push_back(ids.NextId());
    });
  for (auto& th : threads) th.join();
  std::set<int64_t> all;
  for (auto& list : made) all.insert(list.begin(), list.end());
  EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kEach));
}

}  // namespace
}  // namespace nonogram

/*
 * Builds 64-bit ids from the clock, two configured ids and a counter, all held in one process-wide
 * state. Constructors only write into that state, so NextId draws from the same stream through
 * whichever object it is called. Each access to the state happens under its lock.
 */
#include "services/snowflake.h"

#include <chrono>
#include <mutex>

namespace nonogram {

namespace {

struct Shared {
  std::mutex sync_root;
  int64_t machine_id = 0;
  int64_t datacenter_id = 0;
  int64_t sequence = 0;
  int64_t last_timestamp = -1;
  std::function<int64_t()> clock;
};

Shared& State() {
  static Shared shared;
  return shared;
}

int64_t Now(const Shared& s) {
  // Runs with the non-recursive lock held, so a replacement clock must not call back into
  // Snowflake.
  if (s.clock) return s.clock();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Snowflake::Snowflake(int64_t machine_id, int64_t datacenter_id) {
  Shared& s = State();
  std::lock_guard lock(s.sync_root);
  // Both checks precede both stores, so a throw leaves the stored ids unchanged.
  if (machine_id > kMaxMachineId) throw SnowflakeError("机器码ID非法");
  if (datacenter_id > kMaxDatacenterId) throw SnowflakeError("数据中心ID非法");
  if (machine_id >= 0) s.machine_id = machine_id;
  if (datacenter_id >= 0) s.datacenter_id = datacenter_id;
}

Snowflake& Snowflake::Instance() {
  static Snowflake instance(0);
  return instance;
}

int64_t Snowflake::NextId() {
  Shared& s = State();
  std::lock_guard lock(s.sync_root);  // released on every path, the throw included
  int64_t timestamp = Now(s);
  if (timestamp == s.last_timestamp) {
    // After 4095 the mask turns 4096 into 0, which this millisecond's first id already used.
    s.sequence = (s.sequence + 1) & kSequenceMask;
    if (s.sequence == 0) {
      // 4096 ids in this millisecond: wait for the next one.
      while (timestamp <= s.last_timestamp) timestamp = Now(s);
    }
  } else {
    s.sequence = 0;
  }
  if (timestamp < s.last_timestamp) throw SnowflakeError("时间戳比上一次生成ID时时间戳还小，故异常");
  s.last_timestamp = timestamp;
  // One millisecond past the epoch with both ids 1 and sequence 0 gives 4194304 + 131072 + 4096 =
  // 4329472.
  return ((timestamp - kTwepoch) << kTimestampLeftShift) | (s.datacenter_id << kDatacenterIdShift) |
         (s.machine_id << kMachineIdShift) | s.sequence;
}

void Snowflake::SetClock(std::function<int64_t()> clock) {
  Shared& s = State();
  std::lock_guard lock(s.sync_root);
  s.clock = std::move(clock);
}

void Snowflake::Reset() {
  Shared& s = State();
  std::lock_guard lock(s.sync_root);
  s.machine_id = s.datacenter_id = s.sequence = 0;
  s.last_timestamp = -1;
}

}  // namespace nonogram

// Unique 64-bit ids: milliseconds since the id epoch, a data-centre id, a
// machine id and a sequence within the millisecond. One lock, shared by every
// instance, guards the clock check, the sequence step and the last
// timestamp, so ids from many threads never repeat.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace nonogram {

// A machine or data-centre id above 31, or a clock that went back.
class SnowflakeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Snowflake {
 public:
  static constexpr int64_t kTwepoch = 687888001020;  // 1991-10-19 16:00:01.020 UTC, in ms
  static constexpr int kMachineIdBits = 5, kDatacenterIdBits = 5, kSequenceBits = 12;
  static constexpr int64_t kMaxMachineId = (1 << kMachineIdBits) - 1;
  static constexpr int64_t kMaxDatacenterId = (1 << kDatacenterIdBits) - 1;
  static constexpr int kMachineIdShift = kSequenceBits;
  static constexpr int kDatacenterIdShift = kSequenceBits + kMachineIdBits;
  static constexpr int kTimestampLeftShift = kSequenceBits + kMachineIdBits + kDatacenterIdBits;
  static constexpr int64_t kSequenceMask = (1 << kSequenceBits) - 1;

  // The ids are shared by every instance: the last constructor sets them. A
  // negative id leaves the stored one; one above 31 throws SnowflakeError.
  Snowflake() : Snowflake(0) {}
  explicit Snowflake(int64_t machine_id) : Snowflake(machine_id, -1) {}
  Snowflake(int64_t machine_id, int64_t datacenter_id);

  // The shared instance, made with machine id 0 on first use.
  static Snowflake& Instance();
  // The next id. Throws SnowflakeError when the clock is behind the last id's
  // millisecond (no id is made, the last timestamp stays).
  int64_t NextId();

  // The millisecond clock (UTC ms since 1970); tests replace it. None: the system clock.
  static void SetClock(std::function<int64_t()> clock);
  // Back to the start: no last timestamp, sequence 0, ids 0.
  static void Reset();
};

}  // namespace nonogram

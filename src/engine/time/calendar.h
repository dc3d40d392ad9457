// The local calendar: wall-clock readings in a time zone. The clock keeps
// UTC seconds; a TimeZone turns them into the date and time a player reads
// on the device and back. Time zones come from ICU, so a test can pin one
// ("Europe/Berlin", a fixed offset) and get the same days on every machine.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// A wall-clock reading: the fields as a calendar shows them.
struct CivilTime {
  int year = 1970, month = 1, day = 1;  // month 1..12
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int weekday = 4;                      // 0 Sunday .. 6 Saturday (1970-01-01 was a Thursday)
  int utc_offset_seconds = 0;           // how far this reading is ahead of UTC

  // Seconds from 1970-01-01 00:00 to this reading, the fields taken as they
  // are (no zone applied): a "wall" time that compares and adds like a number.
  double WallSeconds() const;
  // The instant this reading names: WallSeconds() minus the offset.
  double UtcSeconds() const { return WallSeconds() - utc_offset_seconds; }
  // Days from 1970-01-01 to this date (negative before).
  int64_t DayNumber() const;
  bool operator==(const CivilTime&) const = default;
};

// The reading `wall_seconds` (see CivilTime::WallSeconds) stands for, with
// `offset` as its distance to UTC. Milliseconds are truncated towards the past.
CivilTime CivilFromWallSeconds(double wall_seconds, int offset_seconds = 0);
// Days since 1970-01-01 of a proleptic Gregorian date (any month and day
// overflow carries, so day 0 of March is the last of February).
int64_t DaysFromCivil(int year, int month, int day);

// A time zone with its rules for daylight saving.
class TimeZone {
 public:
  virtual ~TimeZone() = default;
  // The device's zone (TZ, then /etc/localtime), as ICU reads it.
  static std::shared_ptr<const TimeZone> System();
  // An Olson zone such as "Europe/Berlin"; none when ICU does not know the name.
  static std::shared_ptr<const TimeZone> Named(const std::string& id);
  // A zone always `offset_seconds` ahead of UTC.
  static std::shared_ptr<const TimeZone> Fixed(int offset_seconds);
  static std::shared_ptr<const TimeZone> Utc() { return Fixed(0); }

  // Seconds this zone is ahead of UTC at the instant `utc_seconds`.
  virtual int OffsetAt(double utc_seconds) const = 0;
  virtual std::string id() const = 0;

  // The reading of the instant `utc_seconds` in this zone.
  CivilTime ToLocal(double utc_seconds) const;
  // The instant of a local wall time (given as wall seconds). A time that
  // does not exist (skipped by a clock change) moves forward by the gap; a
  // repeated one takes its first instant.
  double ToUtc(double wall_seconds) const;
};

// "2027-01-05T09:00", "2027-01-05 09:00:30", "2027-01-05" as wall seconds;
// none for anything else (also for a day that is not in its month).
std::optional<double> ParseLocalDateTime(const std::string& text);

}  // namespace engine

// The local calendar: readings in time zones (daylight saving both ways),
// local times back to instants, the clock's calendar moved without moving
// the game, culture formats and the culture-free forms a service writes.
#include <gtest/gtest.h>

#include <string>

#include "engine/time/calendar.h"
#include "engine/time/clock.h"
#include "engine/time/date_format.h"

namespace engine {
namespace {

// Seconds from 1970-01-01 00:00 to the given reading, with no zone applied. The tests use the
// result as a local reading or as a UTC instant, depending on what the called function expects.
double Wall(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return CivilTime{y, mo, d, h, mi, s}.WallSeconds(); }

TEST(Calendar, ReadingsCarryTheirWeekdayAcrossYearsAndLeapDays) {
  struct Case {
    double wall;
    int year, month, day, weekday;
  } cases[] = {
      {0, 1970, 1, 1, 4},                        // a Thursday
      {-1, 1969, 12, 31, 3},                     // one second before the epoch
      {Wall(2024, 2, 29, 12), 2024, 2, 29, 4},   // a leap day
      {Wall(2024, 12, 29), 2024, 12, 29, 0},     // a Sunday
      {Wall(2024, 12, 30), 2024, 12, 30, 1},     // the Monday of a week ending in 2025
      {Wall(2025, 1, 5, 23, 59, 59), 2025, 1, 5, 0},
  };
  for (const Case& c : cases) {
    // Each case goes both ways: seconds to fields, then back to the same seconds. Weekdays count
    // from Sunday as 0. The case -1 needs rounding down to the previous day; rounding towards zero
    // would leave it on 1 January.
    const CivilTime t = CivilFromWallSeconds(c.wall);
    EXPECT_EQ(t.year, c.year) << c.wall;
    EXPECT_EQ(t.month, c.month) << c.wall;
    EXPECT_EQ(t.day, c.day) << c.wall;
    EXPECT_EQ(t.weekday, c.weekday) << c.wall;
    EXPECT_DOUBLE_EQ(t.WallSeconds(), c.wall);
  }
  // -0.25 lies in the second that starts at -1, and -1 + 0.75 gives 750 ms.
  EXPECT_EQ(CivilFromWallSeconds(-0.25).millisecond, 750);  // truncated towards the past
  // Days and months out of range carry over: day 0 is the last day of the month before, and month
  // 13 is January of the next year.
  EXPECT_EQ(DaysFromCivil(2025, 3, 0), DaysFromCivil(2025, 2, 28));
  EXPECT_EQ(DaysFromCivil(2024, 13, 1), DaysFromCivil(2025, 1, 1));
}

TEST(Calendar, ANamedZoneFollowsItsDaylightSavingRules) {
  auto berlin = TimeZone::Named("Europe/Berlin");
  ASSERT_NE(berlin, nullptr);
  EXPECT_EQ(berlin->id(), "Europe/Berlin");
  // Clocks went forward at 01:00 UTC on 2026-03-29 and back at 01:00 UTC on 2026-10-25.
  const double spring = Wall(2026, 3, 29, 1);
  // One second before the change is 00:59:59 UTC, read as 01:59:59 at +1 hour. At the change
  // itself the offset is +2 hours, so 01:00 UTC reads as 03:00 and no local hour 2 exists.
  EXPECT_EQ(berlin->ToLocal(spring - 1).hour, 1);
  EXPECT_EQ(berlin->ToLocal(spring).hour, 3);
  EXPECT_EQ(berlin->ToLocal(spring).utc_offset_seconds, 7200);
  // 02:30 that night never happened: it reads as 03:30.
  EXPECT_EQ(berlin->ToLocal(berlin->ToUtc(Wall(2026, 3, 29, 2, 30))).hour, 3);
  // 02:30 on the night back happened twice: the first one is taken.
  EXPECT_DOUBLE_EQ(berlin->ToUtc(Wall(2026, 10, 25, 2, 30)), Wall(2026, 10, 25, 0, 30));
  // Summer time is in force in July, so local noon is two hours ahead of UTC.
  EXPECT_DOUBLE_EQ(berlin->ToUtc(Wall(2026, 7, 1, 12)), Wall(2026, 7, 1, 10));

  // An unknown name gives null and no fallback zone, so a caller has to check the result.
  EXPECT_EQ(TimeZone::Named("Mars/Olympus_Mons"), nullptr);
  // The offset is -12600 seconds. The sign stands once in front, and hours and minutes are taken
  // from the absolute value.
  EXPECT_EQ(TimeZone::Fixed(-(3 * 3600 + 1800))->id(), "UTC-03:30");
  EXPECT_NE(TimeZone::System(), nullptr);
}

TEST(Calendar, TheClocksCalendarMovesWithoutMovingTheGame) {
  Clock clock;
  clock.set_time_zone(TimeZone::Fixed(9 * 3600));
  clock.set_utc_at_start(Wall(2026, 12, 31, 14, 59));  // 23:59 in the zone
  clock.Advance(30);
  EXPECT_EQ(clock.LocalNow().day, 31);
  // 61 seconds after 23:59:00 it is 00:00:01, so day and year both turn over in the zone while UTC
  // is still at 15:00 on 31 December.
  clock.Advance(31);
  EXPECT_EQ(clock.LocalNow().year, 2027);
  EXPECT_EQ(clock.LocalNow().day, 1);

  const double game = clock.time(), real = clock.real_time();
  clock.ShiftCalendar(3 * 86400);
  EXPECT_EQ(clock.LocalNow().day, 4);
  // SetCalendar takes a UTC instant, so the wanted local reading is converted first: 09:00 at +9
  // hours is 00:00 UTC.
  clock.SetCalendar(clock.time_zone().ToUtc(Wall(2027, 1, 5, 9)));
  EXPECT_EQ(clock.LocalNow().hour, 9);
  EXPECT_EQ(clock.LocalNow().day, 5);
  // Compared exactly, because moving the calendar must not touch game time or real time even by a
  // rounding error.
  EXPECT_EQ(clock.time(), game);
  EXPECT_EQ(clock.real_time(), real);
}

TEST(Calendar, LocalDateTimesAreReadStrictly) {
  EXPECT_EQ(ParseLocalDateTime("2027-01-05T09:00"), Wall(2027, 1, 5, 9));
  EXPECT_EQ(ParseLocalDateTime("2027-01-05 09:00:30"), Wall(2027, 1, 5, 9, 0, 30));
  EXPECT_EQ(ParseLocalDateTime("2028-02-29"), Wall(2028, 2, 29));
  // Among these are a leap day in a common year, hour 24, an hour without minutes, unpadded fields
  // and a zone mark. A local time has no zone, so even a trailing Z is refused.
  for (const char* bad : {"", "2027-02-29", "2027-13-01", "2027-01-05T24:00", "2027-01-05T09", "2027-1-5",
                          "2027-01-05T09:00:00Z", "2027-01-05X09:00", "tomorrow"})
    EXPECT_FALSE(ParseLocalDateTime(bad)) << bad;
}

TEST(DateFormat, TheRoundTripFormKeepsTheReadingAndItsZone) {
  // The last four fields are millisecond, weekday, and offset from UTC in seconds, after the time
  // of day; 250 ms appears below as seven decimals.
  const CivilTime t{2027, 1, 5, 9, 0, 7, 250, 2, 3600};
  EXPECT_EQ(FormatRoundTrip(t), "2027-01-05T09:00:07.2500000+01:00");
  // The mark changes only the suffix. The hour stays 9 and is not converted to UTC.
  EXPECT_EQ(FormatRoundTrip(t, ZoneMark::Utc), "2027-01-05T09:00:07.2500000Z");
  EXPECT_EQ(FormatRoundTrip(t, ZoneMark::None), "2027-01-05T09:00:07.2500000");
  EXPECT_EQ(FormatRoundTrip(CivilTime{1999, 12, 31, 23, 59, 59, 0, 5, -(9 * 3600 + 1800)}),
            "1999-12-31T23:59:59.0000000-09:30");

  auto back = ParseInvariantDateTime(FormatRoundTrip(t));
  ASSERT_TRUE(back);
  // The parsed seconds are the reading as written; the offset is returned beside them and not
  // subtracted.
  EXPECT_DOUBLE_EQ(back->wall_seconds, t.WallSeconds());
  EXPECT_EQ(back->offset_seconds, 3600);
}

TEST(DateFormat, TheCulturesOwnDateAndTimeComeFromIcu) {
  const CivilTime t{2027, 1, 5, 21, 4, 9, 0, 2, 3600};
  // Only fragments are looked for, since the separators around them, such as the space before PM,
  // differ between ICU versions.
  const std::string us = FormatDateTime(t, "en_US");
  EXPECT_NE(us.find("1/5/27"), std::string::npos) << us;
  EXPECT_NE(us.find("9:04:09"), std::string::npos) << us;
  EXPECT_NE(us.find("PM"), std::string::npos) << us;
  const std::string de = FormatDateTime(t, "de_DE");
  EXPECT_NE(de.find("05.01.27"), std::string::npos) << de;
  EXPECT_NE(de.find("21:04:09"), std::string::npos) << de;
  // The reading is written as it is, whatever zone the machine is in.
  EXPECT_EQ(FormatDateTime(CivilTime{2027, 1, 5, 21, 4, 9, 0, 2, -5 * 3600}, "de_DE"), de);
}

TEST(DateFormat, ServiceDateTimesInTheCultureFreeForms) {
  struct Case {
    const char* text;
    double wall;
    // Empty when the text names no zone, which is different from the 0 that Z gives. The wall
    // value ignores the offset: 10:00:00-05:00 still reads as 10:00.
    std::optional<int> offset;
  } good[] = {
      {"2024-12-30T10:00:00", Wall(2024, 12, 30, 10), std::nullopt},
      {"2024-12-30 10:00", Wall(2024, 12, 30, 10), std::nullopt},
      {"2024-12-30", Wall(2024, 12, 30), std::nullopt},
      {"2024-12-30T10:00:00.5Z", Wall(2024, 12, 30, 10) + 0.5, 0},
      {"2024-12-30T10:00:00-05:00", Wall(2024, 12, 30, 10), -5 * 3600},
      {"12/30/2024 10:00:00", Wall(2024, 12, 30, 10), std::nullopt},
      {"1/5/2025", Wall(2025, 1, 5), std::nullopt},
  };
  for (const Case& c : good) {
    auto got = ParseInvariantDateTime(c.text);
    // Stops the test on a failed parse, because the lines below dereference the result.
    ASSERT_TRUE(got) << c.text;
    EXPECT_DOUBLE_EQ(got->wall_seconds, c.wall) << c.text;
    EXPECT_EQ(got->offset_seconds, c.offset) << c.text;
  }
  // Slashed dates put the month first, so 1/5/2025 above is 5 January and 30/12/2024 fails on
  // month 30. Half an offset or trailing text also rejects the whole string.
  for (const char* bad : {"", "2024-02-30T10:00:00", "30/12/2024", "2024-12-30T10:00:00+5", "2024-12-30T10:00:00 junk",
                          "2024-12-30T25:00", "now", "\"2024-12-30\""})
    EXPECT_FALSE(ParseInvariantDateTime(bad)) << bad;
}

}  // namespace
}  // namespace engine

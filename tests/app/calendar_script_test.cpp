// A script moves the local calendar without moving the game's clocks.
#include <gtest/gtest.h>

#include "engine/time/calendar.h"
#include "harness.h"

namespace nonogram::app::testing {
namespace {

TEST(CalendarScript, ClockCommandsSetAndShiftTheLocalCalendar) {
  Harness h;
  h.runtime().clock().set_time_zone(engine::TimeZone::Named("America/New_York"));
  ASSERT_EQ(h.Run("clock 2027-01-05T09:00\n"), 0) << h.last_error();
  engine::CivilTime now = h.runtime().clock().LocalNow();
  EXPECT_EQ(now.year, 2027);
  EXPECT_EQ(now.day, 5);
  EXPECT_EQ(now.hour, 9);
  EXPECT_EQ(now.utc_offset_seconds, -5 * 3600);

  const double game_before = h.runtime().clock().time();
  ASSERT_EQ(h.Run("clock +3d\nclock -2h\n"), 0) << h.last_error();
  now = h.runtime().clock().LocalNow();
  EXPECT_EQ(now.day, 8);
  EXPECT_EQ(now.hour, 7);
  // Two frames ran, not three days.
  EXPECT_LT(h.runtime().clock().time() - game_before, 1.0);
}

}  // namespace
}  // namespace nonogram::app::testing

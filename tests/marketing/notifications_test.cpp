// The reminder schedule laid out at an activation, on a virtual calendar
// whose local time is UTC: delays, night rules, identifiers, rotating
// variants, emoji, and the centre's cancel-all.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "engine/notify/local_notification.h"
#include "engine/notify/notification_center.h"
#include "marketing/marketing_fixture.h"
#include "marketing/notification_schedule.h"

namespace nonogram::testing {
namespace {

// Both are seconds held as doubles, the unit and type of the times At returns, so a delay adds to
// a due time without conversion.
constexpr double kHour = 3600, kDay = 86400;

// UTC seconds of 2027-01-15 at `hour`:`minute`.
double At(int hour, int minute = 0, int day = 15) {
  // The zeroed tm leaves the seconds at 0, and timegm reads the fields as UTC, so the result does
  // not depend on the time zone of the machine running the tests, as it would with mktime.
  std::tm tm{};
  tm.tm_year = 2027 - 1900;
  tm.tm_mon = 0;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  return static_cast<double>(timegm(&tm));
}

// The variant texts are translation keys built from the name: Entry("daily", ..., 3) holds
// daily_title_0 to daily_title_2 and the matching bodies. The fixture's translator puts angle
// brackets around a key, which is the form the tests expect.
NotificationSettings Entry(std::string name, std::vector<float> hours, OnNightTime night, int variants) {
  NotificationSettings e;
  e.Name = std::move(name);
  e.scheduledTime = std::move(hours);
  e.onNight = night;
  for (int i = 0; i < variants; ++i)
    e.variants.push_back({e.Name + "_title_" + std::to_string(i), e.Name + "_body_" + std::to_string(i)});
  return e;
}

// The plan is read back from center.pending(). The centre belongs to the fixture and serves every
// front MakeAt builds, so a loop over cases meets what the previous case left there unless
// something cancels it.
class RemindersTest : public MarketingFixture {
 protected:
  // The front at `now`, with `entries` and the UTC calendar.
  Marketing& MakeAt(double now, std::vector<NotificationSettings> entries) {
    // The clock moves first, so whatever Make reads from it is already `now`.
    clock.set_utc_at_start(now);
    Marketing& m = Make();
    NotificationSchedule schedule;
    schedule.entries = std::move(entries);
    ReminderServices services;
    services.center = &center;
    services.translate = [](const std::string& key) { return "<" + key + ">"; };
    services.is_emoji_safe = [this] { return emoji_safe; };
    // UTC seconds count from a midnight, so the hours modulo 24 give the hour of the day. The cast
    // cuts the minutes off: 23:30 is 23.5 and counts as hour 23.
    services.local_hour = [](double utc) { return static_cast<int>(std::fmod(utc / kHour, 24.0)); };
    m.SetReminders(std::move(schedule), std::move(services));
    return m;
  }
  // Declared ahead of `center`, which is initialised with it: members are built in the order of
  // their declaration.
  engine::RecordingNotificationPresenter presenter;
  engine::NotificationCenter center{"", presenter, 0};
  bool emoji_safe = true;
};

TEST_F(RemindersTest, ThreeDailyDelaysFromAnAfternoonGiveThreeAfternoonsWithRotatingVariants) {
  // Index 2 is the last of the three variants, so that pass wraps round and uses variants 2, 0 and
  // 1. It also starts with the first pass's reminders still in the centre; the count stays at 3
  // because RenewNotification cancels the old set.
  for (int stored : {0, 2}) {
    SCOPED_TRACE(stored);
    Marketing& m = MakeAt(At(15), {Entry("daily", {24, 48, 72}, OnNightTime::SetToEvening, 3)});
    m.data().SetInt(Marketing::VariantIndexKey("daily"), stored);
    m.RenewNotification();
    const auto& pending = center.pending();
    ASSERT_EQ(pending.size(), 3u);
    // An id is 100 times the reminder's place among the scheduled ones, counted from 1, plus the
    // index of its delay within the entry: 100 + 0, 200 + 1, 300 + 2.
    const int ids[] = {100, 201, 302};
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(pending[k].id, ids[k]);
      EXPECT_EQ(pending[k].data, std::to_string(ids[k]));
      EXPECT_EQ(pending[k].due_utc, At(15) + double(k + 1) * kDay);
      const std::string variant = std::to_string((stored + static_cast<int>(k)) % 3);
      EXPECT_EQ(pending[k].title, "<daily_title_" + variant + ">");
      EXPECT_EQ(pending[k].body, "<daily_body_" + variant + ">");
      EXPECT_EQ(pending[k].ticker, pending[k].body);
    }
    EXPECT_EQ(m.data().GetInt(Marketing::VariantIndexKey("daily")), stored);  // planning does not rotate
    EXPECT_FLOAT_EQ(pending[0].small_icon_color[2], 0.24f);
    EXPECT_TRUE(pending[0].sound && pending[0].vibrate && pending[0].lights && pending[0].inexact);
  }
}

TEST_F(RemindersTest, NightTimesAreDroppedOrMovedToTheEvening) {
  // The two rules draw the night differently: 20:00 survives a skip but is moved by the evening
  // rule. A move sets the hour to 19 and keeps the minutes. So 23:30 becomes 19:30 of the next
  // day, as that evening is already over, while 20:00 goes back to 19:00 of the same day, still
  // ahead of the 15:00 start.
  const struct {
    const char* what;
    double now;
    float delay;
    OnNightTime rule;
    double due;  // 0: dropped
  } cases[] = {
      {"22:30 + 1 h skipped", At(22, 30), 1, OnNightTime::Skip, 0},
      {"22:30 + 1 h to 19:30 of the next day", At(22, 30), 1, OnNightTime::SetToEvening, At(19, 30, 16)},
      {"09:00 + 1 h to 19:00 the same day", At(9), 1, OnNightTime::SetToEvening, At(19)},
      {"09:00 + 1 h skipped (morning is night too)", At(9), 1, OnNightTime::Skip, 0},
      {"15:00 + 5 h: 20:00 is evening for a skip", At(15), 5, OnNightTime::Skip, At(20)},
      {"15:00 + 5 h: 20:00 is night for the evening rule", At(15), 5, OnNightTime::SetToEvening, At(19)},
      {"00:10 + 12 h: noon is day", At(0, 10), 12, OnNightTime::Skip, At(12, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    center.CancelAll();
    MakeAt(c.now, {Entry("e", {c.delay}, c.rule, 1)}).RenewNotification();
    // 0 can mark a dropped reminder because the real due times here all lie in January 2027.
    if (c.due == 0) {
      EXPECT_TRUE(center.pending().empty());
    } else {
      ASSERT_EQ(center.pending().size(), 1u);
      // Doubles can be compared exactly here, since the start times and delays are whole seconds.
      EXPECT_EQ(center.pending()[0].due_utc, c.due);
    }
  }
}

TEST_F(RemindersTest, ATimeTakenByAnEarlierEntryIsDroppedAndIdsCountOnlyScheduledOnes) {
  // At 09:00 both entries' first reminders are moved to 19:00: only the first entry keeps it.
  Marketing& m = MakeAt(At(9), {Entry("first", {1}, OnNightTime::SetToEvening, 2),
                                Entry("second", {2, 24}, OnNightTime::SetToEvening, 2)});
  // The first entry's 10:00 moves to 19:00. The second entry's 11:00 moves there too and is
  // dropped as taken. Its 24 h delay gives 09:00 on the 16th, which the evening rule also treats
  // as night and moves to 19:00 that day.
  m.RenewNotification();
  const auto& pending = center.pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].id, 100);
  EXPECT_EQ(pending[0].due_utc, At(19));
  EXPECT_EQ(pending[0].title, "<first_title_0>");
  EXPECT_EQ(pending[1].id, 201);  // the second reminder planned, the entry's delay number 1
  EXPECT_EQ(pending[1].due_utc, At(19, 0, 16));
  EXPECT_EQ(pending[1].title, "<second_title_0>");  // a dropped time does not use up a variant
}

TEST_F(RemindersTest, ReturningThirtyHoursLaterAdvancesTheVariantByTheRemindersAlreadyDue) {
  // The expected index is the number of delays that have passed, modulo the number of variants.
  // After 50 h both have passed, so 2 % 3 = 2; after 60 h with two variants 2 % 2 = 0.
  const struct {
    const char* what;
    std::vector<float> hours;
    int variants;
    double away;
    int advanced;
  } cases[] = {
      {"24 and 48 h, back after 30 h", {24, 48}, 3, 30 * kHour, 1},
      {"24 and 48 h, back after 50 h", {24, 48}, 3, 50 * kHour, 2},
      {"past every delay wraps around", {24, 48}, 2, 60 * kHour, 0},
      {"a single variant never rotates", {24, 48}, 1, 60 * kHour, 0},
      {"back before the first delay", {24, 48}, 3, 23 * kHour, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Marketing& m = MakeAt(At(15), {Entry("daily", c.hours, OnNightTime::SetToEvening, c.variants)});
    m.data().SetInt(Marketing::VariantIndexKey("daily"), 0);
    // Only the clock moves. RefreshNotifOrder still gets the old start time, and the difference
    // between the two is the absence.
    clock.set_utc_at_start(At(15) + c.away);
    m.RefreshNotifOrder(At(15));
    EXPECT_EQ(m.data().GetInt(Marketing::VariantIndexKey("daily")), c.advanced);
  }
}

TEST_F(RemindersTest, EmojiAreDroppedWhereTheDeviceCannotDrawThem) {
  for (bool safe : {true, false}) {
    SCOPED_TRACE(safe);
    emoji_safe = safe;
    center.CancelAll();
    Marketing& m = MakeAt(At(15), {});
    // Replaces the services MakeAt installed, as this translator has to return texts with emoji.
    // The local-hour function is null: a single reminder sent by its delay gets through without
    // it.
    m.SetReminders({}, ReminderServices{&center, [](const std::string& key) {
                                          return key == "t" ? std::string("Puzzle \xF0\x9F\xA7\xA9 \xE2\x98\x80")
                                                            : std::string("Body \xF0\x9F\x8C\xBC!");
                                        },
                                        [this] { return emoji_safe; }, nullptr});
    m.SendAndroidNotification(100, {"t", "b"}, kHour);
    ASSERT_EQ(center.pending().size(), 1u);
    const auto& n = center.pending()[0];
    // U+1F9E9 and U+1F33C need surrogates; U+2600 (a sun) does not and stays.
    EXPECT_EQ(n.title, safe ? "Puzzle \xF0\x9F\xA7\xA9 \xE2\x98\x80" : "Puzzle  \xE2\x98\x80");
    // Only the emoji itself goes. The blanks around it stay, which is why the title is expected
    // with two spaces in a row.
    EXPECT_EQ(n.body, safe ? "Body \xF0\x9F\x8C\xBC!" : "Body !");
    EXPECT_EQ(n.ticker, n.body);
    EXPECT_EQ(n.due_utc, At(16));
  }
}

TEST_F(RemindersTest, RenewingCancelsThePreviousSetAndTheMasterSwitchSchedulesNothing) {
  Marketing& m = MakeAt(At(15), {Entry("daily", {24}, OnNightTime::SetToEvening, 1)});
  engine::LocalNotification stray;
  stray.id = 7;
  stray.due_utc = At(18);
  // The front never planned this reminder, so its absence after the renewal shows that the whole
  // centre is emptied and not just the ids the front hands out.
  center.Schedule(stray, nullptr);
  m.RenewNotification();
  ASSERT_EQ(center.pending().size(), 1u);
  EXPECT_EQ(center.pending()[0].id, 100);
  m.set_disableAllActivity(true);
  // Emptied by hand, so a reminder found afterwards could only come from the renewal under the
  // switch.
  center.CancelAll();
  m.RenewNotification();
  EXPECT_TRUE(center.pending().empty());
}

TEST_F(RemindersTest, AReminderTheCentreRefusesIsLoggedAndTheOthersStillGo) {
  std::vector<std::string> logged;
  auto previous = engine::SetLogSink([&](engine::LogLevel, const std::string& line) { logged.push_back(line); });
  Marketing& m = MakeAt(At(15), {});
  // A NaN delay makes the due time NaN as well, and the centre turns that down. The valid call
  // after it shows that one refusal does not hold up the next reminder.
  m.SendAndroidNotification(100, {"t", "b"}, std::numeric_limits<double>::quiet_NaN());
  m.SendAndroidNotification(201, {"t", "b"}, kHour);
  // Restored before the asserts, because a failing ASSERT leaves the test at once and the sink
  // writes to the local `logged`.
  engine::SetLogSink(std::move(previous));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("reminder 100"), std::string::npos);
  ASSERT_EQ(center.pending().size(), 1u);
  EXPECT_EQ(center.pending()[0].id, 201);
}

TEST(NotificationScheduleFile, TheAuthoredFormIsReadAndMistakesAreNamed) {
  NotificationSchedule s;
  std::string why;
  ASSERT_TRUE(ParseNotificationSchedule(
      R"({"test_time_coef": 0.5, "entries": [{"name": "a", "scheduled_time": [6], "on_night": "Skip",
          "variants": [{"title": "t", "body": "b"}]}, {"name": "b"}]})",
      &s, &why))
      << why;
  EXPECT_FLOAT_EQ(s.testTimeCoef, 0.5f);
  ASSERT_EQ(s.entries.size(), 2u);
  EXPECT_EQ(s.entries[0].onNight, OnNightTime::Skip);
  EXPECT_EQ(s.entries[1].onNight, OnNightTime::SetToEvening);  // the default
  EXPECT_TRUE(s.entries[1].variants.empty());
  // Each text breaks one rule. Only a part of the message is compared, so the wording around it
  // may change, but the quoted key or value has to stay in it. A coefficient of exactly 0 is
  // refused too.
  const struct {
    const char* text;
    const char* says;
  } bad[] = {
      {"[]", "not a JSON object"},
      {R"({"entries": [{"name": "a", "on_night": "Dawn"}]})", "unknown night rule 'Dawn'"},
      {R"({"entries": [{"name": "a", "scheduled_time": [-1]}]})", "a delay is not a number of hours"},
      {R"({"entries": [{"name": "a", "variants": [{"title": "t"}]}]})", "a title and a body key"},
      {R"({"test_time_coef": 0, "entries": []})", "'test_time_coef' is not a positive number"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(ParseNotificationSchedule(c.text, &s, &why));
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace nonogram::testing

// Session tracking on a virtual calendar in a pinned time zone: day streaks
// and their events, the return to the main menu after a long absence, and
// the rate dialog's windows and decision.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/notify/local_notification.h"
#include "engine/notify/notification_center.h"
#include "engine/time/calendar.h"
#include "engine/time/date_format.h"
#include "marketing/marketing_fixture.h"

namespace nonogram::testing {
namespace {

// A day as a stretch of seconds, for shifting the calendar. It is not always one local day: when
// the clocks go forward in Berlin, a day has 23 hours.
constexpr double kDay = 86400;

class SessionsTest : public MarketingFixture {
 protected:
  SessionsTest() {
    // The zone is set before SetLocal, which converts the wall time with the zone the clock holds
    // at that moment.
    clock.set_time_zone(engine::TimeZone::Named("Europe/Berlin"));
    SetLocal("2027-01-04T15:00");
  }
  // Moves the calendar to a local wall time in Berlin.
  void SetLocal(const std::string& wall) {
    // `wall` has to be a valid time such as 2027-01-04T15:00, because the result of the parse is
    // used without a check.
    clock.SetCalendar(clock.time_zone().ToUtc(*engine::ParseLocalDateTime(wall)));
  }
  Marketing& MakeTracking() {
    Marketing& m = Make();
    // The start of a session is stored as text in the format of the culture, so the culture is
    // fixed before the first activation writes or reads it.
    m.SetCulture("en_US");
    SessionServices s;
    // A key missing from `config` gives the default the caller passed in, so an empty map tests
    // the built-in limits.
    s.config_int = [this](const std::string& key, int def) {
      auto it = config.find(key);
      return it == config.end() ? def : it->second;
    };
    // The request is recorded before the answer, so a refused dialog counts as asked for.
    s.show_rate_dialog = [this](int delay_ms) {
      rate_requests.push_back(delay_ms);
      return host_shows_rate;
    };
    s.back_to_start_screen = [this] { ++returns_to_menu; };
    m.SetSessionServices(std::move(s));
    return m;
  }
  // One activation and the focus loss after it; the events it sent.
  std::vector<std::string> Activate(Marketing& m) {
    // The list of sent events grows over the whole test, across fronts as well. Remembering its
    // length first lets the function return only what this activation added.
    const size_t before = SentNames().size();
    m.OnAppActive(true);
    m.OnAppActive(false);
    const auto all = SentNames();
    return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
  }

  std::map<std::string, int> config;
  std::vector<int> rate_requests;
  bool host_shows_rate = true;
  int returns_to_menu = 0;
};

using Events = std::vector<std::string>;

TEST_F(SessionsTest, FiveDaysInARowSendTheSecondDayAndTheFifthDayThenTheStreakStartsOver) {
  Marketing& m = MakeTracking();
  // The fifth day stores 0 and not 5, so the sixth day is day 1 of a new run. The second-day event
  // is sent once per store and the five-day event once per run.
  const struct {
    const char* day;
    Events events;
    int days_in_a_row;
  } days[] = {
      {"2027-01-04T15:00", {"day1session"}, 1},  {"2027-01-05T09:00", {"day2session"}, 2},
      {"2027-01-06T21:00", {}, 3},               {"2027-01-07T08:00", {}, 4},
      {"2027-01-08T12:00", {"5days1sessionEach"}, 0}, {"2027-01-09T12:00", {}, 1},
      // The next run of five: the second day sends nothing any more, the fifth again.
      {"2027-01-10T12:00", {}, 2}, {"2027-01-11T12:00", {}, 3}, {"2027-01-12T12:00", {}, 4},
      {"2027-01-13T12:00", {"5days1sessionEach"}, 0},
  };
  for (const auto& d : days) {
    SCOPED_TRACE(d.day);
    SetLocal(d.day);
    EXPECT_EQ(Activate(m), d.events);
    EXPECT_EQ(StoredInt("daysinarow"), d.days_in_a_row);
  }
  EXPECT_EQ(StoredInt("seconddaysession"), 2);
  EXPECT_EQ(StoredInt("rate_extented_conditions"), 1);
}

TEST_F(SessionsTest, DaysCountByTheLocalDateNotByHours) {
  const struct {
    const char* what;
    const char* first;
    const char* second;
    Events events;
    int days_in_a_row;
  } cases[] = {
      {"23:59 then 00:01 is the next day", "2027-01-04T23:59", "2027-01-05T00:01", {"day2session"}, 2},
      {"twice the same day changes nothing", "2027-01-04T00:01", "2027-01-04T23:59", {}, 1},
      {"a two-day gap starts over quietly", "2027-01-04T12:00", "2027-01-06T12:00", {}, 1},
      {"a clock set back a day starts over", "2027-01-04T12:00", "2027-01-03T12:00", {}, 1},
      // In Berlin the clocks go forward on 28 March: 23 hours later is still the next day.
      {"across the change to summer time", "2027-03-27T23:30", "2027-03-28T23:30", {"day2session"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the wipe, the stored session of the previous case would count as a visit and the
    // first activation would not be a first session.
    prefs.DeleteAll();
    Marketing& m = MakeTracking();
    SetLocal(c.first);
    EXPECT_EQ(Activate(m), Events{"day1session"});
    SetLocal(c.second);
    EXPECT_EQ(Activate(m), c.events);
    EXPECT_EQ(StoredInt("daysinarow"), c.days_in_a_row);
  }
}

TEST_F(SessionsTest, AStartTheCultureCannotReadCountsAsAFirstSessionAndIsStoredAtOnce) {
  // The last text is a date in German form, which the en_US culture set by MakeTracking cannot
  // read, so it has to count as no date at all.
  for (const char* stored : {"", "yesterday", "05.01.27, 09:00:00"}) {
    SCOPED_TRACE(stored);
    prefs.DeleteAll();
    Marketing& m = MakeTracking();
    // Both values differ from what a first session should leave behind, so the checks below show
    // that it writes them.
    m.data().SetInt("daysinarow", 3);
    m.data().SetInt("rate_extented_conditions", 0);
    m.data().SetText("lastsessionstart", stored);
    m.OnAppActive(true);
    EXPECT_EQ(SentNames().back(), "day1session");
    EXPECT_EQ(StoredInt("daysinarow"), 1);
    EXPECT_EQ(StoredInt("rate_extented_conditions"), 1);
    EXPECT_EQ(StoredText("lastsessionstart"), engine::FormatDateTime(clock.LocalNow(), "en_US"));
    // On disk without waiting for the deferred save.
    engine::PreferenceStore reread(prefs.path());
    EXPECT_EQ(reread.GetString(std::string(Marketing::kDataPrefix) + "lastsessionstart"),
              StoredText("lastsessionstart"));
  }
}

TEST_F(SessionsTest, AnAbsenceLongerThanTheLimitReturnsToTheMainMenu) {
  // The limit itself is still allowed: 2999 s stays and 3000 s returns. A clock set back gives a
  // negative absence, which is never over the limit.
  const struct {
    const char* what;
    double away;
    std::optional<int> limit;
    int returns;
  } cases[] = {
      {"3000 s is over the default 2999", 3000, std::nullopt, 1},
      {"2999 s is not", 2999, std::nullopt, 0},
      {"a shorter remote limit", 61, 60, 1},
      {"the clock set back", -5000, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    returns_to_menu = 0;
    prefs.DeleteAll();
    config.clear();
    if (c.limit) config["ss_delay"] = *c.limit;
    Marketing& m = MakeTracking();
    m.OnAppActive(true);
    m.OnAppActive(false);
    clock.ShiftCalendar(c.away);
    m.OnAppActive(true);
    EXPECT_EQ(returns_to_menu, c.returns);
  }
}

TEST_F(SessionsTest, TheFirstActivationAndAnUnreadableFinishSkipTheAbsenceCheck) {
  std::vector<std::string> logged;
  auto previous = engine::SetLogSink([&](engine::LogLevel, const std::string& line) {
    if (line.rfind("Inactive time", 0) == 0) logged.push_back(line);
  });
  engine::SetVerboseLog(true);
  Marketing& m = MakeTracking();
  m.OnAppActive(true);
  EXPECT_TRUE(logged.empty());
  // None of these has the full form, which needs the T, seven decimals and the offset to UTC. The
  // calendar moves a whole day each time, so a finish that was read after all would be far over
  // the limit and log a line.
  for (const char* finish : {"2027-01-04 15:00:00", "2027-01-04T15:00:00.0000000", "tomorrow"}) {
    m.data().SetText("lastsessionfinish", finish);
    clock.ShiftCalendar(kDay);
    // There is no focus loss in between, because that would store a proper finish over the planted
    // one.
    m.OnAppActive(true);
  }
  EXPECT_TRUE(logged.empty()) << logged.front();  // only "Inactive time" lines are kept
  EXPECT_EQ(returns_to_menu, 0);
  m.OnAppActive(false);
  // The first 19 characters are the date and time to the second. What follows is the fraction and
  // Berlin's winter offset.
  EXPECT_EQ(StoredText("lastsessionfinish").substr(19), ".0000000+01:00");
  clock.ShiftCalendar(3000);
  m.OnAppActive(true);
  engine::SetVerboseLog(false);
  engine::SetLogSink(std::move(previous));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "Inactive time: 3000 from 2999");
  EXPECT_EQ(returns_to_menu, 1);
}

TEST_F(SessionsTest, RateWindowsSumThePreviousOnesAndANewWindowOpensAtEveryCheck) {
  Marketing& m = MakeTracking();
  m.OnAppActive(true);  // the first session: extended conditions
  m.SetLevelsFinished(4);
  // The first number is the current window, and any count in it refuses the dialog. The next three
  // may sum to at most 3 and later ones are ignored: "0,2,1,0,5" passes although all of them make
  // 8. The check then puts a fresh 0 in front, whatever its answer.
  const struct {
    const char* stored;
    std::optional<int> new_logic;
    bool good;
    const char* after;
  } cases[] = {
      {"0,2,1,1,5", std::nullopt, false, "0,0,2,1,1,5"},  // previous windows sum to 4 > 3
      {"0,2,1,0,5", std::nullopt, true, "0,0,2,1,0,5"},   // exactly 3
      {"1,0,0", std::nullopt, false, "0,1,0,0"},          // out of lives in the level just won
      {"", std::nullopt, true, "0,"},
      {"x,1,y", std::nullopt, true, "0,x,1,y"},           // what is not a number counts as nothing
      {"0,9,9,9", 0, true, "0,0,9,9,9"},                  // the old logic: advanced all the same
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    config.clear();
    if (c.new_logic) config["rate_new_logic"] = *c.new_logic;
    m.data().SetText("past_oul_counters", c.stored);
    EXPECT_EQ(m.IsGoodTimeForRate(), c.good);
    EXPECT_EQ(StoredText("past_oul_counters"), c.after);
  }
  config.clear();
  m.SetLevelsFinished(0);
  m.data().SetText("past_oul_counters", "0");
  EXPECT_FALSE(m.IsGoodTimeForRate());  // no level finished yet
}

TEST_F(SessionsTest, OutOfLivesCountInTheCurrentWindow) {
  Marketing& m = MakeTracking();
  // Only the first number grows. An empty text or one that is not a number counts as 0 and becomes
  // 1. "0," is what a check leaves behind for an empty list, so that form has to work as well.
  for (const auto& [stored, after] : std::vector<std::pair<std::string, std::string>>{
           {"", "1"}, {"2,0,1", "3,0,1"}, {"x,4", "1,4"}, {"0,", "1,"}}) {
    m.data().SetText("past_oul_counters", stored);
    m.CountOutOfLivesForRate();  // what the out-of-lives report calls
    EXPECT_EQ(StoredText("past_oul_counters"), after) << stored;
  }
}

TEST_F(SessionsTest, TheRateDialogIsAskedForOnceTheConditionsHoldAndThenOnlyTheHostDecides) {
  Marketing& m = MakeTracking();
  m.OnAppActive(true);
  m.SetLevelsFinished(1);
  m.data().SetText("past_oul_counters", "1");  // ran out of lives in this level
  EXPECT_FALSE(m.TryToShowRateDialog());
  EXPECT_TRUE(rate_requests.empty());
  host_shows_rate = false;  // the host refuses: nothing changes
  // Nothing has to be reset for this second try: the refused one already opened a new window and
  // turned "1" into "0,1". Now the current window is 0 and the previous ones sum to 1, so the host
  // is asked.
  EXPECT_FALSE(m.TryToShowRateDialog());
  EXPECT_EQ(rate_requests, std::vector<int>{1000});
  EXPECT_EQ(StoredInt("rate_extented_conditions"), 1);
  host_shows_rate = true;
  EXPECT_TRUE(m.TryToShowRateDialog());
  // Once the dialog was shown the extended conditions are over, which is why the "5,5,5" below
  // neither stops the dialog nor gains a window.
  EXPECT_EQ(StoredInt("rate_extented_conditions"), 0);
  EXPECT_EQ(StoredInt("rate_was_shown"), 1);
  // No more windows: a player out of lives gets the host's own decision.
  m.data().SetText("past_oul_counters", "5,5,5");
  EXPECT_TRUE(m.TryToShowRateDialog());
  EXPECT_EQ(StoredText("past_oul_counters"), "5,5,5");
  EXPECT_EQ(StoredInt("rate_was_shown"), 2);
  m.set_disableAllActivity(true);
  EXPECT_FALSE(m.TryToShowRateDialog());
  // One refused request and two shown ones. Under the master switch the host was not asked at all.
  EXPECT_EQ(rate_requests.size(), 3u);
}

TEST_F(SessionsTest, EveryActivationLaysTheRemindersOutAndRotatesPastTheDeliveredOnes) {
  engine::RecordingNotificationPresenter presenter;
  engine::NotificationCenter center("", presenter, 0);
  Marketing& m = MakeTracking();
  NotificationSchedule schedule;
  NotificationSettings daily;
  daily.Name = "daily";
  daily.scheduledTime = {24, 48};
  daily.variants = {{"a", "a"}, {"b", "b"}, {"c", "c"}};
  schedule.entries = {daily};
  // With no translator the keys themselves become the titles, so "a", "b" and "c" show directly
  // which variant was chosen.
  m.SetReminders(schedule, ReminderServices{&center, nullptr, nullptr,
                                            [this](double utc) { return clock.time_zone().ToLocal(utc).hour; }});
  m.OnAppActive(true);
  ASSERT_EQ(center.pending().size(), 2u);
  EXPECT_EQ(center.pending()[0].title, "a");
  clock.ShiftCalendar(30 * 3600);  // back after 30 hours: the first reminder was delivered
  // The index has to advance before the new set is laid out. Only the 24 h delay has passed after
  // 30 hours, so it goes from 0 to 1 and the two new reminders use "b" and "c"; in the other order
  // the player would see "a" again.
  m.OnAppActive(true);
  EXPECT_EQ(StoredInt("lastnoti|daily"), 1);
  ASSERT_EQ(center.pending().size(), 2u);
  EXPECT_EQ(center.pending()[0].title, "b");
  EXPECT_EQ(center.pending()[1].title, "c");
}

}  // namespace
}  // namespace nonogram::testing

// The reminder schedule: kept in the data folder, shown when due (late ones
// only while still fresh), and a damaged file never stops the game.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/notify/local_notification.h"
#include "engine/notify/notification_center.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage_fixture.h"

namespace engine {
namespace {

constexpr double kNow = 1'800'000'000;  // a fixed calendar time

// `due` is an absolute time in UTC seconds, not a delay, so tests write it as an offset from kNow.
LocalNotification Reminder(int id, double due, std::string title = "Come back") {
  LocalNotification n;
  n.id = id;
  n.due_utc = due;
  n.title = std::move(title);
  n.body = n.ticker = "Your picture is waiting";
  n.small_icon = "bell";
  n.data = std::to_string(id);
  return n;
}

class NotificationCenterTest : public testing_support::TempDirTest {
 protected:
  std::string file() const { return Path("notifications.json"); }
  // Shared by every center a test creates, so what was shown adds up across a simulated restart.
  RecordingNotificationPresenter presenter;
};

TEST_F(NotificationCenterTest, TheScheduleSurvivesARestartSoonestFirstAndAnIdIsReplaced) {
  {
    // The block ends this center's life before the next one reads the file, as a restart would.
    NotificationCenter center(file(), presenter, kNow);
    // The two escaped bytes are a UTF-8 "ü", which must come back from the file unchanged.
    LocalNotification late = Reminder(201, kNow + 7200, "Zweite \xC3\xBC");
    late.sound = false;
    late.small_icon_color[0] = 0.09f;
    ASSERT_TRUE(center.Schedule(late, nullptr));
    ASSERT_TRUE(center.Schedule(Reminder(100, kNow + 60), nullptr));
    ASSERT_TRUE(center.Schedule(Reminder(302, kNow + 9000), nullptr));
    ASSERT_TRUE(center.Schedule(Reminder(302, kNow + 3600, "moved"), nullptr));  // same id: replaced
    EXPECT_TRUE(center.Save());
  }
  NotificationCenter again(file(), presenter, kNow);
  ASSERT_EQ(again.pending().size(), 3u);
  // Sorted by due time, not by id or order of adding: 100 at +60 s, 302 at +3600 s, 201 at +7200
  // s. Had 302 kept its first time of +9000 s, it would come last.
  EXPECT_EQ(again.pending()[0].id, 100);
  EXPECT_EQ(again.pending()[1].title, "moved");
  EXPECT_EQ(again.pending()[2].title, "Zweite \xC3\xBC");
  EXPECT_FALSE(again.pending()[2].sound);
  EXPECT_FLOAT_EQ(again.pending()[2].small_icon_color[0], 0.09f);
  EXPECT_EQ(again.NextDue(), kNow + 60);
  // Loading alone does not count as a change to be saved.
  EXPECT_FALSE(again.dirty());
  again.CancelAll();
  // Cancelling changes only the schedule in memory; this Save is what empties the file for the
  // next center.
  again.Save();
  EXPECT_TRUE(NotificationCenter(file(), presenter, kNow).pending().empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(NotificationCenterTest, DueRemindersAreShownOnceAndStaleOnesDropped) {
  NotificationCenter center(file(), presenter, kNow);
  const double fresh = NotificationCenter::kFreshSeconds;
  // The limit is inclusive: a reminder exactly kFreshSeconds late is still shown, one second more
  // and it is dropped without being shown.
  center.Schedule(Reminder(1, kNow - fresh - 1, "stale"), nullptr);
  center.Schedule(Reminder(2, kNow - fresh, "just fresh"), nullptr);
  center.Schedule(Reminder(3, kNow, "due now"), nullptr);
  center.Schedule(Reminder(4, kNow + 1, "ahead"), nullptr);
  // The result counts reminders shown, not removed: three leave the schedule here, but the stale
  // one is not counted.
  EXPECT_EQ(center.DeliverDue(kNow), 2);
  ASSERT_EQ(presenter.shown.size(), 2u);
  EXPECT_EQ(presenter.shown[0].title, "just fresh");
  EXPECT_EQ(presenter.shown[1].title, "due now");
  ASSERT_EQ(center.pending().size(), 1u);
  EXPECT_EQ(center.DeliverDue(kNow), 0);  // never twice
  EXPECT_EQ(center.DeliverDue(kNow + 1), 1);
  // -1 stands for an empty schedule; otherwise NextDue gives an absolute time.
  EXPECT_EQ(center.NextDue(), -1);
}

// What fell due while the game was closed is shown at the next start when
// still fresh, even though the start's activation cancels the schedule.
TEST_F(NotificationCenterTest, RemindersDueWhileClosedOutliveTheStartsCancelAll) {
  {
    // DeliverDue is not called on this center, so all three reminders, overdue ones included, go
    // into the file.
    NotificationCenter closing(file(), presenter, kNow);
    closing.Schedule(Reminder(1, kNow - NotificationCenter::kFreshSeconds - 60, "stale"), nullptr);
    closing.Schedule(Reminder(2, kNow - 60, "missed"), nullptr);
    closing.Schedule(Reminder(3, kNow + 60, "ahead"), nullptr);
    closing.Save();
  }
  NotificationCenter center(file(), presenter, kNow);
  // Only "ahead" is pending. Loading has dropped "stale" and holds "missed" apart from the pending
  // list, which is why the CancelAll below cannot remove it.
  ASSERT_EQ(center.pending().size(), 1u);
  center.CancelAll();
  EXPECT_EQ(center.DeliverDue(kNow), 1);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0].title, "missed");
  // "ahead" was due at +60 s, so showing nothing at +120 s proves that it was cancelled.
  EXPECT_EQ(center.DeliverDue(kNow + 120), 0);
  EXPECT_TRUE(presenter.withdrawn.empty());
  // A later return takes what was shown off the screen, once.
  center.CancelAll();
  center.CancelAll();
  // One entry after two calls: the second CancelAll has nothing left to withdraw. The 1 is not the
  // reminder's id, which was 2.
  EXPECT_EQ(presenter.withdrawn, std::vector<uint32_t>{1});
}

TEST_F(NotificationCenterTest, WithoutAServiceOneLineIsLoggedAndTheRemindersAreUsedUp) {
  NotificationCenter center(file(), presenter, kNow);
  presenter.fail_with = "no desktop notification service (no session bus)";
  for (int id : {1, 2, 3}) center.Schedule(Reminder(id, kNow - id), nullptr);
  // Failed reminders are left out of the result and counted by failed() instead. They also leave
  // the schedule, so they are not tried again every frame.
  EXPECT_EQ(center.DeliverDue(kNow), 0);
  EXPECT_EQ(center.failed(), 3);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no session bus"), std::string::npos);
  EXPECT_TRUE(center.pending().empty());
}

TEST_F(NotificationCenterTest, ATimeThatIsNoNumberOrAFullScheduleIsRefused) {
  NotificationCenter center("", presenter, kNow);  // in memory
  std::string error;
  // NaN compares false with every number, so it could neither be sorted by time nor ever fall due.
  EXPECT_FALSE(center.Schedule(Reminder(1, std::numeric_limits<double>::quiet_NaN()), &error));
  EXPECT_NE(error.find("no valid time"), std::string::npos);
  // Fills the schedule with ids from 0 up, so -1 below would be one entry too many, while 7 is
  // already there and only replaces its own.
  for (size_t i = 0; i < NotificationCenter::kMaxPending; ++i)
    ASSERT_TRUE(center.Schedule(Reminder(static_cast<int>(i), kNow + i), nullptr));
  EXPECT_FALSE(center.Schedule(Reminder(-1, kNow), &error));
  EXPECT_TRUE(center.Schedule(Reminder(7, kNow + 5), nullptr));  // replacing still works when full
  EXPECT_TRUE(center.Save());
}

TEST_F(NotificationCenterTest, ADamagedFileIsSetAsideAndTheScheduleStartsEmpty) {
  // A valid file's text; the first case cuts it in half, which leaves its JSON unclosed.
  const std::string good = NotificationCenter::Encode({Reminder(100, kNow + 10)});
  const struct {
    // Serves twice: as the label of the case and as the text the logged error must contain.
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", good.substr(0, good.size() / 2)},
      {"not a reminder schedule", R"({"format": "other", "version": 1, "pending": []})"},
      {"an unknown version", R"({"format": "nonogram-notifications", "version": 9, "pending": []})"},
      {"'due' is not a time", R"({"format": "nonogram-notifications", "version": 1, "pending": [{"id": 1, "due": "soon"}]})"},
      {"'id' is not an integer", R"({"format": "nonogram-notifications", "version": 1, "pending": [{"id": 1.5}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty folder and error list, since the counts below expect exactly one
    // file and one error.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    errors.clear();
    WriteFile(file(), c.text);
    // The constructor does all the work: it reads the file, logs the error and moves the file
    // aside.
    NotificationCenter center(file(), presenter, kNow);
    EXPECT_TRUE(center.pending().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.what), std::string::npos) << errors[0];
    const auto files = Files();
    ASSERT_EQ(files.size(), 1u);
    // The suffix is kNow in UTC: 1,800,000,000 seconds after the start of 1970 is 15 January 2027,
    // 08:00:00.
    EXPECT_EQ(files[0], "notifications.json.damaged-20270115T080000Z");
    EXPECT_EQ(ReadFile(Path(files[0])), c.text);  // kept as it was, for a look
    // The original name is free again, so a new schedule can be saved and read back beside the
    // damaged copy.
    center.Schedule(Reminder(5, kNow + 5), nullptr);
    EXPECT_TRUE(center.Save());
    EXPECT_EQ(NotificationCenter(file(), presenter, kNow).pending().size(), 1u);
  }
}

// The pump in a scene: a reminder shows in the first frame after its time,
// also when the calendar jumps (a script's day jump) rather than ticks.
TEST_F(NotificationCenterTest, ThePumpDeliversInTheFrameAfterTheTimeAndSavesTheChange) {
  Clock clock;
  clock.set_utc_at_start(kNow);
  Scene scene(clock);
  NotificationCenter center(file(), presenter, kNow);
  // Scheduled before the pump exists and not saved, so the center is dirty when the first frame
  // runs.
  center.Schedule(Reminder(100, kNow + 2), nullptr);
  center.Schedule(Reminder(201, kNow + 86400), nullptr);
  scene.CreateObject("Reminders")->AddComponent<NotificationPump>(center);
  // One turn of a main loop: time moves first, so that updates and the scheduler in the same frame
  // already see the new time.
  auto frame = [&](double dt) {
    clock.Advance(dt);
    scene.RunStarts();
    scene.RunUpdates();
    scene.scheduler().Update();
    scene.RunEndOfFrame();
  };
  frame(0);
  EXPECT_FALSE(center.dirty());  // the pump wrote the changes in its first frame
  EXPECT_NEAR(scene.scheduler().SecondsUntilNext(), 2, 1e-6);  // a sleeping loop wakes for it
  frame(1.9);
  EXPECT_TRUE(presenter.shown.empty());
  // 1.9 + 0.2 = 2.1 seconds, just past the reminder's time of 2.
  frame(0.2);
  ASSERT_EQ(presenter.shown.size(), 1u);
  // A second center reads the file, where only 201 is left: the pump saved after delivering,
  // without a call to Save here.
  EXPECT_EQ(NotificationCenter(file(), presenter, kNow).pending().size(), 1u);
  // The calendar jumps a day while no frame time passes. A wait counted in elapsed seconds would
  // still have most of a day to run, so the pump has to compare against the calendar.
  clock.set_utc_at_start(kNow + 86400);
  frame(0);
  ASSERT_EQ(presenter.shown.size(), 2u);
  EXPECT_EQ(presenter.shown[1].id, 201);
}

}  // namespace
}  // namespace engine

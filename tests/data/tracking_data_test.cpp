// The prefixed, cached store with its deferred save, on a virtual clock.
#include "data/tracking_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/storage/preference_store.h"
#include "engine/storage/storage_fixture.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"

namespace nonogram {
namespace {

// Each test builds its own TrackingData over a real preference file in a temporary folder. Time
// moves only when the test advances the clock, and a deferred save runs only when the scheduler is
// updated afterwards.
class TrackingDataTest : public engine::testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    store = std::make_unique<engine::PreferenceStore>(Path("prefs.json"));
  }
  void TearDown() override {
    // The switch is static, so it is reset here even when a test has failed; left on, it would
    // make the writes of later tests do nothing.
    MasterSwitch::SetActivityDisabled(false);
    TempDirTest::TearDown();
  }
  // Advances real time to `t` in frames of 1/30 s.
  void RunUntil(double t) {
    // `t` is an absolute clock reading, not a duration, so successive calls need rising values.
    // The last step is cut short to land on `t`, and the 1e-9 tolerance keeps rounding from adding
    // one more tiny frame.
    while (clock.real_time() + 1e-9 < t) {
      clock.Advance(std::min(1.0 / 30, t - clock.real_time()));
      scheduler.Update();
    }
  }

  engine::Clock clock;
  // Declared after the clock it refers to. A TrackingData is local to its test, so it dies before
  // the scheduler and the store, which its destructor may still use for a pending save.
  engine::Scheduler scheduler{clock};
  std::unique_ptr<engine::PreferenceStore> store;  // made in SetUp, once the folder exists
  engine::PreferenceStore& prefs() { return *store; }
};

TEST_F(TrackingDataTest, FirstReadLoadsTheStoredValueOrDefaultAndLaterReadsUseTheCache) {
  prefs().SetInt("__td_param_stored", 41);
  TrackingData td(prefs(), scheduler);
  EXPECT_EQ(td.GetInt("stored"), 41);
  EXPECT_EQ(td.GetInt("never"), 0);
  EXPECT_EQ(td.GetText("never_text"), "");
  // Changes behind the cache's back are not seen: reads never go back to the store.
  prefs().SetInt("__td_param_stored", 1);
  // A missing key is cached as well: its default was read above, so the 2 stored now stays unseen.
  prefs().SetInt("__td_param_never", 2);
  prefs().SetString("__td_param_never_text", "x");
  EXPECT_EQ(td.GetInt("stored"), 41);
  EXPECT_EQ(td.GetInt("never"), 0);
  EXPECT_EQ(td.GetText("never_text"), "");
  EXPECT_FALSE(TrackingData::IsPendingUpdate());  // reads schedule nothing
}

TEST_F(TrackingDataTest, WritesWithinASecondCauseOneSaveOneRealSecondAfterTheFirst) {
  TrackingData td(prefs(), scheduler);
  clock.set_time_scale(0);  // a paused game: only real time runs
  td.SetInt("levelstarted", 1);
  RunUntil(0.2);
  td.SetText("fromscreen", "Main Menu");
  td.SetInt("levelstarted", 2);
  // The later writes join the save planned at time 0. It is due at 1.0, not one second after the
  // latest write, hence the checks at 0.95 and 1.05.
  EXPECT_EQ(scheduler.pending(), 1u);
  RunUntil(0.95);
  EXPECT_EQ(prefs().saves(), 0);
  EXPECT_FALSE(std::filesystem::exists(prefs().path()));
  RunUntil(1.05);
  EXPECT_EQ(prefs().saves(), 1);
  EXPECT_FALSE(TrackingData::IsPendingUpdate());
  // A second store reads the file afresh, so these checks show what reached the disk and not what
  // the first store holds in memory.
  engine::PreferenceStore on_disk(prefs().path());
  EXPECT_EQ(on_disk.GetInt("__td_param_levelstarted"), 2);
  EXPECT_EQ(on_disk.GetString("__td_param_fromscreen"), "Main Menu");
  RunUntil(3);
  EXPECT_EQ(prefs().saves(), 1);

  // A write after the save schedules the next one.
  td.SetInt("levelstarted", 3);
  // The write came at 3.0, so its save is due at 4.0.
  RunUntil(4.1);
  EXPECT_EQ(prefs().saves(), 2);
}

TEST_F(TrackingDataTest, MasterSwitchLeavesStoredAndCachedValuesUnchanged) {
  TrackingData td(prefs(), scheduler);
  td.SetInt("counter", 3);
  td.SetText("stamp", "a");
  // Lets the save of the first two writes finish; otherwise the pending check at the end would see
  // that one.
  RunUntil(1.1);
  MasterSwitch::SetActivityDisabled(true);
  td.SetInt("counter", 9);
  td.SetText("stamp", "b");
  td.SetInt("fresh", 5);
  EXPECT_EQ(td.GetInt("counter"), 3);
  EXPECT_EQ(td.GetText("stamp"), "a");
  EXPECT_EQ(td.GetInt("fresh"), 0);
  // The store is asked directly, because the cached values alone would not reveal a write that had
  // slipped past the switch.
  EXPECT_EQ(prefs().GetInt("__td_param_counter"), 3);
  EXPECT_EQ(prefs().GetString("__td_param_stamp"), "a");
  EXPECT_FALSE(prefs().HasKey("__td_param_fresh"));
  EXPECT_FALSE(TrackingData::IsPendingUpdate());
}

TEST_F(TrackingDataTest, InstancesWithDifferentPrefixesShareOneStoreAndOneSaveButNoKeys) {
  TrackingData analytics(prefs(), scheduler);
  TrackingData game(prefs(), scheduler, "__gamedata_");
  analytics.SetInt("currentlvl", 4);
  game.SetInt("currentlvl", 7);
  game.SetText("TutorialProgress", "1x0");
  EXPECT_EQ(analytics.GetInt("currentlvl"), 4);
  EXPECT_EQ(game.GetInt("currentlvl"), 7);
  EXPECT_EQ(analytics.GetText("TutorialProgress"), "");
  EXPECT_EQ(prefs().GetInt("__td_param_currentlvl"), 4);
  EXPECT_EQ(prefs().GetInt("__gamedata_currentlvl"), 7);
  EXPECT_EQ(scheduler.pending(), 1u);  // the pending flag is shared
  RunUntil(1.05);
  EXPECT_EQ(prefs().saves(), 1);
  // The save was planned by the first write, made through `analytics`, yet it also carries what
  // `game` wrote, since both put their values into the same store.
  EXPECT_EQ(engine::PreferenceStore(prefs().path()).GetString("__gamedata_TutorialProgress"), "1x0");
}

TEST_F(TrackingDataTest, DestroyingTheOwnerOfAPendingSaveSavesAtOnceAndFreesTheFlag) {
  {
    TrackingData td(prefs(), scheduler);
    td.SetInt("levelfinished", 1);
  }
  EXPECT_EQ(prefs().saves(), 1);
  EXPECT_EQ(scheduler.pending(), 0u);
  TrackingData next(prefs(), scheduler);
  next.SetInt("levelfinished", 2);
  // Had the shared flag stayed set after the first instance went, this write would have planned no
  // save and the count would be 0.
  EXPECT_EQ(scheduler.pending(), 1u);
}

}  // namespace
}  // namespace nonogram

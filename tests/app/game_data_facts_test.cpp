// The analytics front over the real game data: the level start counts an
// attempt in the game data's attempt store, and events read the attempt
// without counting one, along with the game data's settings.
#include <gtest/gtest.h>

#include "app/game_data_facts.h"
#include "data/game_data.h"
#include "marketing/level_params.h"
#include "marketing/marketing_fixture.h"

namespace nonogram {
namespace {

// Adds to the marketing fixture a store for attempts apart from prefs. The base is built first, so
// temp already exists when its path is read here.
class GameDataFactsTest : public testing::MarketingFixture {
 protected:
  engine::PreferenceStore attempts{(temp.path() / "attempts.json").string()};
};

TEST_F(GameDataFactsTest, LevelStartCountsOneAttemptAndEventsReadItWithoutCounting) {
  GameData data(prefs, attempts, scheduler, GameContent());
  GameDataFacts facts(data);
  EventTable table = DefaultEventTable();
  // The filler dereferences the subject's session, so this event must be fired with
  // EventSubject::Session. It is added before the table is moved into the front.
  table.emplace("level", EventConfig(LumoraAnalyticsSystems::EventOptionFirebase,
                                     [](Marketing& m, EventParams& p, const EventSubject& s) {
                                       SetupLevelData(m, p, *s.session());
                                     }));
  Marketing front(MarketingServices{prefs, scheduler, clock, analytics, facts}, std::move(table));

  data.SetDifficulty(3);
  data.SetCursorOn(false);
  data.SetHeartlessMode(true);
  data.SetSoundEnabled(false);
  // This call alone counts an attempt. Both level events fired after it report attempt 1, and the
  // store still holds 1 at the end.
  front.SetupDataOnLevelStart(session);
  front.FireAutoEvent("level", EventSubject::Session(session));
  front.FireAutoEvent("level", EventSubject::Session(session));
  front.FireAutoEvent("opt_setting_changed");
  front.FireAutoEvent("g_quit_game");

  EXPECT_EQ(data.AttemptForLevel("cat"), 1);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 4u);
  // The whole JSON text is compared, so the order of the parameters matters too; difficulty 3
  // reads as "hard".
  EXPECT_EQ(sent[0].json, R"({"level_count":"0","difficulty":"hard","attempt":"1","level_id":"cat","cursor_mode":"false"})");
  EXPECT_EQ(sent[1].json, sent[0].json);
  EXPECT_EQ(sent[2].params()["value"], "off");
  // Fired as g_quit_game, but with heartless mode on it goes out under the classic name.
  EXPECT_EQ(sent[3].name, "g_classic_quit_game");
}

TEST_F(GameDataFactsTest, TheMasterSwitchAlsoFreezesTheGameDatasOwnStore) {
  GameData data(prefs, attempts, scheduler, GameContent());
  GameDataFacts facts(data);
  Marketing front(MarketingServices{prefs, scheduler, clock, analytics, facts});
  data.SetSoundEnabled(false);
  front.set_disableAllActivity(true);
  // Neither write after the switch may land: sound keeps the false set before it, and heartless
  // mode stays off.
  data.SetSoundEnabled(true);
  data.SetHeartlessMode(true);
  EXPECT_FALSE(data.IsSoundEnabled());
  EXPECT_FALSE(data.IsHeartlessMode());
}

}  // namespace
}  // namespace nonogram

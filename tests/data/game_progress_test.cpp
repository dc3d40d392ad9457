// Progress through the level sets: wrap-around, finished sets that grow in a
// later version, restarts, the basics, and which picture is handed out.
#include <gtest/gtest.h>

#include "data/game_data_fixture.h"

namespace nonogram {
namespace {

using GameProgressTest = testing_support::GameDataTest;
using Fired = GameProgressTest::Fired;

TEST_F(GameProgressTest, FinishingASetWrapsToItsStartAndRemembersItsLength) {
  Make(20);
  data->SetProgress(19);
  EXPECT_EQ(data->GetNextPicture().Name(), "20.pic20");
  EXPECT_TRUE(events.empty());

  data->SetProgress(data->Progress() + 1);  // the last picture is finished
  EXPECT_EQ(Stored("currentlvl"), 0);
  EXPECT_EQ(Stored("contentfinished_forlvl_10x10"), 20);
  EXPECT_EQ(events, (std::vector<Fired>{{"g_reached_end_content", 20}}));

  // Still 20 pictures: play starts over, nothing else changes.
  Restart(20);
  EXPECT_EQ(data->GetNextPicture().Name(), "1.pic1");
  EXPECT_EQ(Stored("contentfinished_forlvl_10x10"), 20);
  EXPECT_TRUE(events.size() == 1);

  // A later version ships 25: the next new picture is the first added one.
  Restart(25);
  EXPECT_EQ(data->GetNextPicture().Name(), "21.pic21");
  EXPECT_EQ(data->pictureLast(), 20);
  EXPECT_EQ(Stored("currentlvl"), 20);
  EXPECT_EQ(Stored("contentfinished_forlvl_10x10"), 0);
  EXPECT_EQ(events.back(), (Fired{"g_content_updated", std::nullopt}));
  events.clear();
  EXPECT_EQ(data->GetNextPicture().Name(), "21.pic21");
  EXPECT_TRUE(events.empty());
}

TEST_F(GameProgressTest, StoredProgressIsClampedAndWrapped) {
  Make(20);
  const struct {
    int set_to, stored;
    bool finishes;
  } cases[] = {{-5, 0, false}, {7, 7, false}, {19, 19, false}, {20, 0, true}, {45, 5, false}, {40, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set_to);
    events.clear();
    data->SetProgress(c.set_to);
    EXPECT_EQ(data->Progress(), c.stored);
    EXPECT_EQ(events.size(), c.finishes ? 1u : 0u);
  }
  data->SetProgressToLast();
  EXPECT_EQ(data->Progress(), 19);
}

TEST_F(GameProgressTest, AfterARestartTheNextPictureSkipsTheContentCheckOnce) {
  Make(20);
  data->SetProgress(20);  // finished at 20 pictures
  data->SetProgress(3);
  data->SetStartedGame("????");
  Restart(25);
  data->PrepareForRestart();
  EXPECT_EQ(Stored("isrestart"), 1);
  EXPECT_FALSE(data->HasStartedGame());

  EXPECT_EQ(data->GetNextPicture().Name(), "4.pic4");
  EXPECT_EQ(Stored("isrestart"), 0);
  EXPECT_EQ(Stored("contentfinished_forlvl_10x10"), 20);
  // The next request is no restart and jumps to the added pictures.
  EXPECT_EQ(data->GetNextPicture().Name(), "21.pic21");
}

TEST_F(GameProgressTest, FinishingTheLastBasicPictureEndsTheBasicsForGood) {
  Make(20, 5, 4);
  data->SetDifficulty(4);
  EXPECT_TRUE(data->IsBasic());
  data->SetProgress(3);
  EXPECT_EQ(data->GetNextPicture().Name(), "4.small4");
  data->SetProgress(data->Progress() + 1);
  EXPECT_FALSE(data->HasBasics());
  EXPECT_EQ(Stored("currentlvlbasic"), 4);
  EXPECT_EQ(data->TutorialProgress(), (engine::Vec2i{2, 0}));
  EXPECT_EQ(Stored("contentfinished_forlvl_5x5"), 4);
  EXPECT_EQ(events, (std::vector<Fired>{{"g_reached_end_content", 4}}));

  // Added basics are never resumed.
  Restart(20, 5, 6);
  data->SetDifficulty(4);
  data->CheckContentUpdates();
  EXPECT_EQ(Stored("currentlvlbasic"), 4);
  EXPECT_EQ(Stored("contentfinished_forlvl_5x5"), 4);
}

TEST_F(GameProgressTest, EachDifficultyPlaysItsSetAndProgress) {
  Make(20, 5, 4);
  const struct {
    int difficulty;
    const char* key;
    const char* first;
  } cases[] = {{0, "currentlvl", "2.pic2"},      {1, "currentlvl", "2.pic2"},       {2, "currentlvl", "2.pic2"},
               {3, "currentlvlextr", "2.big2"}, {4, "currentlvlbasic", "2.small2"}, {9, "currentlvl", "2.pic2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    data->SetDifficulty(c.difficulty);
    prefs->SetInt(std::string("__gamedata_") + c.key, 1);
    Restart(20, 5, 4);
    data->SetDifficulty(c.difficulty);
    EXPECT_EQ(data->GetProgressForLevel(c.difficulty), 1);
    EXPECT_EQ(data->GetNextPicture().Name(), c.first);
    EXPECT_EQ(data->pictureLast(), 1);
  }
  data->SetDifficulty(3);
  EXPECT_TRUE(data->IsExtra());
  EXPECT_EQ(data->CurrentSet().Count(), 5);
}

TEST_F(GameProgressTest, PicturesByNumberAndSetsThatShrank) {
  Make(20);
  EXPECT_FALSE(data->GetPictureByNum(-1));
  EXPECT_FALSE(data->GetPictureByNum(20));
  EXPECT_EQ(data->pictureLast(), -1);
  const auto picture = data->GetPictureByNum(7);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Id(), "pic8");
  EXPECT_EQ(picture->size(), (engine::Vec2i{2, 2}));
  EXPECT_TRUE(picture->GetCell(0, 0));
  EXPECT_EQ(data->pictureLast(), 7);

  // A stored progress past the end of a smaller set wraps and counts as finishing it.
  prefs->SetInt("__gamedata_currentlvl", 30);
  Restart(20);
  EXPECT_EQ(data->GetNextPicture().Name(), "1.pic1");
  EXPECT_EQ(Stored("contentfinished_forlvl_10x10"), 20);
}

TEST_F(GameProgressTest, APictureThatCannotBePlayedIsPassedOver) {
  LevelSet set = Pictures(4, "pic");
  std::vector<PictureSource> sources;
  for (int i = 0; i < 4; ++i) sources.push_back(*set.Source(i));
  sources[1].alpha = nullptr;  // as if its mask failed to decode
  sources[3].alpha = nullptr;
  GameContent content;
  content.set10 = LevelSet::FromSources(sources);
  MakeWith(std::move(content));

  data->SetProgress(1);
  EXPECT_EQ(data->GetNextPicture().Name(), "3.pic3");
  EXPECT_EQ(Stored("currentlvl"), 2);
  EXPECT_FALSE(data->GetPictureByNum(1));

  // Passing over the last one wraps like finishing the set.
  data->SetProgress(3);
  EXPECT_EQ(data->GetNextPicture().Name(), "1.pic1");
  EXPECT_EQ(events, (std::vector<Fired>{{"g_reached_end_content", 4}}));
}

TEST_F(GameProgressTest, AnEmptySetGivesAnEmptyPicture) {
  Make(0);
  const PictureData picture = data->GetNextPicture();
  EXPECT_EQ(picture.size(), (engine::Vec2i{0, 0}));
  EXPECT_EQ(data->pictureLast(), -1);
  EXPECT_EQ(errors.size(), 1u);
  data->SetProgress(3);  // nothing to wrap around
  EXPECT_EQ(data->Progress(), 3);
}

}  // namespace
}  // namespace nonogram

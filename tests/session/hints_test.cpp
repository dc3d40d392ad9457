// Hints on the real board through the pointer and the hint button: a hint
// reveals an empty cell and spends the session balance before the stored
// one, costs nothing on a marked cell, and with no hint left opens the
// out-of-lives screen's hint variant; the day's free hints start afresh on
// every later calendar day (the virtual clock sets the date).
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <ctime>

#include "engine/ui/label.h"
#include "session_fixture.h"
#include "ui/menu_no_lives.h"

namespace nonogram::testing {
namespace {

const std::vector<std::string> kPicture = {"##...", ".....", ".....", ".....", "....."};

class HintsTest : public SessionTest {
 protected:
  void Open(std::function<void()> beforeOpen = {}) {
    Options options;
    options.boardScreens = true;
    options.beforeOpen = std::move(beforeOpen);
    Make(OnePicture(kPicture), options);
  }
  // Opens the board with `stored` hints kept in the game data (past the first start's three).
  void OpenWithStoredHints(int stored) {
    Open([this, stored] {
      game_data->Hints();
      game_data->SetHints(stored);
    });
  }
  void HintButton() { Tap(OnTop("ButtonHint")); }
  std::string HintCounter() const { return game->parts().hint.counter->text(); }
};

TEST_F(HintsTest, SessionHintsGoFirstAndAMarkedCellCostsNothing) {
  OpenWithStoredHints(2);
  game->SetHintBalance(1);
  EXPECT_EQ(HintCounter(), "3");
  HintButton();
  ASSERT_TRUE(game->IsHintMode());
  EXPECT_EQ(Sent("g_gamescreen_hint_use"), 1) << "a session hint was there";

  Gesture({{0, 0}});  // filled: the hint places its dot
  EXPECT_EQ(grid->GetCell(0, 0)->State(), CellState::Marked);
  EXPECT_EQ(game->HintBalance(), 0);
  EXPECT_EQ(game_data->Hints(), 2);
  Gesture({{3, 3}});  // empty: the hint places its cross
  EXPECT_EQ(grid->GetCell(3, 3)->State(), CellState::Crossed);
  EXPECT_EQ(game_data->Hints(), 1);
  EXPECT_EQ(HintCounter(), "1");
  EXPECT_TRUE(game->IsHintMode()) << "hint mode survives its uses";

  Gesture({{0, 0}});
  Gesture({{3, 3}});
  EXPECT_EQ(game_data->Hints(), 1) << "a marked cell takes no hint";
  EXPECT_EQ(marketing->data().GetInt("hintusedtotal"), 2);
  EXPECT_EQ(std::count(audio.played.begin(), audio.played.end(), "SetHint"), 2);
  EXPECT_EQ(game->Lives(), GameController::kMaxLives);
}

TEST_F(HintsTest, WithNoHintLeftATouchInHintModeOpensNoHints) {
  OpenWithStoredHints(1);
  HintButton();
  Gesture({{1, 0}});
  ASSERT_EQ(game_data->Hints(), 0);
  ASSERT_TRUE(game->IsHintMode());

  Gesture({{4, 4}});
  EXPECT_EQ(grid->GetCell(4, 4)->State(), CellState::Unchecked);
  EXPECT_EQ(Top(), kNoHintsScreenName);
  Run(1);
  // Giving up there only leaves hint mode.
  Tap(OnTop("ButtonCancel"));
  Run(1);
  EXPECT_EQ(Top(), MenuController::kGame);
  EXPECT_FALSE(game->IsHintMode());
  EXPECT_EQ(grid->GetCell(1, 0)->State(), CellState::Marked);
}

// UTC seconds of noon on a calendar day: the same local date in any time zone within 11 hours of UTC.
double Noon(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  return static_cast<double>(timegm(&t));
}

struct FreeHintCase {
  const char* name;
  std::string storedDate;
  int takenThatDay;
  double today;
  std::string counter;
  std::string dateAfter;
};
void PrintTo(const FreeHintCase& c, std::ostream* os) { *os << c.name; }

class FreeHintTest : public HintsTest, public ::testing::WithParamInterface<FreeHintCase> {};

TEST_P(FreeHintTest, TheDaysCountStartsAfreshOnALaterDay) {
  const FreeHintCase& c = GetParam();
  Open([this, &c] {
    runtime->clock().set_utc_at_start(c.today);
    game_data->SetPreGetFreeHintTime(c.storedDate);
    game_data->SetDailyFreeHint(c.takenThatDay);
  });
  ASSERT_NE(game->parts().hint.freeCounter, nullptr);
  EXPECT_EQ(game->parts().hint.freeCounter->text(), c.counter);
  EXPECT_EQ(game_data->PreGetFreeHintTime(), c.dateAfter);
}

const FreeHintCase kFreeHints[] = {
    {"FirstDay", "", 0, Noon(2024, 4, 1), "10/10", "1970:01:01"},
    {"SameDay", "2024:04:01", 4, Noon(2024, 4, 1), "6/10", "2024:04:01"},
    {"DayBefore", "2024:04:01", 4, Noon(2024, 4, 2), "10/10", "2024:04:01"},
    {"AcrossAMonth", "2024:03:31", 10, Noon(2024, 4, 1), "10/10", "2024:03:31"},
    {"AcrossAYear", "2023:12:31", 10, Noon(2024, 1, 1), "10/10", "2023:12:31"},
    {"LaterMonthOfAnEarlierYear", "2023:12:01", 3, Noon(2024, 1, 15), "10/10", "2023:12:01"},
    {"StoredDayStillAhead", "2024:04:02", 4, Noon(2024, 4, 1), "6/10", "2024:04:02"},
};

INSTANTIATE_TEST_SUITE_P(Days, FreeHintTest, ::testing::ValuesIn(kFreeHints),
                         [](const ::testing::TestParamInfo<FreeHintCase>& param) { return param.param.name; });

}  // namespace
}  // namespace nonogram::testing

namespace nonogram::testing {
namespace {

TEST_F(HintsTest, ASecondTapOnTheHintButtonLeavesHintModeAlsoWithNoHintLeft) {
  OpenWithStoredHints(1);
  HintButton();
  ASSERT_TRUE(game->IsHintMode());
  Gesture({{0, 0}});  // the last hint
  ASSERT_EQ(game_data->Hints(), 0);
  ASSERT_TRUE(game->IsHintMode());
  HintButton();
  EXPECT_FALSE(game->IsHintMode());
  EXPECT_EQ(Top(), MenuController::kGame) << "no video is asked for";
}

}  // namespace
}  // namespace nonogram::testing

// The saved game on the real board: records of every shape restored on
// opening (fields that are not numbers take their defaults, a record that
// cannot be restored starts a new level and says so in the log), the
// elapsed time going on from the record, a finished puzzle leaving nothing
// to continue, and the sizes keeping records of their own.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>

#include "engine/ui/label.h"
#include "session_fixture.h"

namespace nonogram::testing {
namespace {

const std::vector<std::string> kFirst = {"##...", ".....", ".....", ".....", "....."};
const std::vector<std::string> kSecond = {"#...#", ".....", ".....", ".....", "....."};
const std::string kMap = "O???x" + std::string(20, '?');
const std::string kEmpty(25, '?');
constexpr char kFailure[] = "Fail on restoring saved game";

class SavedGameTest : public SessionTest {
 protected:
  // Opens the board with `record` as the 5x5 saved game.
  void OpenWith(const std::string& record, bool classicSetting = false) {
    Options options;
    options.classic = classicSetting;
    options.beforeOpen = [this, record] { game_data->SetStartedGame(record, kDifficultyBasic); };
    Make(Pictures({kFirst, kSecond}), options);
  }
  // Leaves the board and opens it again on the current difficulty.
  void Reopen() {
    controller->CloseCurrentScreen(/*silent=*/true);
    Run(0.5);
    controller->OpenMenu(MenuController::kGame);
    Run(1);
    game = controller->GetActiveScreen(MenuController::kGame)->object().GetComponent<GameController>();
    ASSERT_NE(game, nullptr);
    grid = game->grid();
  }
  // The app goes to the background and comes back.
  void PauseAndResume() {
    runtime->Pause(true);
    Frame();
    runtime->Pause(false);
    Frame();
  }
  bool Logged(const std::string& line) const { return std::find(errors.begin(), errors.end(), line) != errors.end(); }
  static std::string Field(const std::string& record, size_t i) {
    size_t start = 0;
    for (size_t f = 0; f < i && start != std::string::npos; ++f) start = record.find(',', start) + 1;
    return record.substr(start, record.find(',', start) - start);
  }
};

struct RecordCase {
  const char* name;
  std::string record;
  bool classicSetting;
  // What the board holds after opening.
  int level;
  int lives;
  int hints;
  bool classic;
  std::string states;
  bool restored;
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class RecordTest : public SavedGameTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, OpensTheBoardTheRecordDescribes) {
  const RecordCase& c = GetParam();
  OpenWith(c.record, c.classicSetting);
  EXPECT_EQ(game->CurrentLevelNum(), c.level);
  EXPECT_EQ(game->LevelId(), c.level == 0 ? "made1" : "made2");
  EXPECT_EQ(game->Lives(), c.lives);
  EXPECT_EQ(game->HintBalance(), c.hints);
  EXPECT_EQ(game->IsHeartlessMode(), c.classic);
  EXPECT_EQ(grid->HeartlessMode(), c.classic);
  EXPECT_EQ(States(), c.states);
  // The restored dot is counted against the picture's two filled cells.
  if (c.classic) {
    EXPECT_EQ(game->parts().classic.dotsCounter->text(), "1/2");
  }
  EXPECT_EQ(Logged(kFailure), !c.restored);
  // The opening itself took a second of play.
  const double elapsed = game->LevelDurationTime();
  if (c.restored) {
    EXPECT_GE(elapsed, 40);
    EXPECT_LT(elapsed, 42);
  } else {
    EXPECT_LT(elapsed, 2);
  }
}

const RecordCase kRecords[] = {
    {"AllSixFields", "1,2,40,1," + kMap + ",0", false, 1, 2, 1, false, kMap, true},
    {"ClassicRecord", "1,2,40,1," + kMap + ",1", false, 1, 2, 1, true, kMap, true},
    {"FiveFieldsPlayWithLives", "1,2,40,1," + kMap, true, 1, 2, 1, false, kMap, true},
    {"LivesRecordFollowsTheClassicSetting", "1,2,40,1," + kMap + ",0", true, 1, 2, 1, true, kMap, true},
    {"LivesNotANumberGiveThree", "1,two,40,1," + kMap + ",0", false, 1, 3, 1, false, kMap, true},
    {"HintsNotANumberGiveThree", "1,2,40,many," + kMap + ",0", false, 1, 2, 3, false, kMap, true},
    {"LevelNotANumberIsTheFirst", "x,2,40,1," + kMap + ",0", false, 0, 2, 1, false, kMap, true},
    {"IndexPastTheSetStartsANewLevel", "2,2,40,1," + kMap + ",0", false, 0, 3, 0, false, kEmpty, false},
    {"FourFieldsStartANewLevel", "1,2,40,1", false, 0, 3, 0, false, kEmpty, false},
};

INSTANTIATE_TEST_SUITE_P(Records, RecordTest, ::testing::ValuesIn(kRecords),
                         [](const ::testing::TestParamInfo<RecordCase>& param) { return param.param.name; });

TEST_F(SavedGameTest, TheRestoredTimeGoesOnFromTheRecord) {
  OpenWith("1,3,40,0," + kEmpty + ",0");
  const double opened = game->LevelDurationTime();
  ASSERT_GE(opened, 40);
  Run(5);
  EXPECT_NEAR(game->LevelDurationTime(), opened + 5, 0.05);
  PauseAndResume();
  const std::string record = game_data->StartedGameData().value_or("");
  EXPECT_EQ(Field(record, 2), std::to_string(std::lround(game->LevelDurationTime()))) << record;
  EXPECT_EQ(Field(record, 0), "1");
}

// Leaving the board (back button or back key) and continuing later must not lose the moves made since the start.
TEST_F(SavedGameTest, LeavingTheBoardKeepsThePuzzleForContinue) {
  Make(Pictures({kFirst, kSecond}));
  Gesture({{0, 0}});
  Gesture({{4, 4}});  // a mistake: a life lost, the cross shown
  Gesture({{3, 3}}, 1);
  const std::vector<std::string> marks = Marks();
  Reopen();
  EXPECT_EQ(Marks(), marks);
  EXPECT_EQ(game->Lives(), GameController::kMaxLives - 1);
  EXPECT_EQ(game->CurrentLevelNum(), 0);
}

// A mistake costs its life at once and shows its answer over 1.5 s: leaving in
// between must keep the answer with the lost life, or the same mistake could cost twice.
TEST_F(SavedGameTest, LeavingDuringAMistakeKeepsItsAnswer) {
  Make(Pictures({kFirst, kSecond}));
  runtime->PointerDown(CellPoint({4, 4}), 0);
  runtime->PointerUp(CellPoint({4, 4}), 0);
  Run(0.3);
  ASSERT_EQ(grid->GetCell(4, 4)->State(), CellState::Unchecked) << "the answer is not shown yet";
  Reopen();
  EXPECT_EQ(game->Lives(), GameController::kMaxLives - 1);
  EXPECT_EQ(grid->GetCell(4, 4)->State(), CellState::Crossed);
}

TEST_F(SavedGameTest, TimeInTheBackgroundIsNotTimeOnThePuzzle) {
  Make(Pictures({kFirst, kSecond}));
  Run(3);
  const double before = game->LevelDurationTime();
  runtime->Pause(true);
  Run(30);
  runtime->Pause(false);
  Run(1);
  EXPECT_NEAR(game->LevelDurationTime(), before + 1, 0.2);
}

TEST_F(SavedGameTest, AFinishedPuzzleLeavesNoRecordAndTheNextOpeningMovesOn) {
  Make(Pictures({kFirst, kSecond}));
  ASSERT_EQ(game->CurrentLevelNum(), 0);
  ASSERT_TRUE(game_data->HasStartedGame());
  DragAlongRuns(game->picture());
  ASSERT_TRUE(game->IsFinished());
  EXPECT_FALSE(game_data->HasStartedGame());
  PauseAndResume();
  EXPECT_FALSE(game_data->HasStartedGame()) << "a pause after the end writes nothing";

  Reopen();
  EXPECT_EQ(game->CurrentLevelNum(), 1);
  EXPECT_EQ(States(), kEmpty);
  EXPECT_FALSE(Logged(kFailure));
}

TEST_F(SavedGameTest, EachSizeKeepsItsOwnRecordAndTheBasicsAreNeverTheOneToContinue) {
  std::vector<std::string> big(10, std::string(10, '.'));
  big[0] = "##########";
  Options options;
  options.difficulty = 1;
  Make(Pictures({kFirst, big}), options);
  ASSERT_EQ(grid->size, (engine::Vec2i{10, 10}));
  Gesture({{0, 0}});
  Gesture({{9, 9}}, 1);
  PauseAndResume();
  const std::string record10 = game_data->StartedGameData(1).value_or("");
  ASSERT_EQ(Field(record10, 4).substr(0, 2), "O?") << record10;
  EXPECT_EQ(game_data->GameToContinue(), 1);

  game_data->SetDifficulty(kDifficultyBasic);
  Reopen();
  ASSERT_EQ(grid->size, (engine::Vec2i{5, 5}));
  EXPECT_EQ(States(), kEmpty) << "the 10x10 record is not the 5x5 one";
  Gesture({{1, 0}});
  PauseAndResume();
  EXPECT_EQ(Field(game_data->StartedGameData(kDifficultyBasic).value_or(""), 4), "?O" + std::string(23, '?'));
  EXPECT_EQ(game_data->StartedGameData(1).value_or(""), record10);
  EXPECT_EQ(game_data->GameToContinue(), 1) << "saving the basics leaves the game to continue alone";

  game_data->SetDifficulty(1);
  Reopen();
  EXPECT_EQ(Marks()[0], "O.........");
  EXPECT_EQ(Marks()[9], ".........x");
  EXPECT_FALSE(Logged(kFailure));
}

}  // namespace
}  // namespace nonogram::testing

namespace nonogram::testing {
namespace {

// Content that fails never costs the player's saved game: a picture whose
// image cannot be read, or a level set with no picture, keeps the record as
// it was; the player is told and taken back, and nothing is left to crash on.
struct BrokenContentCase {
  const char* name;
  bool emptySet;  // the whole set lost its pictures (else: only the saved one's image)
};

class BrokenContentTest : public SavedGameTest, public ::testing::WithParamInterface<BrokenContentCase> {};

TEST_P(BrokenContentTest, KeepsTheSavedGameByteForByte) {
  GameContent content = Pictures({kFirst});
  std::vector<PictureSource> sources;
  if (!GetParam().emptySet) {
    sources.push_back(*content.set5.Source(0));
    sources.push_back({"2.broken", nullptr, nullptr});  // its image cannot be read
  }
  content.set5 = LevelSet::FromSources(std::move(sources));
  const std::string record = "1,2,30,0," + kMap + ",0";
  Options options;
  options.expectBoard = false;
  options.beforeOpen = [this, record] { game_data->SetStartedGame(record, kDifficultyBasic); };
  Make(std::move(content), options);
  EXPECT_NE(Top(), MenuController::kGame) << "the player is taken back";
  EXPECT_TRUE(Logged(kFailure));
  Run(1);
  EXPECT_EQ(game_data->StartedGameData(kDifficultyBasic).value_or("(none)"), record) << "kept byte for byte";
  EXPECT_TRUE(game_data->HasStartedGame(kDifficultyBasic)) << "still there to continue once repaired";
}

INSTANTIATE_TEST_SUITE_P(Content, BrokenContentTest,
                         ::testing::Values(BrokenContentCase{"OneImageCannotBeRead", false},
                                           BrokenContentCase{"TheSetIsEmpty", true}),
                         [](const ::testing::TestParamInfo<BrokenContentCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace nonogram::testing


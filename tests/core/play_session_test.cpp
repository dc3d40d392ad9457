// The play session's rules on the model alone: lives and the last-cell
// exception, the classic mode's dot warning, undo and redo by gesture
// groups, the hint wallet, start crosses, the finish, the events' order,
// and the move log's replay.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace nonogram::testing {
namespace {

using Kind = SessionEvent::Kind;

TEST(Lives, ThreeMistakesRunOutUnlessTheAnswerFinishesThePuzzle) {
  PlaySession s = SessionOf(kPicture);
  // The dots go on (4,4) and (4,3), both empty in the picture, so each costs one of the three
  // lives.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(CountOf(s.Press({4, 4 - i}, Tool::Dot), Kind::WrongLeft), 1);
    EXPECT_TRUE(s.Blocked()) << "touches wait for the mistake's answer";
    // A press made while an answer is pending is dropped without an event, not queued.
    EXPECT_TRUE(s.Press({3, 3}, Tool::Dot).empty());
    // Without this the session stays blocked and the next mistake would not count.
    s.ShowAnswer();
  }
  EXPECT_EQ(CountOf(s.Press({4, 0}, Tool::Dot), Kind::LivesOut), 1);
  // The answer is now shown, but the session stays blocked for another reason: there are no lives.
  // Adding five to zero below is cut to three and frees it.
  s.ShowAnswer();
  EXPECT_EQ(s.Lives(), 0);
  EXPECT_TRUE(s.Blocked()) << "no life left";
  EXPECT_EQ(CountOf(s.AddLives(5), Kind::LivesChanged), 1);
  EXPECT_EQ(s.Lives(), PlaySession::kMaxLives) << "never past three";
  EXPECT_FALSE(s.Blocked());
}

TEST(Lives, ACrossOnTheLastFilledCellFinishesInsteadOfRunningOut) {
  PlaySession s = SessionOf({"#.", ".."});
  // One of the three lives is left, so an ordinary mistake would end the game.
  s.AddLives(-2);
  // The cell is filled, so the cross is wrong, but the answer shown for it is the only dot the
  // picture needs. The other three cells stay unchecked, as solving does not ask for crosses.
  const SessionEvents events = s.Press({0, 0}, Tool::Cross);
  EXPECT_EQ(CountOf(events, Kind::Mistake), 1);
  EXPECT_EQ(CountOf(events, Kind::LivesOut), 0);
  s.ShowAnswer();
  EXPECT_TRUE(s.IsSolved());
}

TEST(Classic, TheLastDotPlacedWronglyWarnsOnceUntilReArmed) {
  // Six filled cells; the sixth dot goes on an empty cell.
  PlaySession s = SessionOf(kPicture, true);
  PlayGesture(s, {{0, 0}, {2, 0}});
  // The two drags place 3 + 2 = 5 right dots, which leaves only (2,2) to fill. Any dot elsewhere
  // is then the sixth and wrong.
  PlayGesture(s, {{0, 1}, {0, 2}});
  EXPECT_EQ(CountOf(s.Press({4, 4}, Tool::Dot), Kind::NoSolution), 1);
  EXPECT_EQ(s.board().WrongDots(), 1);
  // Taking a dot away and placing it wrongly again warns again.
  EXPECT_EQ(CountOf(s.Press({4, 4}, Tool::Dot), Kind::CellChanged), 1) << "erased";
  EXPECT_EQ(CountOf(s.Press({3, 4}, Tool::Dot), Kind::NoSolution), 1);
}

TEST(Classic, UndoTakesBackWholeGesturesAndRedoPlaysThemAgain) {
  PlaySession s = SessionOf({"#####", ".....", ".....", ".....", "....."}, true);
  // The drag jumps from column 0 to column 4, and the cells between are filled in. All five belong
  // to one gesture and so to one undo step.
  PlayGesture(s, {{0, 1}, {4, 1}}, Tool::Cross);
  PlayGesture(s, {{0, 0}, {4, 0}});
  ASSERT_EQ(MarksOf(s.board())[0], "OOOOO");
  EXPECT_TRUE(s.board().IsComplete(s.board().RowLine(0)));
  s.Undo();
  EXPECT_EQ(MarksOf(s.board())[0], ".....") << "five cells in one step";
  EXPECT_FALSE(s.board().IsComplete(s.board().RowLine(0)));
  s.Undo();
  EXPECT_EQ(MarksOf(s.board())[1], ".....") << "then the gesture before it";
  // Ten cells were changed, yet two undos empty the history, one for each gesture.
  EXPECT_FALSE(s.CanUndo());
  s.Redo();
  s.Redo();
  EXPECT_EQ(MarksOf(s.board()), (std::vector<std::string>{"OOOOO", "xxxxx", ".....", ".....", "....."}));
  // This puts a gesture back on the redo side, so the press that follows has something to discard.
  s.Undo();
  s.Press({2, 2}, Tool::Cross);
  EXPECT_FALSE(s.CanRedo()) << "a new move ends what could be played again";
}

TEST(Classic, UndoAfterAHintClearsTheCellAndKeepsTheHintSpent) {
  PlaySession s = SessionOf(kPicture, true);
  s.SetStoredHints(1);
  s.SetHintMode(true);
  // (3,3) is empty in the picture, so the hint places a cross although the tool is a dot. Undo
  // later clears the cell but gives no hint back.
  s.Press({3, 3}, Tool::Dot);
  EXPECT_EQ(s.board().State({3, 3}), CellState::Crossed);
  s.Undo();
  EXPECT_EQ(s.board().State({3, 3}), CellState::Unchecked);
  EXPECT_EQ(s.StoredHints(), 0);
}

TEST(Hints, SessionHintsGoFirstAMarkCostsNothingAndNoneLeftAsksForMore) {
  PlaySession s = SessionOf(kPicture);
  s.SetSessionHints(1);
  s.SetStoredHints(1);
  s.SetHintMode(true);
  // A cross is wrong on this filled cell and would cost a life outside hint mode; here it only
  // picks the cell to reveal.
  SessionEvents e = s.Press({0, 0}, Tool::Cross);
  ASSERT_EQ(CountOf(e, Kind::HintSpent), 1);
  // The spent hint is the first event in the list, ahead of the cell's change. The count asserted
  // above makes sure there is an event to read.
  EXPECT_FALSE(e[0].fromStored);
  EXPECT_EQ(s.board().State({0, 0}), CellState::Marked) << "the answer, whatever the tool";
  EXPECT_EQ(CountOf(s.Press({0, 0}, Tool::Dot), Kind::HintSpent), 0) << "a marked cell costs nothing";
  e = s.Press({4, 4}, Tool::Dot);
  EXPECT_TRUE(e.front().fromStored);
  EXPECT_EQ(s.StoredHints(), 0);
  EXPECT_TRUE(s.IsHintMode()) << "hint mode survives its uses";
  // Both wallets are empty by now, so the press asks for hints and leaves the cell as it was.
  EXPECT_EQ(CountOf(s.Press({3, 3}, Tool::Dot), Kind::NoHints), 1);
  EXPECT_EQ(s.board().State({3, 3}), CellState::Unchecked);
}

TEST(Hints, RewardsSaturateInsteadOfOverflowing) {
  PlaySession s = SessionOf(kPicture);
  s.SetSessionHints(5);
  // 5 + 2147483647 does not fit a 32-bit int, so the addition has to be limited before it can
  // wrap. The negative amounts below must stop at zero in the same way.
  s.AddSessionHints(2147483647);
  EXPECT_EQ(s.SessionHints(), PlaySession::kMaxHints);
  s.AddStoredHints(-2147483647);
  EXPECT_EQ(s.StoredHints(), 0);
  s.AddLives(-2147483647);
  EXPECT_EQ(s.Lives(), 0);
}

TEST(StartCrosses, TheShareIsCountedInFloat) {
  struct Case {
    int empty;
    // A fifth of the empty cells is crossed, rounded up: 51 gives 10.2, so 11. For 50 the type
    // matters: 0.2f is slightly above 0.2, and in double the product is about 10.00000015, which
    // would round up to 11, while float rounds it to exactly 10.
    int crossed;
  } cases[] = {{50, 10}, {51, 11}, {0, 0}};
  for (const Case& c : cases) {
    // The board is a single row whose first four cells are filled, so the case with 0 empty cells
    // has nowhere to put a cross.
    const int cells = c.empty + 4;
    std::vector<bool> solution(static_cast<size_t>(cells), false);
    for (int i = 0; i < 4; ++i) solution[static_cast<size_t>(i)] = true;
    PlaySession s;
    s.Start(Board(cells, 1, solution), false, {});
    s.AddStartCrosses(0.2f, 7);
    EXPECT_EQ(s.board().Count(CellState::Crossed), c.crossed) << c.empty << " empty cells";
    EXPECT_EQ(s.board().WrongDots(), 0);
    // Start crosses go into the log's opening map, not into its list of moves.
    EXPECT_EQ(s.log().start.statesMap, s.board().StatesMap()) << "a replay starts after them";
  }
}

TEST(Finish, TheLastCellCompletesEveryLineAndEndsTheMoves) {
  PlaySession s = SessionOf({"#.", ".#"});
  s.Press({0, 0}, Tool::Dot);
  s.Press({1, 0}, Tool::Cross);
  s.Press({0, 1}, Tool::Cross);
  const SessionEvents e = s.Press({1, 1}, Tool::Dot);
  // A right mark on an empty cell gives two events, RightMarkOnEmpty and then CellChanged. The
  // size is asserted because e[1] is read next.
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1].kind, Kind::CellChanged);
  EXPECT_TRUE(e[1].columnCompleted && e[1].rowCompleted);
  EXPECT_TRUE(s.IsSolved());
  // Being solved does not close the session; Finish does, and presses after it return no events.
  s.Finish();
  EXPECT_FALSE(s.InProgress());
  EXPECT_TRUE(s.Press({0, 0}, Tool::Cross).empty());
}

TEST(Events, ArriveInOrderAtTheListenerAndInTheReturnedList) {
  PlaySession s = SessionOf(kPicture);
  std::vector<Kind> heard;
  s.SetListener([&](const SessionEvent& e) { heard.push_back(e.kind); });
  // The last drag covers cells 2, 3 and 4. Cell 2 is filled, so three right dots give three pairs
  // of events; cell 3 is empty, so its dot is the mistake and cell 4 is never tried.
  const SessionEvents e = PlayGesture(s, {{0, 0}, {1, 0}, {4, 0}});
  std::vector<Kind> returned;
  for (const SessionEvent& ev : e) returned.push_back(ev.kind);
  EXPECT_EQ(heard, returned);
  EXPECT_EQ(returned, (std::vector<Kind>{Kind::RightMarkOnEmpty, Kind::CellChanged, Kind::RightMarkOnEmpty,
                                         Kind::CellChanged, Kind::RightMarkOnEmpty, Kind::CellChanged, Kind::Mistake,
                                         Kind::WrongLeft}));
}

TEST(MoveLog, AReplayedLogGivesTheSameBoardLivesHintsAndUndoStack) {
  for (bool classic : {false, true}) {
    PlaySession played = SessionOf(kPicture, classic);
    played.SetStoredHints(2);
    // The crosses come before the first move, since the log's start map has to include them.
    played.AddStartCrosses(0.3f, 11);
    PlayGesture(played, {{0, 0}, {2, 0}});
    PlayGesture(played, {{3, 0}, {4, 0}});  // a mistake in the lives mode
    played.ShowAnswer();
    played.SetHintMode(true);
    played.Press({0, 2}, Tool::Dot);
    played.SetHintMode(false);
    PlayGesture(played, {{4, 4}, {4, 1}}, Tool::Cross);
    played.Undo();
    played.AddSessionHints(1);

    // The log goes through its text form, so this covers writing and reading as well as the
    // replay.
    const std::optional<MoveLog> log = MoveLog::FromText(played.log().ToText());
    ASSERT_TRUE(log);
    EXPECT_EQ(*log, played.log());
    PlaySession replayed;
    // The log does not hold the solution, so the caller must supply the same picture.
    replayed.Start(BoardOf(kPicture), log->start.classic, log->start);
    // The start state has to be in place before Replay: a replayed hint spends from these wallets,
    // and a replayed gesture depends on the marks already on the board.
    replayed.SetStoredHints(log->start.storedHints);
    replayed.Restore(log->start.statesMap, log->start.lives, log->start.sessionHints);
    ASSERT_TRUE(replayed.Replay(log->moves));
    EXPECT_EQ(replayed.board().StatesMap(), played.board().StatesMap());
    EXPECT_EQ(replayed.Lives(), played.Lives());
    EXPECT_EQ(replayed.SessionHints(), played.SessionHints());
    EXPECT_EQ(replayed.StoredHints(), played.StoredHints());
    // Equal boards could still hide a different history, so the depth of both stacks is compared
    // too.
    EXPECT_EQ(replayed.UndoDepth(), played.UndoDepth());
    EXPECT_EQ(replayed.RedoDepth(), played.RedoDepth());
    EXPECT_EQ(replayed.log(), played.log()) << "and writes the same log again";
  }
}

TEST(MoveLog, MalformedTextsAreRefusedWithAReason) {
  // In order: no text, another format version, a level number that is not a number, a start line
  // cut short, a press with only two values, an unknown move, and a carriage return inside the
  // map.
  const char* bad[] = {
      "",
      "nonogram-moves 2\nlevel 0 0 a\nstart 0 3 0 0 ?\n",
      "nonogram-moves 1\nlevel x 0 a\nstart 0 3 0 0 ?\n",
      "nonogram-moves 1\nlevel 0 0 a\nstart 0 3 0\n",
      "nonogram-moves 1\nlevel 0 0 a\nstart 0 3 0 0 ?\npress 1 2\n",
      "nonogram-moves 1\nlevel 0 0 a\nstart 0 3 0 0 ?\njump 1 2\n",
      "nonogram-moves 1\nlevel 0 0 a\nstart 0 3 0 0 ?\r?\n",
  };
  for (const char* text : bad) {
    std::string why;
    EXPECT_FALSE(MoveLog::FromText(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
  // The level line holds the number, the difficulty and then the id, which comes last because it
  // may contain spaces.
  const std::optional<MoveLog> ok = MoveLog::FromText("nonogram-moves 1\nlevel 4 3 tall trees\nstart 1 2 0 5 ?x\n");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->start.levelId, "tall trees") << "the id is the rest of its line";
  EXPECT_EQ(ok->start.levelNum, 4);
  EXPECT_EQ(ok->start.difficulty, 3);
}

}  // namespace
}  // namespace nonogram::testing

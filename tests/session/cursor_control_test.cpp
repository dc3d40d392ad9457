// The cursor control mode on the real game screen, driven through the
// platform's pointer: which handlers the board area gets in each mode, a drag
// that only moves the cursor, the long press that starts a line, the line's
// lock to its row or column (and the unlock on the way back), its preview and
// counter, the cursor kept inside the board, the line applied on release with
// one sound, a cancel on focus loss, and where the mode never applies.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/ab_cursor.h"
#include "data/difficulties.h"
#include "engine/ui/event_trigger.h"
#include "session_fixture.h"
#include "ui/menu_button_toggle.h"

namespace nonogram::testing {
namespace {

using engine::Vec2;
using Type = engine::EventTrigger::Type;

// Row 5 and column 5 are filled, nothing else: lines of dots along them are right.
const std::vector<std::string> kCrossPicture = {
    ".....#....", ".....#....", ".....#....", ".....#....", ".....#....",
    "##########", ".....#....", ".....#....", ".....#....", ".....#....",
};
const std::vector<std::string> kFivePicture = {"#....", ".....", ".....", ".....", "....."};

class CursorControlTest : public SessionTest {
 protected:
  void TearDown() override {
    ABCursor::ResetForTests();
    SessionTest::TearDown();
  }
  // The game screen on the 10 x 10 set (or the basics) with the cursor group and the cursor mode chosen.
  void Open(bool cursorMode = true, int difficulty = 1, bool group = true, bool classic = false) {
    Options options;
    options.difficulty = difficulty;
    options.classic = classic;
    options.beforeOpen = [this, cursorMode, group] {
      if (group) ABCursor::SetGroupForThisFolder(*game_data, ABCursor::EGroup::ab_cursor_on);
      game_data->SetControlMode(cursorMode ? 3 : 0);
      game_data->SetCursorTutorShown(1);  // the introduction was seen
    };
    Make(Pictures({kCrossPicture, kFivePicture}), options);
    // From the board's middle (a grid corner) to the middle of cell (5, 5).
    if (game->IsPenControl()) Slide(0.5f, 0.5f);
  }
  engine::EventTrigger* Trigger() const { return game->parts().boardTrigger; }
  std::vector<Type> Entries() const {
    std::vector<Type> types;
    for (const auto& entry : Trigger()->triggers) types.push_back(entry.type);
    return types;
  }
  // A finger down on the board's middle.
  void Down() {
    finger_ = CellPoint({5, 5});
    runtime->PointerDown(finger_, 0);
    Frame();
  }
  // Moves the finger so that the cursor would travel (dx, dy) cells (y down), in four steps.
  void Move(float dx, float dy) {
    const PenControl& pen = game->penControl();
    const float k = pen.speedCoef * pen.speedMul;
    const Vec2 cell = grid->ActualCellSize();
    const Vec2 step{dx * cell.x / k / 4, dy * cell.y / k / 4};
    for (int i = 0; i < 4; ++i) {
      finger_ = finger_ + step;
      runtime->PointerMove(finger_);
      Frame();
    }
  }
  void Up() {
    runtime->PointerUp(finger_, 0);
    Frame();
  }
  // A drag that starts at once (before the long press): only the cursor moves.
  void Slide(float dx, float dy) {
    Down();
    Move(dx, dy);
    Up();
  }
  // A long press, held past the delay.
  void LongPress() {
    Down();
    Run(game->penControl().longPressDelay + 0.1);
  }
  CellCoord Cursor() const { return game->PenCell(); }
  int Played(const std::string& clip) const { return static_cast<int>(std::count(audio.played.begin(), audio.played.end(), clip)); }

  Vec2 finger_{0, 0};
};

TEST_F(CursorControlTest, EachModeInstallsExactlyItsHandlers) {
  const std::vector<Type> touch{Type::PointerDown, Type::Drag};
  const std::vector<Type> pen{Type::PointerDown, Type::PointerUp, Type::BeginDrag, Type::Drag};
  struct Case {
    const char* name;
    bool group, cursorMode;
    int difficulty;
    bool penControl, toggleShown;
  } cases[] = {
      {"the shipped group", false, true, 1, false, false},
      {"offered, touch chosen", true, false, 1, false, true},
      {"offered, cursor chosen", true, true, 1, true, true},
      {"the 5 x 5 basics", true, true, kDifficultyBasic, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.cursorMode, c.difficulty, c.group);
    EXPECT_EQ(game->IsPenControl(), c.penControl);
    EXPECT_EQ(Entries(), c.penControl ? pen : touch);
    EXPECT_EQ(OnTop("ButtonCursorMode") != nullptr, c.toggleShown);
    EXPECT_EQ(OnTop("Touch Area") != nullptr, c.penControl);
    EXPECT_EQ(OnTop("Cursor") != nullptr, c.penControl);
    ABCursor::ResetForTests();
  }
}

TEST_F(CursorControlTest, TheGameScreensSwitchReinstallsTheHandlersAtOnce) {
  Open(/*cursorMode=*/false);
  Tap(OnTop("ButtonCursorMode"));
  EXPECT_EQ(game_data->ControlMode(), 3);
  EXPECT_TRUE(game->IsPenControl());
  EXPECT_EQ(Trigger()->triggers.size(), 4u);
  Tap(OnTop("ButtonCursorMode"));
  EXPECT_EQ(game_data->ControlMode(), 0);
  EXPECT_EQ(Trigger()->triggers.size(), 2u);
  // Back in the touch mode a press marks the cell under the finger.
  Gesture({{5, 0}});
  EXPECT_EQ(Marks()[0][5], 'O');
}

TEST_F(CursorControlTest, ADragBeforeTheLongPressOnlyMovesTheCursor) {
  Open();
  ASSERT_EQ(Cursor(), (CellCoord{5, 5}));
  const std::string before = States();
  Slide(-3, 0);
  EXPECT_EQ(Cursor(), (CellCoord{2, 5}));
  Slide(0, 2);
  EXPECT_EQ(Cursor(), (CellCoord{2, 7}));
  EXPECT_EQ(States(), before);
  EXPECT_FALSE(game->penControl().isDrawMode);
  EXPECT_EQ(Played("LongTap"), 0);
}

TEST_F(CursorControlTest, ATapPlacesTheToolAtTheCursorNotUnderTheFinger) {
  Open();
  Slide(-5, 0);  // to (0, 5)
  finger_ = CellPoint({9, 9});
  runtime->PointerDown(finger_, 0);
  runtime->PointerUp(finger_, 0);
  Run(0.2);
  EXPECT_EQ(Marks()[5][0], 'O');
  EXPECT_EQ(Marks()[9][9], '.');
  EXPECT_EQ(Played("SetDot"), 1);
}

TEST_F(CursorControlTest, ALongPressWithoutMovementChangesNothing) {
  Open();
  const std::string before = States();
  LongPress();
  EXPECT_TRUE(game->penControl().isDrawMode);
  EXPECT_EQ(Played("LongTap"), 1);
  Up();
  EXPECT_FALSE(game->penControl().isDrawMode);
  EXPECT_EQ(States(), before);
  EXPECT_FALSE(game->parts().lineCounter->active_self());
}

TEST_F(CursorControlTest, ALineLocksToItsRowUnlocksOnItsStartAndThenTakesTheColumn) {
  Open();
  LongPress();
  Move(2, 0);
  EXPECT_EQ(Cursor(), (CellCoord{7, 5}));
  EXPECT_EQ(game->penControl().dragFrom.x, -1) << "locked to the row";
  EXPECT_EQ(grid->lockHglLine, 0) << "the column band is hidden";
  // Up and further right: the cursor stays on the row.
  Move(1, -3);
  EXPECT_EQ(Cursor(), (CellCoord{8, 5}));
  EXPECT_EQ(game->PenPreview().size(), 4u);
  // Back onto the start: free again; then down the column.
  Move(-3, 0);
  EXPECT_EQ(Cursor(), (CellCoord{5, 5}));
  EXPECT_EQ(game->penControl().dragFrom, (CellCoord{5, 5}));
  EXPECT_EQ(grid->lockHglLine, -1);
  Move(0, 2);
  EXPECT_EQ(Cursor(), (CellCoord{5, 7}));
  EXPECT_EQ(game->penControl().dragFrom.y, -1) << "locked to the column";
  EXPECT_EQ(grid->lockHglLine, 1);
  Up();
  const std::vector<std::string> marks = Marks();
  for (int y = 5; y <= 7; ++y) EXPECT_EQ(marks[static_cast<size_t>(y)][5], 'O') << y;
  EXPECT_EQ(marks[5][6], '.') << "the row was left before the release";
}

TEST_F(CursorControlTest, AFirstStepThatLeavesRowAndColumnLocksToTheColumn) {
  Open();
  LongPress();
  Move(1, 1);
  EXPECT_EQ(game->penControl().dragFrom.y, -1);
  EXPECT_EQ(Cursor().x, 5) << "projected onto the start column";
  EXPECT_EQ(Cursor().y, 6);
}

TEST_F(CursorControlTest, TheCounterCountsThePreviewedCellsMarkedOrNot) {
  Open();
  Place({{{7, 5}, CellState::Marked}});
  LongPress();
  Move(3, 0);
  ASSERT_EQ(Cursor(), (CellCoord{8, 5}));
  engine::SceneObject* counter = game->parts().lineCounter;
  ASSERT_TRUE(counter->active_self());
  EXPECT_EQ(game->parts().lineCounterLabel->text(), "4");
  EXPECT_EQ(game->penControl().previewCount, 4);
  // The empty cells are drawn as preview; the placed dot keeps its look.
  EXPECT_EQ(grid->GetCell(6, 5)->image->color(), PenControl::kPreviewMark);
  EXPECT_EQ(grid->GetCell(7, 5)->image->color(), grid->currColorDot());
  // The release applies the line with one sound and gives the cells their own look back.
  audio.played.clear();
  Up();
  EXPECT_EQ(Marks()[5].substr(5, 4), "OOOO");
  EXPECT_EQ(Played("SetDot"), 1);
  EXPECT_NE(grid->GetCell(6, 5)->image->color(), PenControl::kPreviewMark);
  EXPECT_FALSE(counter->active_self());
}

TEST_F(CursorControlTest, TheCursorStaysTwoUnitsInsideEveryEdge) {
  Open();
  struct Case {
    float dx, dy;
    const char* edge;
  } cases[] = {{-30, 0, "left"}, {30, 0, "right"}, {0, -30, "top"}, {0, 30, "bottom"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    Slide(c.dx, c.dy);
    const PenControl& pen = game->penControl();
    EXPECT_GE(pen.coord.x, 2.f);
    EXPECT_LE(pen.coord.x, pen.area.x - 2.f);
    EXPECT_LE(pen.coord.y, -2.f);
    EXPECT_GE(pen.coord.y, -(pen.area.y - 2.f));
    const float x = c.dx < 0 ? 2.f : c.dx > 0 ? pen.area.x - 2.f : pen.coord.x;
    const float y = c.dy < 0 ? -2.f : c.dy > 0 ? -(pen.area.y - 2.f) : pen.coord.y;
    EXPECT_FLOAT_EQ(pen.coord.x, x);
    EXPECT_FLOAT_EQ(pen.coord.y, y);
  }
}

TEST_F(CursorControlTest, FocusLostOrPausedWhileDrawingCancelsTheLineAndChangesNoCell) {
  for (const bool pause : {false, true}) {
    SCOPED_TRACE(pause ? "paused" : "focus lost");
    Open();
    const std::string before = States();
    LongPress();
    Move(3, 0);
    ASSERT_FALSE(game->PenPreview().empty());
    if (pause) runtime->Pause(true);
    else runtime->Focus(false);
    Frame();
    EXPECT_FALSE(game->penControl().isDrawMode);
    EXPECT_TRUE(game->PenPreview().empty());
    EXPECT_EQ(grid->GetCell(6, 5)->image->color(), engine::Color::White()) << "the preview is gone";
    // The release the game sees afterwards applies nothing either.
    if (pause) runtime->Pause(false);
    else runtime->Focus(true);
    Up();
    Run(0.3);
    EXPECT_EQ(States(), before);
    ABCursor::ResetForTests();
  }
}

TEST_F(CursorControlTest, AResizedScreenKeepsTheCursorOnItsCellAndRescalesThePointer) {
  Open();
  Slide(-3, -2);
  ASSERT_EQ(Cursor(), (CellCoord{2, 3}));
  const float before = game->penControl().speedCoef;
  // The window turns to landscape: the board changes size and place.
  engine::DeviceEmulation landscape{engine::DeviceClass::Phone, true};
  runtime->SetScreen(landscape.Describe(landscape.DefaultPixelSize(), 96, "en"));
  Run(0.3);
  EXPECT_EQ(Cursor(), (CellCoord{2, 3}));
  EXPECT_EQ(game->penControl().area, grid->object().rect().rect().size());
  EXPECT_NE(game->penControl().speedCoef, before);
  // One cell of finger travel still moves the cursor one cell.
  Slide(1, 0);
  EXPECT_EQ(Cursor(), (CellCoord{3, 3}));
}

TEST_F(CursorControlTest, TheModeIconShowsTheToolAndHidesWhileDrawingAndOverACross) {
  Open();
  const CursorParts& parts = game->parts().cursor;
  EXPECT_TRUE(parts.modeDot->active_self());
  EXPECT_FALSE(parts.modeCross->active_self());
  EXPECT_EQ(parts.modeIcon->rect().scale().x, 1.f);
  game->ToggleMode();
  EXPECT_TRUE(parts.modeCross->active_self());
  LongPress();
  EXPECT_EQ(parts.modeIcon->rect().scale().x, 0.f) << "hidden while drawing";
  Up();
  Place({{{5, 5}, CellState::Crossed}});
  game->UpdateHighlightForCell();
  EXPECT_EQ(parts.modeIcon->rect().scale().x, 0.f) << "hidden over a cross";
}

TEST_F(CursorControlTest, TheCursorInfoIsDueWhileTheCountIsEvenOutsideTheBasics) {
  struct Case {
    int count;
    int difficulty;
    bool opens;
  } cases[] = {{0, 1, true}, {2, 1, true}, {1, 1, false}, {0, kDifficultyBasic, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Options options;
    options.difficulty = c.difficulty;
    options.boardScreens = true;
    options.beforeOpen = [this, c] {
      ABCursor::SetGroupForThisFolder(*game_data, ABCursor::EGroup::ab_cursor_on);
      game_data->SetCursorTutorShown(c.count);
    };
    const int sent = Sent("g_cursor_popup");
    Make(Pictures({kCrossPicture, kFivePicture}), options);
    EXPECT_EQ(Sent("g_cursor_popup") - sent, c.opens ? 1 : 0);
    EXPECT_EQ(game_data->CursorTutorShown(), c.opens ? c.count + 1 : c.count);
    ABCursor::ResetForTests();
  }
}

}  // namespace
}  // namespace nonogram::testing

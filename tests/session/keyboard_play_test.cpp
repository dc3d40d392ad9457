// Keyboard play on the real board: the keys' table, the cursor that shows
// on the first arrow and stops at the edges, the tools, clearing in the
// classic mode, lines drawn with Shift under the gesture rules (with their
// preview and counter), a hint at the cursor, pointer input hiding the
// cursor and a new puzzle starting it hidden at (0, 0).
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "session/board_keys.h"
#include "session_fixture.h"

namespace nonogram::testing {
namespace {

// Column 0 and the start of row 0 are filled, and one cell in the middle.
const std::vector<std::string> kPicture = {"###..", "#....", "#.#..", ".....", "....."};

class KeyboardPlayTest : public SessionTest {
 protected:
  void Open(bool classic) {
    Options options;
    options.classic = classic;
    Make(OnePicture(kPicture), options);
  }
  // Key presses by their script names; "^Shift" is Shift's release.
  void Keys(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      engine::KeyPress k;
      const bool up = name.front() == '^';
      ASSERT_TRUE(engine::KeyPress::Parse(up ? name.substr(1) : name, &k)) << name;
      k.released = up;
      game->OnKey(k);
      Frame();
    }
  }
  CellCoord Cursor() const { return game->keyboardCursor().cell; }
  bool Shown() const { return game->keyboardCursor().shown; }
};

TEST(BoardKeys, NamesMapToActions) {
  using A = BoardKeyAction;
  struct Case {
    const char* key;
    bool released;
    A action;
    int dx, dy;
    bool draw;
  };
  const Case cases[] = {
      {"Right", false, A::Move, 1, 0, false},     {"A", false, A::Move, -1, 0, false},
      {"Shift+Down", false, A::Move, 0, 1, true}, {"Shift+W", false, A::Move, 0, -1, true},
      {"Alt+Right", false, A::None, 0, 0, false}, {"Space", false, A::Place, 0, 0, false},
      {"Return", false, A::Place, 0, 0, false},   {"X", false, A::PlaceCross, 0, 0, false},
      {"Z", false, A::PlaceDot, 0, 0, false},     {".", false, A::PlaceDot, 0, 0, false},
      {"Delete", false, A::Clear, 0, 0, false},   {"Tab", false, A::SwitchTool, 0, 0, false},
      {"H", false, A::Hint, 0, 0, false},         {"Ctrl+Z", false, A::Undo, 0, 0, false},
      {"Ctrl+Shift+Z", false, A::Redo, 0, 0, false}, {"Ctrl+Y", false, A::Redo, 0, 0, false},
      {"Ctrl+Shift+Y", false, A::None, 0, 0, false}, {"Ctrl+X", false, A::None, 0, 0, false},
      {"Shift", true, A::EndLine, 0, 0, false},   {"Right", true, A::None, 0, 0, false},
      {"Escape", false, A::None, 0, 0, false},
  };
  for (const Case& c : cases) {
    engine::KeyPress k;
    ASSERT_TRUE(engine::KeyPress::Parse(c.key, &k)) << c.key;
    k.released = c.released;
    const BoardKey got = BoardKeyOf(k);
    EXPECT_EQ(got.action, c.action) << c.key;
    EXPECT_EQ(got.dx, c.dx) << c.key;
    EXPECT_EQ(got.dy, c.dy) << c.key;
    EXPECT_EQ(got.draw, c.draw) << c.key;
  }
}

TEST_F(KeyboardPlayTest, KeysPlayTheBoardThroughTheGestureRules) {
  struct Case {
    const char* name;
    bool classic;
    std::vector<std::string> keys;
    std::vector<std::string> marks;
    CellCoord cursor;
  };
  const std::vector<std::string> empty(5, ".....");
  const Case cases[] = {
      {"the first arrow only shows the cursor; no wrap at the edges", false,
       {"Right", "Left", "Up", "Right", "D", "S", "Down", "Down", "Down", "Down"}, empty, {2, 4}},
      {"a key on the hidden cursor only shows it", false, {"Space"}, empty, {0, 0}},
      {"Space places the tool, Tab switches it, X and Period", false,
       {"Right", "Space", "Right", "Right", "Right", "Tab", "Space", "Down", "Tab", "X", "Left", "Left", "Left", "."},
       {"O..x.", "O..x.", ".....", ".....", "....."}, {0, 1}},
      {"Shift draws along the row", false, {"Right", "Shift+Right", "Shift+Right"},
       {"OOO..", ".....", ".....", ".....", "....."}, {2, 0}},
      {"leaving the line ends it and the cursor moves on without drawing", false,
       {"Right", "Shift+Down", "Shift+Down", "Shift+Right"}, {"O....", "O....", "O....", ".....", "....."}, {1, 2}},
      {"lives mode: Backspace takes nothing back", false, {"Right", "Space", "Backspace"},
       {"O....", ".....", ".....", ".....", "....."}, {0, 0}},
      {"classic: Backspace and Delete clear a dot and a cross", true,
       {"Right", "Space", "Right", "X", "Backspace", "Left", "Delete", "Right", "Right", "Z"},
       {"..O..", ".....", ".....", ".....", "....."}, {2, 0}},
      {"classic: a line from the tool's own mark erases", true,
       {"Right", "Space", "Right", "Space", "Left", "Shift+Right", "Shift+Right", "^Shift"}, empty, {2, 0}},
      {"classic: Ctrl+Z takes back a line, Ctrl+Y plays it again", true,
       {"Right", "Shift+Right", "Shift+Right", "^Shift", "Down", "Space", "Ctrl+Z", "Ctrl+Z", "Ctrl+Y"},
       {"OOO..", ".....", ".....", ".....", "....."}, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.classic);
    EXPECT_FALSE(Shown());
    Keys(c.keys);
    EXPECT_EQ(Marks(), c.marks);
    EXPECT_EQ(Cursor(), c.cursor);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(game->Lives(), GameController::kMaxLives);
  }
}

TEST_F(KeyboardPlayTest, ALineShowsItsPreviewAndCounterUntilShiftIsReleased) {
  Open(false);
  Keys({"Right", "Shift+Down", "Shift+Down"});
  EXPECT_TRUE(game->keyboardCursor().drawing);
  EXPECT_EQ(game->LinePreview(), (std::vector<CellCoord>{{0, 0}, {0, 1}, {0, 2}}));
  engine::SceneObject* counter = game->parts().lineCounter;
  ASSERT_NE(counter, nullptr);
  EXPECT_TRUE(counter->active_in_hierarchy());
  EXPECT_EQ(game->parts().lineCounterLabel->text(), "3");
  // Shift let go: the line is over and a plain arrow moves without drawing.
  Keys({"^Shift", "Right"});
  EXPECT_FALSE(game->keyboardCursor().drawing);
  EXPECT_TRUE(game->LinePreview().empty());
  EXPECT_FALSE(counter->active_in_hierarchy());
  EXPECT_EQ(Marks()[2], "O....");
}

TEST_F(KeyboardPlayTest, HUsesAHintOnTheCursorCell) {
  Open(false);
  game->SetHintBalance(1);
  Keys({"Right", "Down", "Down", "Right", "Right", "H"});
  EXPECT_EQ(Marks()[2], "..O..");
  EXPECT_EQ(game->HintBalance(), 0);
  EXPECT_FALSE(game->IsHintMode());
  // On a cell that already shows its answer the hint is kept and hint mode stays off.
  game->SetHintBalance(1);
  Keys({"H"});
  EXPECT_EQ(game->HintBalance(), 1);
  EXPECT_FALSE(game->IsHintMode());
}

TEST_F(KeyboardPlayTest, PointerInputHidesTheCursorAndANewPuzzleStartsItHiddenAtTheOrigin) {
  Open(false);
  Keys({"Right", "Right", "Down"});
  ASSERT_TRUE(Shown());
  Gesture({{2, 2}});
  EXPECT_FALSE(Shown());
  // The next arrow shows it where it was.
  Keys({"Left"});
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Cursor(), (CellCoord{1, 1}));
  game->LoadNewPicture();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Cursor(), (CellCoord{0, 0}));
}

}  // namespace
}  // namespace nonogram::testing

// The tutorial's text form and its cell maps: what a step's map and area
// actions make of a grid, and what a broken file reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tutorial/tutorial_content.h"

namespace nonogram {
namespace {

using engine::Vec2i;

// A default step has no map or area actions of its own, so the result is a base grid with every
// cell outside the solution and unchecked, which Text shows as "-? ".
StepGrid Empty(Vec2i size) {
  TutorialStep none;
  StepGrid base;
  base.size = size;
  return BuildStepGrid(none, base);
}

// Writes two characters and a space per cell, row by row: S or - for whether the solution fills
// it, then the mark, O for a dot, x for a cross, ? for unchecked. Expected strings need the
// trailing space.
std::string Text(const StepGrid& g) {
  std::string out;
  for (size_t i = 0; i < g.solid.size(); ++i) out += std::string(g.solid[i] ? "S" : "-") + ToChar(g.states[i]) + " ";
  return out;
}

// Solution and mark are set separately: * is a filled cell already dotted, while : is a filled
// cell left for the player to find.
TEST(CellMap, EachCharacterSetsSolidAndMark) {
  StepGrid g = Empty({4, 1});
  ApplyCellMap("*:x.", g);
  EXPECT_EQ(Text(g), "SO S? -x -? ");
}

TEST(CellMap, SlashesAndLineFeedsSplitRowsAlikeAndUnknownOrExtraCharactersLeaveCells) {
  struct Case {
    const char* name;
    const char* map;
  };
  // All three maps describe the same 2 x 2 grid. If the carriage return broke a row as well, "x:"
  // would land on a third row, off the grid, and the lower cells would stay "-?".
  const Case cases[] = {{"slashes", "*./x:"}, {"line feeds", "*.\nx:"}, {"CR LF", "*.\r\nx:"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepGrid g = Empty({2, 2});
    ApplyCellMap(c.map, g);
    EXPECT_EQ(Text(g), "SO -? -x S? ");
  }
  // A character not in the set, a column past the width and a row past the height change nothing.
  StepGrid g = Empty({2, 2});
  // Starting from dotted filled cells tells a skipped cell from a cleared one: the ? leaves "SO"
  // at (0, 0), while the dots turn their cells into "-?".
  ApplyCellMap("**/**", g);
  ApplyCellMap("?.x/.:x/xxxx", g);
  EXPECT_EQ(Text(g), "SO -? -? S? ");
}

TEST(CellMap, AreaActionsFollowTheMapAndSkipCellsOffTheGrid) {
  TutorialStep step;
  step.gridState = "*x/..";
  // Rectangles are x, y, width, height. The 5 x 5 one starts at (1, 1), so only that cell is on
  // the grid; it becomes solid as well as dotted, though the map left it empty.
  step.customModificationsOnLoad = {{{0, 0, 1, 1}, EBActionToCell::SetCrossButUnmark},
                                    {{1, 1, 5, 5}, EBActionToCell::SetMarked},
                                    {{0, 1, 1, 1}, EBActionToCell::SetCrossed},
                                    {{1, 0, 1, 2}, EBActionToCell::SetRed}};
  StepGrid base;
  base.size = {2, 2};
  const StepGrid g = BuildStepGrid(step, base);
  // SetCrossButUnmark keeps the dot it shows but takes the cell out of the solution.
  EXPECT_EQ(Text(g), "-O -x -x SO ");
  // Red is kept as a list of cells beside the marks, so painting (1, 0) and (1, 1) leaves their
  // cross and dot alone.
  EXPECT_EQ(g.red, (std::vector<Vec2i>{{1, 0}, {1, 1}}));
}

TEST(Highlights, HiddenOnesCountAHundredColumnsBack) {
  // Column 103 counts as column 3, while a rectangle already below a hundred comes back unchanged.
  const std::vector<CellRect> authored = {{103, 2, 1, 1}, {0, 0, 5, 1}};
  const std::vector<CellRect> counted = EffectiveHighlights(authored);
  EXPECT_EQ(counted[0], (CellRect{3, 2, 1, 1}));
  EXPECT_TRUE(counted[0].Contains({3, 2}));
  EXPECT_FALSE(counted[0].Contains({103, 2}));
  EXPECT_EQ(counted[1], authored[1]);
  EXPECT_EQ(authored[0].x, 103) << "the authored step is left as it is";
}

constexpr char kSmall[] = R"(# two levels
picture dot
  palette
    . FFFFFF empty
    k 000000 filled
  grid
    k.
    .k

level One
step Look Here
  mode ClickNext
  size 2 1
  grid :.
  highlight 100 0 1 1
  text tutorial_clues
  button button_next
step Solve
  mode FinishPicture
  picture dot
  grid
    :.
    .:
  show hearts hints
  block switch
  hints 2 on
  animator TouchFirst duration 0.5 delay 0.1 lock
level Two
step Only
  mode Wait2Sec
  size 3 3
)";

TEST(TutorialText, ReadsLevelsStepsAndPictures) {
  std::vector<std::string> errors;
  const TutorialContent c = ParseTutorialContent(kSmall, &errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  ASSERT_EQ(c.levels.size(), 2u);
  ASSERT_EQ(c.levels[0].steps.size(), 2u);
  const TutorialStep& look = c.levels[0].steps[0];
  EXPECT_EQ(look.Name, "Look Here");
  EXPECT_EQ(look.mode, EBToFinishStep::ClickNext);
  EXPECT_EQ(look.gridSize, (Vec2i{2, 1}));
  EXPECT_EQ(look.gridState, ":.");
  // Parsing keeps the authored column 100; only EffectiveHighlights takes the hundred off.
  EXPECT_EQ(look.highlights, (std::vector<CellRect>{{100, 0, 1, 1}}));
  EXPECT_EQ(look.Message.hideButton, "button_next");
  const TutorialStep& solve = c.levels[0].steps[1];
  // Grid rows lose their indentation and are joined by line feeds, one of the row breaks
  // ApplyCellMap accepts.
  EXPECT_EQ(solve.gridState, ":.\n.:");
  EXPECT_TRUE(solve.Params.showHearts && solve.Params.showHints && solve.Params.blockModeSwitchers);
  EXPECT_EQ(solve.giveHints, 2);
  EXPECT_TRUE(solve.hintModeOn);
  ASSERT_EQ(solve.animators.size(), 1u);
  EXPECT_EQ(solve.animators[0].mode, TutorMode::TouchFirst);
  EXPECT_FLOAT_EQ(solve.animators[0].duration, 0.5f);
  EXPECT_TRUE(solve.animators[0].lockUntilFinished);
  const TutorialPicture* dot = c.Picture("dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->filled, (std::vector<bool>{true, false, false, true}));
  // Progress past the end shows the last level's last step.
  EXPECT_EQ(c.StepAt({7, 9})->Name, "Only");
  // Level and step are clamped separately: step 5 of level 0 becomes its last step and does not
  // run on into level Two.
  EXPECT_EQ(c.StepAt({0, 5})->Name, "Solve");
  EXPECT_EQ(c.StepAt({-1, -1})->Name, "Look Here");
}

TEST(TutorialText, BrokenFilesSayWhatAndWhere) {
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  const std::string head = "level L\nstep S\n  mode ClickNext\n  button b\n";
  const Case cases[] = {
      {"unknown mode", "level L\nstep S\n  mode Jump\n", "line 3: unknown mode 'Jump'"},
      {"unknown key", head + "  colour red\n", "line 5: unknown key 'colour'"},
      {"bad rectangle", head + "  highlight 0 0 0 1\n", "line 5: a rectangle needs"},
      {"bad action", head + "  action 0 0 1 1 Paint\n", "line 5: an action is"},
      {"no picture", "level L\nstep S\n  mode FinishPicture\n", "a FinishPicture step needs a picture"},
      {"unknown picture", head + "  picture cat\n", "no picture 'cat'"},
      {"a click step without a button", "level L\nstep S\n  mode ClickNext\n", "a ClickNext step needs a button"},
      {"step before a level", "step S\n  mode Nothing\n", "line 1: a step before any level"},
      {"ink not in the palette", "picture p\n  palette\n    . FFFFFF empty\n  grid\n    .z\n" + head,
       "'z' is not in its palette"},
      {"empty", "# nothing\n", "the tutorial has no level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> errors;
    ParseTutorialContent(c.text, &errors);
    // Stops here when nothing was reported, since the next check reads the first error. That check
    // looks for a fragment, so the rest of the message may change freely.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace nonogram

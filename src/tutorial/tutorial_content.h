// The tutorial as authored data: levels of steps, each step a grid (a cell
// map or a picture), highlighted cells, a message given as localisation keys,
// the controls it shows and what ends it. The shipped tutorial is the text
// file assets/tutorial/tutorial.txt (format in assets/tutorial/README.md);
// this file reads it and turns a step into the cells it sets up. Nothing
// here draws: GameTutorial (game_tutorial.h) plays the steps on the board.
//
// Sections: modes and actions · records · the cell map · reading the text.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cell_state.h"
#include "engine/base/math.h"

namespace nonogram {

// ---- Modes and actions -------------------------------------------------------------

// What ends a step.
enum class EBToFinishStep {
  Nothing = 0,          // never (only an outside call moves on)
  ClickNext = 1,        // the advice button, or an animator that leads on, is pressed
  FillHighlights = 2,   // every highlighted cell is no longer empty
  ClickCross = 3,       // a non-solid highlighted cell is crossed
  FinishPicture = 4,    // the picture is solved
  ClickHints = 5,       // the hint button is pressed
  UseAllHints = 6,      // the step's hints are spent
  Wait2Sec = 7,         // a touch after the step's lock of 3.5 s
  SelectDotMode = 8,    // the dot tool is selected
  SelectCrossMode = 9,  // the cross tool is selected
};

// What an area action does to each of its cells.
enum class EBActionToCell {
  No = 0,                 // nothing
  SetMarked = 1,          // solid, shows a dot
  SetCrossed = 2,         // not solid, shows a cross
  SetCrossButUnmark = 3,  // not solid, its mark unchanged
  SetRed = 4,             // its dot (solid) or its cross (not solid) drawn in the error colour
};

// What an animated helper shows (tutor_animator.h).
enum class TutorMode {
  Custom = 0,          // a still picture
  TurnDot = 1,         // the hand moves from the cross half of the switch to the dot half and presses
  TurnCross = 2,       // the hand moves from the dot half to the cross half and presses
  HowToDraw = 3,       // dots selected, then a drag along the first row while it fills
  Questions = 4,       // the path's elements pulse
  TouchFirst = 5,      // the hand presses the first cell
  ExpandToAdvice = 6,  // no animation; the object sits in the advice panel
  PulseRow = 7,        // the first row's clue pulses in bold
  ArrowToAppear = 8,   // an arrow turns and fades in once
  ShowColumns = 9,     // the column clues slide in, once
  FillRow = 10,        // the hand drags from the first to the fifth cell of the first row
};

// Names as the text file and the state dump write them ("ClickNext"); nullopt for an unknown name.
const char* Name(EBToFinishStep mode);
const char* Name(EBActionToCell action);
const char* Name(TutorMode mode);
std::optional<EBToFinishStep> FinishModeFromName(std::string_view name);
std::optional<EBActionToCell> CellActionFromName(std::string_view name);
std::optional<TutorMode> TutorModeFromName(std::string_view name);

// ---- Records -----------------------------------------------------------------------

// A rectangle of cells from the top-left: x, y, width, height. A highlight
// with x >= 100 is hidden: it counts at column x - 100 but draws no frame.
struct CellRect {
  int x = 0, y = 0, w = 1, h = 1;
  bool Contains(engine::Vec2i c) const { return c.x >= x && c.y >= y && c.x < x + w && c.y < y + h; }
  bool operator==(const CellRect&) const = default;
};

// Hidden highlights start at this column.
inline constexpr int kHiddenHighlightColumn = 100;

// Cells changed by an action after the cell map.
struct GridModificator {
  CellRect area;
  EBActionToCell action = EBActionToCell::No;
};

// The advice of a step: localisation keys (an empty one hides its part).
struct TutorialMessage {
  std::string icon;        // an icon's name (ui/icons), empty for none
  std::string title;       // the caption
  std::string text;        // the advice; may hold <o>…</o> (orange) and <g>…</g> (green)
  std::string hideButton;  // the advice button's caption; empty hides the button
};

// Which controls a step shows.
struct TutorialStepParams {
  bool showHearts = false;          // the hearts (else the screen caption in their place)
  bool showMode = true;             // carried, not read
  bool showHints = false;           // the hint button
  bool blockModeSwitchers = false;  // the dot/cross switch ignores touches
};

// An animated helper placed by a step.
struct AnimatorSpec {
  TutorMode mode = TutorMode::Custom;
  float duration = 1;              // the sequence runs with 1.5 × this
  float delay = 0;                 // before the sequence starts
  int customParam = 0;             // ArrowToAppear: the highlight it points at
  bool lockUntilFinished = false;  // cells wait until the first run has played
};

struct TutorialStep {
  std::string Name;  // shown in the name label; the analytics step id
  TutorialMessage Message;
  TutorialStepParams Params;
  // Columns and rows for a step without a picture; (0, 0) keeps the board,
  // a negative width hides it.
  engine::Vec2i gridSize{0, 0};
  std::string pictureToLoad;  // a picture of the content (by id), or empty
  EBToFinishStep mode = EBToFinishStep::Nothing;
  std::vector<CellRect> highlights;  // as authored (hidden ones with x >= 100)
  std::string gridState;             // the cell map, rows split by "/" or line feeds
  std::string textToFinish;          // carried, not shown
  std::vector<GridModificator> customModificationsOnLoad;
  // What the step does once its grid is set up.
  int giveHints = 0;        // the session's hint balance for the step
  bool hintModeOn = false;  // the step starts in hint mode
  std::vector<AnimatorSpec> animators;
  int line = 0;  // where the step starts in its file, for messages
};

struct TutorialLevel {
  std::string Name;
  std::vector<TutorialStep> steps;
};

// A picture the tutorial solves: its cells and the finished colours.
struct TutorialPicture {
  std::string id;  // its name is the localisation key "pic_" + id
  engine::Vec2i size{0, 0};
  std::vector<bool> filled;                // x + y × width, row 0 at the top
  std::vector<engine::Color> colors;       // the same order
};

struct TutorialContent {
  std::vector<TutorialLevel> levels;
  std::map<std::string, TutorialPicture> pictures;
  bool Empty() const { return levels.empty(); }
  // The step at (level, step), each index clamped into range; null without levels or steps.
  const TutorialStep* StepAt(engine::Vec2i progress) const;
  const TutorialPicture* Picture(const std::string& id) const;
};

// ---- The cell map --------------------------------------------------------------------

// The characters of a cell map: solid with a dot, not solid with a cross,
// solid and empty (the player fills it), not solid and empty.
inline constexpr std::string_view kGridStateMap = "*x:.";

// The rows of a cell map (split at line feeds and "/"), row 0 first.
std::vector<std::string> SplitCellMap(std::string_view map);

// A step's grid as it starts: the solution and the marks.
struct StepGrid {
  engine::Vec2i size{0, 0};
  std::vector<bool> solid;          // x + y × width, row 0 at the top
  std::vector<CellState> states;    // the marks shown
  std::vector<engine::Vec2i> red;   // cells drawn in the error colour
};

// Applies `map` to a grid: each known character sets its cell's solid flag
// and mark; any other character, and whatever lies past the grid, leaves
// its cell as it was.
void ApplyCellMap(std::string_view map, StepGrid& grid);
// Applies the step's area actions in order, row by row, skipping cells off the grid.
void ApplyModifications(const std::vector<GridModificator>& actions, StepGrid& grid);
// The grid a step sets up over `base` (an empty board of its size, or its picture's solution).
StepGrid BuildStepGrid(const TutorialStep& step, StepGrid base);
// The highlights as they count: hidden ones moved back by 100 columns.
std::vector<CellRect> EffectiveHighlights(const std::vector<CellRect>& authored);

// ---- Reading the text ------------------------------------------------------------------

// Where the shipped tutorial lies under the asset folder.
inline constexpr char kTutorialFile[] = "tutorial/tutorial.txt";

// Reads tutorial text. Each problem is reported as "line N: …" in `errors`;
// the content is usable only when there are none.
TutorialContent ParseTutorialContent(std::string_view text, std::vector<std::string>* errors);
// Reads the tutorial file (a missing or unreadable file is one error).
TutorialContent LoadTutorialContent(const std::filesystem::path& file, std::vector<std::string>* errors);

}  // namespace nonogram

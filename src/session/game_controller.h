// The controller of the game screen: owns the puzzle being played, turns
// touches on the board into cell changes under the gesture rules, reacts to
// every change (line checks, waves, sounds, first-time events), detects the
// end of the puzzle and runs the finish, and drives the dot/cross switch and
// the hearts.
//
// Gestures: a press picks the cell the gesture starts on and the state it
// writes; moving then reaches only cells in the start row or column. The
// second changed cell locks the gesture to its line, and later positions are
// projected onto that line. Fast swipes fill the cells they jump over.
//
// Sections: screen elements · session state · activation and levels ·
// board input · cell changes and finish · mode switch · lives · queries.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/cell_state.h"
#include "core/picture_data.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
struct PointerEventData;
}  // namespace engine

namespace nonogram {

class CrossCell;
class CrossGrid;
class LocalizedText;
class MenuScreen;

class GameController : public engine::Cloneable<GameController> {
 public:
  // Lives a new puzzle starts with.
  static constexpr int kMaxLives = 3;
  // Horizontal drag on the switch that flips it, in layout units.
  static constexpr float kSwitchDragThreshold = 25;

  // ---- Screen elements (set by the screen's builder; copies are remapped) ----
  // The board.
  CrossGrid* grid = nullptr;
  // The screen this controller lives on (its open and unblock events run OnActivate).
  MenuScreen* screen = nullptr;
  // The switch's object: taps and drags are read in its own space.
  engine::SceneObject* modeSwitch = nullptr;
  // Shown in dot mode (0) and in cross mode (1): the switch's selected segment.
  std::array<engine::SceneObject*, 2> modeIndicators{};
  // The hearts, left to right; a lost life hides the last one still shown.
  std::vector<engine::SceneObject*> hearts;
  // The difficulty caption (optional).
  LocalizedText* caption = nullptr;

  // ---- Session state -------------------------------------------------------
  // The puzzle being played.
  PictureData picture;
  // The picture's index in the current level set; -1 before the first.
  int CurrentLevelNum = -1;
  // Touches are ignored (a mistake is being shown).
  bool isDisabledDrawing = false;
  // The puzzle is finished.
  bool isResult = false;
  // The current gesture may change no more cells.
  bool touchCanceled = false;
  // The next cell change plays no sound.
  bool noSoundNextTouch = false;
  // Lives left in this puzzle.
  int lives = kMaxLives;

  // ---- Activation and levels -------------------------------------------------
  // Runs each time the game screen is opened or uncovered; acts on the screen parameter.
  void OnActivate();
  // Starts the level at the current progress of the current difficulty.
  virtual void LoadNewPicture();

  // ---- Board input -------------------------------------------------------------
  // A press on the board (screen position); the secondary button uses the other tool.
  void OnTouchDown(const engine::PointerEventData& e);
  // A move of the pressed pointer over the board (screen position).
  void OnTouchMove(const engine::PointerEventData& e);
  // A press at a position in the board's layout space.
  void OnTouchDown_Pos(engine::Vec2 pos);
  // A move to a position in the board's layout space.
  void OnTouchMove_Pos(engine::Vec2 pos);
  // Starts a gesture on a cell.
  void OnTouchDown(CrossCell& cell);
  // The gesture reached a cell.
  void OnTouchEnter(CrossCell& cell);
  // Writes the gesture's state into a cell when the rules allow it; true when written (or refused as a mistake).
  virtual bool TryToChangeCell(CrossCell& cell);

  // ---- Cell changes and finish -------------------------------------------------------
  // After a cell changed: line checks, sound, finish test, waves.
  void OnCellUpdated(CrossCell& cell);
  // Calls FinishPicture once every line of the board is complete.
  virtual void CheckFinish();
  // Ends the puzzle: clears the saved game, reveals the picture, counts the progress, opens the win screen.
  virtual void FinishPicture();
  // The board's rectangle on screen in pixels (y down): where the win screen's picture starts.
  engine::Rect BoardScreenRect() const;

  // ---- Mode switch -------------------------------------------------------------------
  // True in dot mode, false in cross mode.
  bool Mode() const { return isMarkMode_; }
  // Selects dots (true) or crosses and shows it on the switch.
  void SetMode(bool dots);
  // Flips the mode, unless the puzzle is finished.
  void ToggleMode();
  // A tap on the switch: its right half selects dots, its left half crosses.
  void OnClickToggleMode(const engine::PointerEventData& e);
  // A drag on the switch begins.
  void OnDragStartToggleMode(const engine::PointerEventData& e);
  // The drag moves: past 25 units sideways it selects dots (rightwards) or crosses.
  void OnDragToggleMode(const engine::PointerEventData& e);

  // ---- Lives -----------------------------------------------------------------------------
  // Seconds of the mistake: the flash to the error colour, the hold before fading back, the fade.
  static constexpr float kMistakeFlash = 0.3f, kMistakeHold = 1.0f, kMistakeFade = 0.5f;
  // A move the cell refused: the gesture ends, a life is lost and the mistake is shown.
  void OnMistake(CrossCell& cell);
  // The mistake animation on a cell; drawing is off until it ends with the cell's right answer.
  void ExplodeFieldFromCell(CrossCell& cell);

  // ---- Queries -------------------------------------------------------------------------------
  // The picture's id, or "" without a picture.
  std::string LevelID() const;
  // Number of cells in `state`.
  int GetAmountOf(CellState state) const;
  // Dots per filled cell (dots) or crosses per empty cell, as a fraction.
  float GetSolvedPercent(bool dots = true) const;
  // Number of filled cells of the picture.
  int SolidsOnLevel() const { return solids_; }
  // The gesture's start cell (a component is -1 once the gesture is locked to a line).
  engine::Vec2i DragFrom() const { return dragFrom_; }
  // The state the current gesture writes.
  CellState DragMode() const { return dragMode_; }

  // ---- Component hooks -----------------------------------------------------------------------
  // Binds activation to the screen's open and unblock events.
  void Awake() override;
  // Stops the mistake animation.
  void OnDestroy() override;
  // Points a copy at its own screen elements.
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  bool HasGame() const;
  void BindCells();
  void ShowMode();
  void ShowHearts();
  void FireEvent(const std::string& name) const;
  void EndMistake(CrossCell& cell);

  bool isMarkMode_ = true;
  bool gestureDots_ = true;  // the tool of the current gesture (the secondary button swaps it)
  bool isSwitcherDragging_ = false;
  engine::Vec2 switchDelta_{0, 0};
  int solids_ = 0;
  engine::Vec2i dragFrom_{0, 0};
  engine::Vec2i lastTouched_{0, 0};
  engine::Vec2i lastUpdated_{0, 0};
  CellState dragMode_ = CellState::Unchecked;
  CellState dragModeImpact_ = CellState::Unchecked;
};

}  // namespace nonogram

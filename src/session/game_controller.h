// The controller of the game screen: owns the puzzle being played, turns
// touches on the board into cell changes under the gesture rules, reacts to
// every change (line checks, waves, sounds, first-time events), detects the
// end of the puzzle and runs the finish, and drives the dot/cross switch,
// the lives, the classic mode with undo, the hints and the saved game.
// The implementation is split by concern: game_controller.cpp (levels,
// input, finish, switch), _lives.cpp (lives, mistakes, classic mode, undo),
// _hints.cpp (hints, free hints, start crosses), _saved.cpp (saved game).
//
// Gestures: a press picks the cell the gesture starts on and the state it
// writes; moving then reaches only cells in the start row or column. The
// second changed cell locks the gesture to its line, and later positions are
// projected onto that line. Fast swipes fill the cells they jump over.
//
// Sections: screen elements · session state · activation and levels ·
// board input · cell changes and finish · mode switch · lives · classic
// mode · hints · start crosses · queries · component hooks.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/cell_state.h"
#include "board/picture_data.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "marketing/event_subject.h"

namespace engine {
class Image;
class Label;
class SceneObject;
struct PointerEventData;
}  // namespace engine

namespace nonogram {

class Aligner;
class CrossCell;
class CrossGrid;
class GameData;
class LocalizedText;
class MenuScreen;

// The classic mode's controls under the board.
struct ClassicControls {
  engine::SceneObject* holder = nullptr;          // shown only in the classic mode
  engine::SceneObject* undoButton = nullptr;      // the undo button
  engine::SceneObject* undoIndicator = nullptr;   // shown while there is something to undo (optional)
  engine::Label* dotsCounter = nullptr;           // "dots/filled cells", with a red "(!)" when all are placed wrongly
  Aligner* dotsAligner = nullptr;                 // re-centres the counter's group (optional)
  engine::SceneObject* mistakesCounter = nullptr; // hidden by the session (optional)
};

// The hint button and the free-hint counter.
struct HintControls {
  engine::SceneObject* button = nullptr;          // the hint button
  engine::Label* counter = nullptr;               // hints left, or "Ad"
  engine::SceneObject* counterHolder = nullptr;   // the counter's badge (shown with the counter)
  engine::SceneObject* videoIcon = nullptr;       // shown when a video would earn a hint
  engine::Image* background = nullptr;            // coloured with `colors`
  std::array<engine::Color, 2> colors{};          // 0: hints available, 1: unavailable
  engine::SceneObject* modeIndicator = nullptr;   // shown while hint mode is on
  engine::Label* freeCounter = nullptr;           // "free hints left/10"
};

// The hearts' two looks: index 0 a life left, 1 a life lost.
struct HeartLooks {
  std::array<engine::Color, 2> colors{};
};

class GameController : public engine::Cloneable<GameController>, public SessionFacts {
 public:
  // Lives a new puzzle starts with.
  static constexpr int kMaxLives = 3;
  // Free hints a player may take per calendar day.
  static constexpr int kFreeHintsPerDay = 10;
  // The saved-game record's text for "no saved game".
  static constexpr const char* kNoSavedGame = "";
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
  // The hearts, left to right; a lost life turns the last full one to the lost look.
  std::vector<engine::SceneObject*> hearts;
  // The hearts' looks for a life left and a life lost.
  HeartLooks heartLooks;
  // The difficulty caption (optional).
  LocalizedText* caption = nullptr;
  // Shown over a mistaken cell; its first two children are the rings that spread from it.
  engine::SceneObject* errorIndicator = nullptr;
  // The classic mode's controls (any part may be missing).
  ClassicControls classic;
  // The hint button and the free-hint counter (any part may be missing).
  HintControls hint;
  // The board with its clues (the screen's layout places it).
  engine::SceneObject* playArea = nullptr;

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
  // Whether this puzzle runs the classic mode without lives.
  bool IsHeartlessMode() const override { return heartless_; }
  // Hints earned on this screen, spent before the stored ones (kept in the saved game).
  int HintBalance() const { return hintBalance_; }
  // Sets the session hint balance and refreshes the hint button.
  void SetHintBalance(int value);

  // ---- Activation and levels -------------------------------------------------
  // Runs each time the game screen is opened or uncovered; acts on the screen parameter.
  void OnActivate();
  // Starts the level at the current progress of the current difficulty.
  virtual void LoadNewPicture();
  // Writes the current difficulty's saved game, or clears it when the puzzle is over.
  void SaveCurrentGame();
  // Restores the current difficulty's saved game; false (and a new level) when it cannot be.
  bool LoadSavedGame();
  // The app goes to the background (the game in progress is saved) or comes back
  // (the time away does not count as time on the puzzle).
  void OnApplicationPause(bool paused) override;
  // The app quits: the game in progress is saved.
  void OnApplicationQuit() override;
  // The app gains or loses focus: the banner follows the screen.
  void OnApplicationFocus(bool focused) override;
  // Seconds the puzzle has been played (unscaled time).
  double LevelDurationTime() const;
  // Moves the start so that the puzzle has been played `seconds`.
  void SetLevelDurationTime(double seconds);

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

  // The no-solution popup: all dots are placed, `mistakes` of them wrongly.
  void ShowNoSolutionScreen(int mistakes = 1);
  // A short attention pulse on a graphic (bound to screen elements).
  void ShowBetter(engine::SceneObject& graphic);

  // ---- Lives -----------------------------------------------------------------------------
  // Seconds of the mistake: the flash to the error colour and the rings, then a hold and the fade back.
  static constexpr float kMistakeFlash = 0.3f, kMistakeRings = 0.5f, kMistakeHold = 0.5f, kMistakeFade = 0.5f;
  // The whole mistake animation.
  static constexpr float kMistakeDuration = kMistakeRings + kMistakeHold + kMistakeFade;
  // Adds lives, never past three, and shows them on the hearts.
  void AddMoreLives(int count);
  // Three lives again.
  void RestoreLives() { AddMoreLives(kMaxLives); }
  // A move the cell refused: the gesture ends, a life is lost and the mistake is shown.
  void OnMistake(CrossCell& cell);
  // After a mistake that left lives (the tutorial reacts here).
  virtual void OnWrongCell() {}
  // The last life is gone: the out-of-lives screen, unless the mistake completes the puzzle.
  virtual void OnLivesFinished();
  // The mistake animation on a cell; drawing is off until it ends with the cell's right answer.
  void ExplodeFieldFromCell(CrossCell& cell);

  // ---- Classic mode ------------------------------------------------------------------------
  // Applies the puzzle's mode to the board, the hearts and the classic controls.
  void SetupForHeartlessState();
  // Refreshes the dots counter, the undo indicator and the no-solution warning.
  void RefreshClassicModeData(bool isNotUser = false);
  // Records a cell's state before the current gesture or hint changes it (classic mode only).
  void AddCancellableAction(engine::Vec2i coord, CellState oldState);
  // Forgets every undo step; the next change opens a new one.
  void ResetCancellableAction();
  // Takes back the last gesture or hint (the undo button; Ctrl+Z on a desktop).
  void OnClickUndo();
  // Steps that can be undone.
  size_t UndoDepth() const { return undoQueue_.size(); }

  // ---- Hints -------------------------------------------------------------------------------
  // Whether the next touch reveals a cell.
  bool IsHintMode() const { return isHintMode_; }
  // Enters or leaves hint mode and shows it.
  void SetHintMode(bool on);
  // The hint button: toggles hint mode, or asks for a video when no hint is left.
  void ToggleHint();
  // Refreshes the hint button: counter, video offer, colour; re-checks every second while nothing is on offer.
  void CheckEnvironmentStateForHint();
  // The free-hint button: a video earns one of the day's free hints.
  void OnWatchFreeHint();
  // Starts a new day's free hints when the date changed, and shows what is left.
  void UpdateFreeHintCounter();
  // Free hints still to take today.
  int FreeHintsLeftToday() const;

  // ---- Start crosses -------------------------------------------------------------------------
  // Crosses the current difficulty's share of the empty cells.
  void AddStartCrosses();
  // Crosses `amount` of the empty cells at random, silently, and counts the filled cells.
  void AddStartCrosses(float amount);

  // ---- Queries -------------------------------------------------------------------------------
  // The picture's id, or "" without a picture.
  std::string LevelID() const;
  // Number of cells in `state`.
  int GetAmountOf(CellState state) const;
  // Dots standing on empty cells (crosses on filled cells are not counted).
  int GetAmountOfWrong() const;
  // Dots per filled cell (dots) or crosses per empty cell, as a fraction.
  float GetSolvedPercent(bool dots = true) const;
  // The first complete line's text (columns first), or "" when none is.
  std::string GetSomeSolvedColumnDescription() const;
  // Whether a puzzle is being played (lives left, not finished, a picture).
  bool HasGame() const;

  // SessionFacts: what the analytics events read.
  std::string LevelId() const override { return LevelID(); }
  float SolvedFraction(bool dots) const override { return GetSolvedPercent(dots); }
  int LivesLeft() const override { return lives; }
  double LevelDuration() const override { return LevelDurationTime(); }
  // The tool of the current gesture: the switch's, or the other one under the secondary button.
  bool IsDotMode() const override { return gestureDots_; }
  int WrongCount() const override { return GetAmountOfWrong(); }
  std::string SomeSolvedLineDescription() const override { return GetSomeSolvedColumnDescription(); }
  // Number of filled cells of the picture.
  int SolidsOnLevel() const { return solids_; }
  // The gesture's start cell (a component is -1 once the gesture is locked to a line).
  engine::Vec2i DragFrom() const { return dragFrom_; }
  // The state the current gesture writes.
  CellState DragMode() const { return dragMode_; }

  // ---- Component hooks -----------------------------------------------------------------------
  // Binds activation to the screen's open and unblock events.
  void Awake() override;
  // Hides the banner with the screen.
  void OnDisable() override;
  // Stops the mistake animation and the hint re-check.
  void OnDestroy() override;

  // Points a copy at its own screen elements.
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  using UndoGroup = std::vector<std::pair<engine::Vec2i, CellState>>;
  // Starts a puzzle's board: the mode, the picture, drawing on, dot mode, the error indicator's size.
  void StartBoard();
  void BindCells();
  void ShowMode();
  void ShowHearts();
  void FireEvent(const std::string& name) const;
  void EndMistake(CrossCell& cell);
  void HideErrorIndicator();
  // Fires the 2-second mis-click event when the tool changes right after a mistake.
  void CheckMisclick() const;
  // A touch in hint mode.
  void HintRequest(CrossCell& cell);
  // Whether any hint (session or stored) is left.
  bool HasHints() const;
  int StoredHints() const;
  void SpendHint();
  // Seconds on the unscaled clock.
  double Now() const;

  // The difficulty the puzzle was started in (-1 before the first): where its record is kept.
  int puzzleDifficulty_ = -1;
  int PuzzleDifficulty(const GameData& data) const;
  bool heartless_ = false;
  bool isHintMode_ = false;
  int hintBalance_ = 0;
  double levelStartTime_ = 0;
  double pausedAt_ = -1;  // when the app went to the background, -1 while it is in front
  // The right answer a running mistake animation is about to show: saved as if shown.
  struct PendingAnswer {
    engine::Vec2i coord;
    CellState state;
  };
  std::optional<PendingAnswer> pendingAnswer_;
  std::vector<UndoGroup> undoQueue_;
  bool startUndoSequence_ = true;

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

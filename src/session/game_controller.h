// The controller of the game screen: the presenter of the play session.
// The puzzle's state and rules live in a `PlaySession` (core/play_session.h);
// this component turns touches into its calls and maps what it reports to
// the board's views, the hearts and counters, sounds, analytics and screens.
// It also acts on the screen parameter when the screen opens, runs the
// finish, the dot/cross switch, the hint button, the saved game and the
// app's pause and quit.
//
// The implementation is split by concern: game_controller.cpp (activation,
// levels, input, the session's events, finish, switch, focus),
// _lives.cpp (hearts, the mistake animation, the classic mode's counter,
// the no-solution popup, undo and redo), _hints.cpp (hints, free hints,
// start crosses), _saved.cpp (the saved game and its move log, replays).
//
// Sections: screen parts · activation and levels · board input · cell
// changes and finish · mode switch · lives · classic mode · hints · saved
// game and move log · queries · component hooks.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/cross_grid.h"
#include "board/picture_data.h"
#include "core/play_session.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/localized_text.h"
#include "marketing/event_subject.h"
#include "session/cursor_control.h"
#include "ui/layout_pieces.h"
#include "ui/menu_screen.h"

namespace engine {
struct KeyPress;
struct PointerEventData;
}  // namespace engine

namespace nonogram {

class CrossCell;
class GameData;
class Marketing;
class MenuController;

// The parts below are Refs owned by the controller (its parts_ member), so a
// copied game screen's controller points at the copy's own parts.

// The classic mode's controls under the board.
struct ClassicControls {
  explicit ClassicControls(engine::Component* owner)
      : holder(owner), undoButton(owner), undoIndicator(owner), dotsCounter(owner), dotsAligner(owner),
        mistakesCounter(owner), redoButton(owner) {}
  engine::Ref<engine::SceneObject> holder;           // shown only in the classic mode
  engine::Ref<engine::SceneObject> undoButton;       // the undo button
  engine::Ref<engine::SceneObject> undoIndicator;    // shown while there is something to undo (optional)
  engine::Ref<engine::Label> dotsCounter;            // "dots/filled cells", with a red "(!)" when all are placed wrongly
  engine::Ref<Aligner> dotsAligner;                  // re-centres the counter's group (optional)
  engine::Ref<engine::SceneObject> mistakesCounter;  // hidden by the session (optional)
  engine::Ref<engine::SceneObject> redoButton;       // plays an undone move again (optional)
};

// The hint button and the free-hint counter.
struct HintControls {
  explicit HintControls(engine::Component* owner)
      : button(owner), counter(owner), counterHolder(owner), videoIcon(owner), background(owner),
        modeIndicator(owner), freeCounter(owner) {}
  engine::Ref<engine::SceneObject> button;         // the hint button
  engine::Ref<engine::Label> counter;              // hints left, or "Ad"
  engine::Ref<engine::SceneObject> counterHolder;  // the counter's badge (shown with the counter)
  engine::Ref<engine::SceneObject> videoIcon;      // shown when a video would earn a hint
  engine::Ref<engine::Image> background;           // coloured with `colors`
  std::array<engine::Color, 2> colors{};           // 0: hints available, 1: unavailable
  engine::Ref<engine::SceneObject> modeIndicator;  // shown while hint mode is on
  engine::Ref<engine::Label> freeCounter;          // "free hints left/10"
};

// What the screen's builder fills in for the controller to draw on (see EditParts).
struct GameScreenParts {
  explicit GameScreenParts(engine::Component* owner)
      : grid(owner), screen(owner), modeSwitch(owner), modeIndicators(owner, 2), heartsRow(owner), hearts(owner),
        caption(owner), errorIndicator(owner), classic(owner), hint(owner), playArea(owner), lineCounter(owner),
        lineCounterLabel(owner), boardTrigger(owner), cursor(owner) {}
  engine::Ref<CrossGrid> grid;                       // the board
  engine::Ref<MenuScreen> screen;                    // its open and unblock events run OnActivate
  engine::Ref<engine::SceneObject> modeSwitch;       // taps and drags are read in its own space
  engine::RefList<engine::SceneObject> modeIndicators;  // shown in dot mode (0) and in cross mode (1)
  engine::Ref<engine::SceneObject> heartsRow;        // the hearts' row (hidden with them in the classic mode)
  engine::RefList<engine::SceneObject> hearts;       // left to right
  std::array<engine::Color, 2> heartColors{};        // a life left, a life lost
  engine::Ref<LocalizedText> caption;                // the difficulty (optional)
  engine::Ref<engine::SceneObject> errorIndicator;   // over a mistaken cell; its first two children are rings
  ClassicControls classic;
  HintControls hint;
  engine::Ref<engine::SceneObject> playArea;         // the board with its clues (the layout places it)
  engine::Ref<engine::SceneObject> lineCounter;      // the badge counting a keyboard line's cells (optional)
  engine::Ref<engine::Label> lineCounterLabel;       // its number
  engine::Ref<engine::EventTrigger> boardTrigger;    // the board area's pointer events, set by SetupControlsMode
  CursorParts cursor;                                // the cursor control mode's elements
};

// The keyboard's cursor on the board. It starts hidden at (0, 0) of each
// puzzle, hides on the next pointer press and shows again on the next arrow key.
struct KeyboardCursor {
  CellCoord cell{0, 0};
  bool shown = false;
  // A line is being drawn (Shift held while moving): pressed on `lineStart`, dragged to `cell`.
  bool drawing = false;
  CellCoord lineStart{0, 0};
  // The line's direction once the cursor moved: -1 none yet, 0 along the row, 1 along the column.
  int axis = -1;
};

class GameController : public engine::Cloneable<GameController>, public SessionFacts {
 public:
  // Lives a new puzzle starts with.
  static constexpr int kMaxLives = PlaySession::kMaxLives;
  // Free hints a player may take per calendar day.
  static constexpr int kFreeHintsPerDay = 10;
  // Horizontal drag on the switch that flips it, in layout units.
  static constexpr float kSwitchDragThreshold = 25;
  // Seconds of the mistake: the flash to the error colour and the rings, then a hold and the fade back.
  static constexpr float kMistakeFlash = 0.3f, kMistakeRings = 0.5f, kMistakeHold = 0.5f, kMistakeFade = 0.5f;
  // The whole mistake animation.
  static constexpr float kMistakeDuration = kMistakeRings + kMistakeHold + kMistakeFade;

  // ---- Screen parts -----------------------------------------------------------------
  // Filled in once by the screen's builder, in place.
  GameScreenParts& EditParts() { return parts_; }
  const GameScreenParts& parts() const { return parts_; }
  CrossGrid* grid() const { return parts_.grid; }

  // ---- Activation and levels -------------------------------------------------------
  // Runs each time the game screen is opened or uncovered; acts on the screen parameter.
  void OnActivate();
  // Starts the level at the current progress of the current difficulty.
  virtual void LoadNewPicture();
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

  // ---- Board input -------------------------------------------------------------------
  // A press on the board (screen position); the secondary button uses the other tool.
  void OnTouchDown(const engine::PointerEventData& e);
  // A move of the pressed pointer over the board (screen position).
  void OnTouchMove(const engine::PointerEventData& e);
  // A press at a position in the board's layout space.
  void OnTouchDown_Pos(engine::Vec2 pos);
  // A move to a position in the board's layout space.
  void OnTouchMove_Pos(engine::Vec2 pos);
  // A press on a cell with the current gesture tool.
  void OnTouchDown(CellCoord cell);
  // The gesture's pointer reached a cell (or a position outside the board).
  void OnTouchMove(CellCoord cell);
  // Decides one reached cell by the gesture rules; true when written (or refused as a mistake).
  virtual bool TryToChangeCell(CellCoord cell);

  // ---- Keyboard play (game_controller_keys.cpp) ---------------------------------------
  // A key on the board (board_keys.h); true when it was a board key.
  bool OnKey(const engine::KeyPress& key);
  const KeyboardCursor& keyboardCursor() const { return keyCursor_; }
  // The cells of the line being drawn, from its start to the cursor (empty when none is).
  std::vector<CellCoord> LinePreview() const;
  // Hides the keyboard cursor (a pointer is used); the next arrow key shows it again.
  void HideKeyboardCursor();

  // ---- Cursor control mode (cursor_control.cpp) -------------------------------------------
  // The cursor mode is chosen and applies here: not in the tutorial, not on the 5 x 5 set.
  bool IsPenControl() const;
  // Installs the board area's handlers for the current control mode.
  void SetupControlsMode();
  // The cursor mode's pointer handlers on the board area.
  void OnTouchDown_Pen(const engine::PointerEventData& e);
  void OnTouchUp_Pen(const engine::PointerEventData& e);
  void OnTouchDragStart_Pen(const engine::PointerEventData& e);
  void OnTouchDrag_Pen(const engine::PointerEventData& e);
  // Ends a press or a line being drawn without applying anything (focus lost).
  void OnTouchCancel_Pen();
  // The long press's delay has passed: line drawing starts at the cursor.
  void ActivateLongPress();
  // The indicator's pressed or resting look; also shows the cursor's cell and its tool.
  void CursorIndicateActive(bool active);
  // Highlights the cursor's cell, or previews the line being drawn, and places the indicator and counter.
  void UpdateHighlightForCell();
  // Redraws the previewed cells from their own states.
  void ResetHighlights();
  // Shows the tool at the cursor (hidden while drawing, in hint mode and over a cross).
  void RefreshPenModeIndicator();
  // The board's size and the pointer's scale, after a resize.
  void RefreshPenControlTransforms();
  const PenControl& penControl() const { return pen_; }
  // The cell under the cursor (clamped onto the board).
  CellCoord PenCell() const;
  // The cells previewed by the cursor's line (start to cursor, row by row; empty when none is drawn).
  std::vector<CellCoord> PenPreview() const;
  // The screen was resized: the cursor keeps its place on the board.
  void OnRectTransformDimensionsChange() override;

  // ---- Cell changes and finish -----------------------------------------------------------
  // Calls FinishPicture once every line of the board is complete.
  virtual void CheckFinish();
  // Ends the puzzle: clears the saved game, reveals the picture, counts the progress, opens the win screen.
  virtual void FinishPicture();
  // The board's rectangle on screen in pixels (y down): where the win screen's picture starts.
  engine::Rect BoardScreenRect() const;

  // ---- Mode switch ---------------------------------------------------------------------------
  // True in dot mode, false in cross mode.
  bool Mode() const { return isMarkMode_; }
  // Selects dots (true) or crosses and shows it on the switch; leaves hint mode.
  void SetMode(bool dots);
  // Flips the mode, unless the puzzle is finished.
  void ToggleMode();
  // A tap on the switch: its right half selects dots, its left half crosses.
  void OnClickToggleMode(const engine::PointerEventData& e);
  // A tap on one half of the switch ("SwitchDot", "SwitchCross").
  void OnClickSwitchHalf(bool dots);
  // A drag on the switch begins.
  void OnDragStartToggleMode(const engine::PointerEventData& e);
  // The drag moves: past 25 units sideways it selects dots (rightwards) or crosses.
  void OnDragToggleMode(const engine::PointerEventData& e);
  // A short attention pulse on a graphic (bound to screen elements).
  void ShowBetter(engine::SceneObject& graphic);

  // ---- Lives ---------------------------------------------------------------------------------
  // Adds lives, never past three, and shows them on the hearts.
  void AddMoreLives(int count);
  // After a mistake that left lives (the tutorial reacts here).
  virtual void OnWrongCell() {}
  // The last life is gone on a mistake that does not finish the puzzle: the out-of-lives screen.
  virtual void OnLivesFinished();

  // ---- Classic mode ----------------------------------------------------------------------------
  // The no-solution popup: all dots are placed, `mistakes` of them wrongly.
  void ShowNoSolutionScreen(int mistakes = 1);
  // Takes back the last gesture or hint (the undo button; Ctrl+Z on a desktop).
  void OnClickUndo();
  // Plays the last undone gesture or hint again (the redo button; Ctrl+Shift+Z or Ctrl+Y).
  void OnClickRedo();
  // Steps that can be undone and redone.
  size_t UndoDepth() const { return session_.UndoDepth(); }
  size_t RedoDepth() const { return session_.RedoDepth(); }

  // ---- Hints -----------------------------------------------------------------------------------
  // Hints earned on this screen, spent before the stored ones (kept in the saved game).
  int HintBalance() const { return session_.SessionHints(); }
  // Sets the session hint balance and refreshes the hint button.
  void SetHintBalance(int value);
  // Whether the next touch reveals a cell.
  bool IsHintMode() const { return session_.IsHintMode(); }
  // Enters or leaves hint mode and shows it.
  void SetHintMode(bool on);
  // The hint button: toggles hint mode, or asks for a video when no hint is left.
  virtual void ToggleHint();
  // Refreshes the hint button: counter, video offer, colour; re-checks every second while nothing is on offer.
  void CheckEnvironmentStateForHint();
  // The free-hint button: a video earns one of the day's free hints.
  void OnWatchFreeHint();
  // Starts a new day's free hints when the date changed, and shows what is left.
  void UpdateFreeHintCounter();
  // Free hints still to take today.
  int FreeHintsLeftToday() const;
  // Crosses `amount` of the empty cells at random, silently.
  void AddStartCrosses(float amount);

  // ---- Saved game and move log ---------------------------------------------------------------
  // Writes the current difficulty's saved game and its move log, or clears them when the puzzle is over.
  void SaveCurrentGame();
  // Restores the current difficulty's saved game; false (and a new level) when it cannot be.
  bool LoadSavedGame();
  // Puts the board in a saved position with its lives and session hints (a continued game, a test's set-up).
  void RestorePosition(std::string_view statesMap, int lives, int sessionHints);
  // The moves played on this level since it started (or was restored).
  const MoveLog& Log() const { return session_.log(); }
  // Plays a move log on its level from its start, as the player would: false (and why) when it does not apply.
  bool ReplayLog(const MoveLog& log, std::string* error = nullptr);

  // ---- Queries ---------------------------------------------------------------------------------
  // The play session's model.
  const PlaySession& session() const { return session_; }
  // The puzzle being played.
  const PictureData& picture() const { return picture_; }
  // The picture's index in the current level set; -1 before the first.
  int CurrentLevelNum() const { return currentLevelNum_; }
  // Lives left in this puzzle.
  int Lives() const { return session_.Lives(); }
  // Touches are ignored (a mistake is being shown, or no life is left).
  bool IsDrawingDisabled() const { return session_.Blocked(); }
  // The puzzle is finished.
  bool IsFinished() const { return session_.Finished(); }
  // Number of cells in `state`.
  int GetAmountOf(CellState state) const { return session_.board().Count(state); }
  // Whether a puzzle is being played (lives left, not finished, a picture).
  bool HasGame() const { return session_.InProgress(); }
  // Whether this puzzle runs the classic mode without lives.
  bool IsHeartlessMode() const override { return session_.Classic(); }

  // SessionFacts: what the analytics events read.
  std::string LevelId() const override;
  float SolvedFraction(bool dots) const override { return session_.SolvedFraction(dots); }
  int LivesLeft() const override { return session_.Lives(); }
  double LevelDuration() const override { return LevelDurationTime(); }
  // The tool of the current gesture: the switch's, or the other one under the secondary button.
  bool IsDotMode() const override { return gestureTool_ == Tool::Dot; }
  int WrongCount() const override { return session_.board().WrongDots(); }
  std::string SomeSolvedLineDescription() const override { return session_.SomeSolvedLineDescription(); }

  // ---- Component hooks ---------------------------------------------------------------------------
  // Binds activation to the screen's open and unblock events.
  void Awake() override;
  // Hides the banner with the screen.
  void OnDisable() override;
  // Stops the mistake animation and the hint re-check.
  void OnDestroy() override;
  // Points a copy at its own screen elements.

 protected:
  // The session, for a derived controller's own rules.
  PlaySession& mutable_session() { return session_; }
  // Whether the board, the switch and the hint button take touches now (a tutorial blocks them between steps).
  virtual bool CanTouchBoard() const { return true; }
  virtual bool CanUseSwitch() const { return true; }
  // ---- What the screen reaches (game_controller.cpp): its stack, the game data, the analytics front.
  MenuController* Stack() const;
  GameData* Data() const;
  Marketing* Analytics() const;
  // A new puzzle on the board: the session, the grid, the tool and the hearts start afresh.
  void StartPicture(PictureData picture, int levelNum, int difficulty, bool classic);
  void FireEvent(const std::string& name) const;
  CrossCell* CellAt(CellCoord c) const;
  void HideErrorIndicator();
  // The cell the last change was on (where the reveal starts).
  CellCoord LastUpdatedCell() const { return lastUpdated_; }

 private:
  // ---- Levels (game_controller.cpp).
  void ShowClassicState();
  // No puzzle can be played: tells the player (a localisation key) and goes back.
  void LeaveUnplayable(const char* messageKey);
  double Now() const;
  int PuzzleDifficulty(const GameData& data) const;
  // ---- The session's events.
  void OnSessionEvent(const SessionEvent& e);
  void OnCellUpdated(const SessionEvent& e);
  void OnMistake(const SessionEvent& e);
  void RedrawBoard();
  // ---- Lives and mistakes (game_controller_lives.cpp).
  void ShowHearts();
  void ExplodeFieldFromCell(CellCoord cell, CellState answer);
  void EndMistake();
  void RefreshClassicModeData();
  // Fires the 2-second mis-click event when the tool changes right after a mistake.
  void CheckMisclick() const;
  void ShowMode();
  // ---- Keyboard play (game_controller_keys.cpp).
  void MoveKeyboardCursor(int dx, int dy, bool draw);
  void EndKeyboardLine();
  void PressAtKeyboardCursor(Tool tool);
  void ClearAtKeyboardCursor();
  void HintAtKeyboardCursor();
  void ResetKeyboardCursor();
  void ShowKeyboardCursor();
  // ---- Hints (game_controller_hints.cpp).
  void SyncStoredHints();
  void OnHintSpent(const SessionEvent& e);
  void OnHintUsed();
  unsigned StartCrossSeed() const;

  PlaySession session_;
  GameScreenParts parts_{this};
  PictureData picture_;
  int currentLevelNum_ = -1;
  // The difficulty the puzzle was started in (-1 before the first): where its record is kept.
  int puzzleDifficulty_ = -1;
  double levelStartTime_ = 0;
  double pausedAt_ = -1;  // when the app went to the background, -1 while it is in front
  bool isMarkMode_ = true;
  Tool gestureTool_ = Tool::Dot;  // the tool of the current gesture (the secondary button swaps it)
  bool isSwitcherDragging_ = false;
  engine::Vec2 switchDelta_{0, 0};
  CellCoord lastUpdated_{0, 0};
  bool replaying_ = false;  // a move log is being played: mistakes wait for its "answer" move, unanimated
  KeyboardCursor keyCursor_;
  PenControl pen_;
  // The line applied on a release sounds once, on its first cell.
  bool noSoundNextTouch_ = false;
  // ---- Cursor control mode (cursor_control.cpp).
  void InstallTouchHandlers();
  // The game screen's cursor switch: shown only where the cursor mode is offered.
  void RefreshCursorToggle();
  // Opens "Cursor Info" when its introduction is due; true when it opened.
  bool IntroduceCursorMode();
  void SyncPenArea();
  void PreviewCell(CellCoord c, bool erase, Tool tool);
};

}  // namespace nonogram

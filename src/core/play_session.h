// One puzzle being played, as a model without any drawing: the board, the
// gesture in progress, lives with the last-cell exception, the classic mode
// with its dot counter, no-solution warning and undo/redo by gesture groups,
// the hint wallet and hint mode, start crosses, the finish, and the move log.
//
// Every operation reports what happened as events, in order: to the
// listener set with `SetListener` at the moment it happens (the game
// screen's presenter maps them to views, sounds and analytics), and as the
// list the operation returns.
//
// Sections: events · set-up · gestures · mistakes · hints · undo and redo ·
// queries · the move log.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/gesture.h"
#include "core/move_log.h"

namespace nonogram {

// Something the session did.
struct SessionEvent {
  enum class Kind {
    RightMarkOnEmpty,  // a gesture reaches an empty cell with its right tool (first-dot/cross events)
    CellChanged,       // `cell` now holds `state`; `cause` says why; lines completed by it are flagged
    Mistake,           // the lives mode refused `state` on `cell`: a life is gone, `state` is the answer to show
    LivesOut,          // the last life went on a mistake that does not finish the puzzle
    WrongLeft,         // a mistake left lives
    DotsFilled,        // classic mode: no dot left to place; the gesture ended
    NoSolution,        // classic mode: every dot placed, `count` of them wrongly (shown once until re-armed)
    HintSpent,         // a hint was spent (`fromStored`: from the stored balance); its cell follows
    HintUsed,          // the hinted cell shows its answer
    NoHints,           // a hint was asked for with no hint left
    BoardRedrawn,      // many cells changed at once (start crosses, undo, redo, a restore): redraw all
    LivesChanged,      // the lives count changed (not by a mistake)
    HintsChanged,      // the session or stored hint balance changed
    HintModeChanged,   // hint mode went on or off
  };
  // Why a cell changed.
  enum class Cause { Gesture, Hint, Answer };

  Kind kind = Kind::CellChanged;
  CellCoord cell{0, 0};
  CellState state = CellState::Unchecked;
  Cause cause = Cause::Gesture;
  bool columnCompleted = false;
  bool rowCompleted = false;
  bool fromStored = false;
  int count = 0;
};

using SessionEvents = std::vector<SessionEvent>;

class PlaySession {
 public:
  static constexpr int kMaxLives = 3;
  // The most hints a balance holds.
  static constexpr int kMaxHints = 1'000'000;

  // A per-cell hook for gestures: whether the cell at `coord` was changed
  // (or refused as a mistake). The default applies the gesture rules
  // (`ChangeCell`); a tutorial puts its own rules in front.
  using CellHook = std::function<bool(CellCoord)>;

  // --- Set-up.

  // A new puzzle on `board` (as it stands), three lives, not finished, no undo; the log starts here.
  SessionEvents Start(Board board, bool classic, const LevelStart& start);
  // Crosses the share `amount` (0..1) of the empty cells, picked by a generator seeded with `seed`.
  SessionEvents AddStartCrosses(float amount, unsigned seed);
  // Restores a saved game's marks, lives and session hints (the log then starts from here).
  SessionEvents Restore(std::string_view statesMap, int lives, int sessionHints);
  // Switches to the classic mode during a puzzle (the setting changed).
  SessionEvents SwitchToClassic();
  // Receives every event as it happens (null: none).
  void SetListener(std::function<void(const SessionEvent&)> listener) { listener_ = std::move(listener); }

  // --- Gestures.

  // A press on `cell` with `tool`: a hint request in hint mode, else a new gesture on the cell.
  SessionEvents Press(CellCoord cell, Tool tool, const CellHook& hook = nullptr);
  // The gesture's pointer moved to `cell` (any coordinate).
  SessionEvents Drag(CellCoord cell, const CellHook& hook = nullptr);
  // The gesture rules for one reached cell: true when written or refused as a mistake.
  bool ChangeCell(CellCoord cell);
  // Writes the gesture's state into a cell the caller judged, with the
  // mistake test; records it for undo. True when written or refused.
  bool WriteGestureState(CellCoord cell, CellState state);
  // Ends the gesture: no cell changes until the next press.
  void CancelGesture() { gesture_.canceled = true; }

  // --- Mistakes.

  // The mistake's animation is over: its answer goes on the board. Touches
  // stay off when no life is left.
  SessionEvents ShowAnswer();
  // Lives, never past three.
  SessionEvents AddLives(int count);

  // --- Hints.

  // The hints a player holds: the session's balance is spent before the stored one.
  int SessionHints() const { return sessionHints_; }
  int StoredHints() const { return storedHints_; }
  bool HasHints() const { return sessionHints_ > 0 || storedHints_ > 0; }
  SessionEvents AddSessionHints(int count);
  SessionEvents AddStoredHints(int count);
  // The stored balance as the game data holds it (it is kept outside the session).
  void SetStoredHints(int count) { storedHints_ = count; }
  void SetSessionHints(int count) { sessionHints_ = count; }
  bool IsHintMode() const { return hintMode_; }
  SessionEvents SetHintMode(bool on);

  // --- Undo and redo (classic mode; one group per gesture or hint).

  bool CanUndo() const;
  bool CanRedo() const;
  SessionEvents Undo();
  SessionEvents Redo();
  size_t UndoDepth() const { return undo_.size(); }
  size_t RedoDepth() const { return redo_.size(); }

  // --- Finish.

  // Every line is complete.
  bool IsSolved() const { return board_.AllLinesComplete(); }
  // The puzzle is over: no more moves.
  void Finish() { finished_ = true; }
  bool Finished() const { return finished_; }

  // --- Queries.

  const Board& board() const { return board_; }
  bool Classic() const { return classic_; }
  int Lives() const { return lives_; }
  const Gesture& gesture() const { return gesture_; }
  // Touches are ignored: a mistake is being shown, or no life is left.
  bool Blocked() const;
  // The right answer a running mistake is about to show.
  const std::optional<std::pair<CellCoord, CellState>>& PendingAnswer() const { return pending_; }
  // The marks as a save should keep them: a mistake still shown counts as answered.
  std::string StatesMapForSave() const;
  // Dots per filled cell, or crosses per empty cell (0 on an empty board).
  float SolvedFraction(bool dots) const;
  // The first complete line's description (columns first), or "".
  std::string SomeSolvedLineDescription() const;
  // Whether a puzzle is being played: a board, lives left, not finished.
  bool InProgress() const { return !board_.Empty() && lives_ > 0 && !finished_; }

  // --- The move log.

  // Every move since the start (or the restore).
  const MoveLog& log() const { return log_; }
  // Plays a log's moves on this session (started from the log's start). False when a move does not apply.
  // `beforeMove` sees each move just before it is played.
  bool Replay(const std::vector<Move>& moves, const CellHook& hook = nullptr,
              const std::function<void(const Move&)>& beforeMove = nullptr);

 private:
  struct UndoEntry {
    CellCoord cell;
    CellState before;
    CellState after;
  };
  using UndoGroup = std::vector<UndoEntry>;

  // Collects the events of one public operation; nested operations add to the outer one's list.
  class Collect {
   public:
    explicit Collect(PlaySession& s);
    ~Collect();
    Collect(const Collect&) = delete;
    Collect& operator=(const Collect&) = delete;
    SessionEvents Take();

   private:
    PlaySession& s_;
    bool outer_;
  };

  void Emit(SessionEvent e);
  void Record(const Move& m);
  void RecordForUndo(CellCoord cell, CellState before);
  void WriteCell(CellCoord cell, CellState s, SessionEvent::Cause cause);
  void CheckClassic(bool byPlayer);
  void Mistake(CellCoord cell);
  void HintAt(CellCoord cell);
  void RestartLog();
  // Takes the last group of `from` back (undo) or plays it again (redo), onto `to`.
  SessionEvents MoveGroup(std::vector<UndoGroup>& from, std::vector<UndoGroup>& to, bool back);

  Board board_;
  bool classic_ = false;
  int lives_ = kMaxLives;
  bool finished_ = false;
  Gesture gesture_;
  std::optional<std::pair<CellCoord, CellState>> pending_;
  int sessionHints_ = 0;
  int storedHints_ = 0;
  bool hintMode_ = false;
  bool noSolutionShown_ = false;
  bool newUndoGroup_ = true;
  std::vector<UndoGroup> undo_;
  std::vector<UndoGroup> redo_;
  MoveLog log_;
  std::function<void(const SessionEvent&)> listener_;
  SessionEvents collected_;
  int depth_ = 0;
};

}  // namespace nonogram

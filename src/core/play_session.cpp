// Sections: event collection · set-up · gestures · mistakes · hints ·
// classic mode · undo and redo · queries · replay.
#include "core/play_session.h"

#include <algorithm>
#include <random>

namespace nonogram {

using Kind = SessionEvent::Kind;
using Cause = SessionEvent::Cause;

namespace {
// A balance after a reward, kept within 0..kMaxHints (a replayed log may ask for anything).
int AddHintsTo(int balance, int count) {
  // The sum is formed in long long, since balance + count could overflow an int before the clamp
  // sees it.
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(balance) + count, 0, PlaySession::kMaxHints));
}
}  // namespace

// ---- Event collection ----------------------------------------------------------

PlaySession::Collect::Collect(PlaySession& s) : s_(s), outer_(s.depth_++ == 0) {
  // Only the outermost operation empties the list. An operation started by a listener or hook in
  // the middle of another one must not wipe the events gathered so far.
  if (outer_) s_.collected_.clear();
}

PlaySession::Collect::~Collect() { --s_.depth_; }

// A nested operation returns an empty list; its events stay in the outer operation's list, in the
// order they happened.
SessionEvents PlaySession::Collect::Take() { return outer_ ? std::move(s_.collected_) : SessionEvents{}; }

// The event is stored before the listener runs, so events the listener causes come after it in the
// list. The listener gets the local copy, which stays valid even if nested events make the vector
// reallocate.
void PlaySession::Emit(SessionEvent e) {
  collected_.push_back(e);
  if (listener_) listener_(e);
}

void PlaySession::Record(const Move& m) { log_.moves.push_back(m); }

// Makes the present state the point a replay starts from. The level's id, number and difficulty
// are left as they are; the other start fields are taken from the session.
void PlaySession::RestartLog() {
  log_.moves.clear();
  log_.start.classic = classic_;
  log_.start.lives = lives_;
  log_.start.sessionHints = sessionHints_;
  log_.start.storedHints = storedHints_;
  log_.start.statesMap = board_.StatesMap();
}

// ---- Set-up ----------------------------------------------------------------------

SessionEvents PlaySession::Start(Board board, bool classic, const LevelStart& start) {
  Collect collect(*this);
  board_ = std::move(board);
  classic_ = classic;
  board_.SetClassic(classic);
  board_.EvaluateAllLines();
  lives_ = kMaxLives;
  finished_ = false;
  pending_.reset();
  gesture_ = Gesture{};
  hintMode_ = false;
  noSolutionShown_ = false;
  newUndoGroup_ = true;
  undo_.clear();
  redo_.clear();
  // Has to come before RestartLog, which keeps the level's identity from here but replaces mode,
  // lives, hints and marks with the session's own values.
  log_.start = start;
  RestartLog();
  Emit({.kind = Kind::BoardRedrawn});
  Emit({.kind = Kind::LivesChanged});
  Emit({.kind = Kind::HintModeChanged});
  return collect.Take();
}

SessionEvents PlaySession::AddStartCrosses(float amount, unsigned seed) {
  Collect collect(*this);
  // Holds cells that are empty in the solution, whatever mark they carry now.
  std::vector<int> empty;
  for (int i = 0; i < board_.CellCount(); ++i)
    if (!board_.IsFilled(board_.CoordOf(i))) empty.push_back(i);
  // In float, as the share is given: 0.2 of 50 leaves exactly 40 (in double, 0.2f leaves 39.99…).
  const float keep = (1.f - amount) * static_cast<float>(empty.size());
  std::mt19937 random(seed);
  bool any = false;
  // A fractional share rounds up: 0.25 of 10 cells gives keep = 7.5, so crossing goes on until 7
  // are left, which makes 3 crosses. The test for an empty list protects the size() - 1 below from
  // wrapping around.
  while (!empty.empty() && static_cast<float>(empty.size()) > keep) {
    std::uniform_int_distribution<size_t> pick(0, empty.size() - 1);
    const size_t at = pick(random);
    // Start crosses are always right: no mistake test, no undo step.
    board_.Set(board_.CoordOf(empty[at]), CellState::Crossed);
    // Removing the picked cell keeps it from being drawn twice.
    empty.erase(empty.begin() + static_cast<std::ptrdiff_t>(at));
    any = true;
  }
  CheckClassic(false);
  // The crosses become part of the log's starting marks, so a replay needs neither the seed nor
  // the share.
  RestartLog();
  if (any) Emit({.kind = Kind::BoardRedrawn});
  return collect.Take();
}

SessionEvents PlaySession::Restore(std::string_view statesMap, int lives, int sessionHints) {
  Collect collect(*this);
  board_.ApplyStatesMap(statesMap);
  lives_ = std::clamp(lives, 0, kMaxLives);
  sessionHints_ = std::max(sessionHints, 0);
  CheckClassic(false);
  RestartLog();
  Emit({.kind = Kind::BoardRedrawn});
  Emit({.kind = Kind::LivesChanged});
  Emit({.kind = Kind::HintsChanged});
  return collect.Take();
}

SessionEvents PlaySession::SwitchToClassic() {
  Collect collect(*this);
  if (classic_) return collect.Take();
  classic_ = true;
  board_.SetClassic(true);
  newUndoGroup_ = true;
  undo_.clear();
  redo_.clear();
  CheckClassic(false);
  // A log holds a single mode for its whole length, so the moves made in the lives mode are
  // dropped and the present marks become the new start.
  RestartLog();
  Emit({.kind = Kind::BoardRedrawn});
  return collect.Take();
}

// ---- Gestures ----------------------------------------------------------------------

SessionEvents PlaySession::Press(CellCoord cell, Tool tool, const CellHook& hook) {
  Collect collect(*this);
  if (Blocked() || finished_ || !board_.Contains(cell)) return collect.Take();
  // Logged before anything acts on it: if a listener shows a mistake's answer at once, that move
  // must follow the press in the log.
  Record({.kind = Move::Kind::Press, .cell = cell, .tool = tool});
  // Only announces a new undo group. RecordForUndo creates it with the first cell, so a press that
  // changes nothing leaves no empty group and keeps the redo list.
  newUndoGroup_ = true;
  if (hintMode_) {
    // A drag after a hint press then does nothing.
    gesture_.canceled = true;
    HintAt(cell);
    return collect.Take();
  }
  gesture_ = StartGesture(board_, cell, tool, classic_);
  if (hook)
    hook(cell);
  else
    ChangeCell(cell);
  return collect.Take();
}

SessionEvents PlaySession::Drag(CellCoord cell, const CellHook& hook) {
  Collect collect(*this);
  if (Blocked() || finished_ || gesture_.canceled) return collect.Take();
  const CellCoord lastBefore = gesture_.last;
  const std::vector<CellCoord> cells = ReachCells(gesture_, cell, board_);
  // A move that enters no cell but shifts `last` is still logged, because the next ReachCells
  // starts from the updated gesture and a replay would otherwise differ.
  if (cells.empty() && gesture_.last == lastBefore) return collect.Take();
  Record({.kind = Move::Kind::Drag, .cell = cell});
  for (CellCoord c : cells) {
    // Checked again for each cell, since the one before may have been a mistake, ended the gesture
    // or led a listener to finish the puzzle.
    if (gesture_.canceled || Blocked() || finished_) break;
    if (hook ? hook(c) : ChangeCell(c)) LockToLine(gesture_, c);
  }
  return collect.Take();
}

bool PlaySession::ChangeCell(CellCoord cell) {
  if (!board_.Contains(cell)) return false;
  const CellVerdict verdict = JudgeCell(gesture_, board_, cell, classic_);
  if (verdict == CellVerdict::DotsFilled) {
    gesture_.canceled = true;
    Emit({.kind = Kind::DotsFilled, .cell = cell});
    return false;
  }
  if (board_.State(cell) == CellState::Unchecked) {
    const bool filled = board_.IsFilled(cell);
    // The tool suits the cell when a dot meets a filled cell or a cross meets an empty one. This
    // is reported before the write, and also when the verdict is to keep the cell.
    if (filled == (gesture_.tool == Tool::Dot))
      Emit({.kind = Kind::RightMarkOnEmpty, .cell = cell, .state = TargetOf(gesture_.tool)});
  }
  if (verdict == CellVerdict::Keep) return false;
  return WriteGestureState(cell, gesture_.writes);
}

bool PlaySession::WriteGestureState(CellCoord cell, CellState state) {
  if (!board_.Contains(cell)) return false;
  // Has to read the old state before the write below replaces it.
  RecordForUndo(cell, board_.State(cell));
  // A wrong move in the lives mode is refused; it still counts as taken.
  if (!classic_ && state != board_.State(cell) && board_.IsWrong(cell, state)) {
    Mistake(cell);
    return true;
  }
  WriteCell(cell, state, Cause::Gesture);
  return true;
}

void PlaySession::WriteCell(CellCoord cell, CellState s, Cause cause) {
  const Board::Change change = board_.Set(cell, s);
  if (!change.changed) return;
  // Runs before the cell's own event, so a no-solution warning reaches the listener ahead of the
  // CellChanged that caused it.
  CheckClassic(true);
  Emit({.kind = Kind::CellChanged,
        .cell = cell,
        .state = s,
        .cause = cause,
        .columnCompleted = change.columnCompleted,
        .rowCompleted = change.rowCompleted});
}

// ---- Mistakes ------------------------------------------------------------------------

void PlaySession::Mistake(CellCoord cell) {
  gesture_.canceled = true;
  lives_ = std::max(lives_ - 1, 0);
  // Set before any event goes out, so Blocked is already true when a listener hears of the
  // mistake.
  pending_ = std::make_pair(cell, board_.Answer(cell));
  // Decided before anyone hears of the mistake: a listener may show the answer at once.
  // A cross on the last filled cell without a dot: the answer marks it and finishes the puzzle.
  const bool answerFinishes = gesture_.tool == Tool::Cross && board_.Solids() - board_.Count(CellState::Marked) == 1;
  // Kind::Mistake stands here for no second event. With 10 filled cells, 9 dots and the last life
  // lost by crossing the tenth, the difference is 1: LivesOut is left out, since the answer's dot
  // completes the puzzle.
  const Kind next = lives_ > 0 ? Kind::WrongLeft : answerFinishes ? Kind::Mistake : Kind::LivesOut;
  Emit({.kind = Kind::Mistake, .cell = cell, .state = board_.Answer(cell)});
  if (next != Kind::Mistake) Emit({.kind = next, .cell = cell});
}

SessionEvents PlaySession::ShowAnswer() {
  Collect collect(*this);
  if (!pending_) return collect.Take();
  const auto [cell, answer] = *pending_;
  // Cleared before the write, after cell and answer were copied out. A listener that calls
  // ShowAnswer again during the write finds nothing pending.
  pending_.reset();
  Record({.kind = Move::Kind::ShowAnswer});
  WriteCell(cell, answer, Cause::Answer);
  return collect.Take();
}

SessionEvents PlaySession::AddLives(int count) {
  Collect collect(*this);
  // Logs the count asked for, not the clamped gain; a replay clamps it the same way. With 2 lives,
  // a reward of 5 is logged as 5 and leaves 3.
  Record({.kind = Move::Kind::AddLives, .amount = count});
  lives_ = static_cast<int>(std::clamp<long long>(static_cast<long long>(lives_) + count, 0, kMaxLives));
  Emit({.kind = Kind::LivesChanged});
  return collect.Take();
}

// A lost last life keeps blocking after its answer is shown, until AddLives raises the count or
// Finish is called.
bool PlaySession::Blocked() const { return pending_.has_value() || (lives_ == 0 && !finished_); }

// ---- Hints ----------------------------------------------------------------------------

void PlaySession::HintAt(CellCoord cell) {
  // A cell that already has a mark costs no hint. NoHints is sent only when both balances are
  // empty, even if the cell was marked.
  if (board_.State(cell) == CellState::Unchecked && HasHints()) {
    const bool fromStored = sessionHints_ <= 0;
    (fromStored ? storedHints_ : sessionHints_) -= 1;
    Emit({.kind = Kind::HintSpent, .cell = cell, .fromStored = fromStored});
    // Press has just asked for a new group, so in classic mode each hint is undone on its own.
    // Undoing it restores the cell but not the balance.
    RecordForUndo(cell, CellState::Unchecked);
    WriteCell(cell, board_.Answer(cell), Cause::Hint);
    Emit({.kind = Kind::HintUsed, .cell = cell, .fromStored = fromStored});
    return;
  }
  if (!HasHints()) Emit({.kind = Kind::NoHints, .cell = cell});
}

SessionEvents PlaySession::AddSessionHints(int count) {
  Collect collect(*this);
  Record({.kind = Move::Kind::AddHints, .amount = count});
  sessionHints_ = AddHintsTo(sessionHints_, count);
  Emit({.kind = Kind::HintsChanged});
  return collect.Take();
}

SessionEvents PlaySession::AddStoredHints(int count) {
  Collect collect(*this);
  Record({.kind = Move::Kind::AddStoredHints, .amount = count});
  storedHints_ = AddHintsTo(storedHints_, count);
  Emit({.kind = Kind::HintsChanged});
  return collect.Take();
}

SessionEvents PlaySession::SetHintMode(bool on) {
  Collect collect(*this);
  // Only a real change is logged, while the event goes out on every call.
  if (on != hintMode_) Record({.kind = Move::Kind::HintMode, .amount = on ? 1 : 0});
  hintMode_ = on;
  Emit({.kind = Kind::HintModeChanged});
  return collect.Take();
}

// ---- Classic mode ----------------------------------------------------------------------

void PlaySession::CheckClassic(bool byPlayer) {
  if (!classic_) return;
  const int wrong = board_.WrongDots();
  if (board_.Count(CellState::Marked) < board_.Solids() || wrong == 0) {
    // Re-armed: the warning comes again the next time every dot is placed wrongly.
    noSolutionShown_ = false;
  } else if (!noSolutionShown_ && byPlayer) {
    noSolutionShown_ = true;
    Emit({.kind = Kind::NoSolution, .count = wrong});
  }
}

// ---- Undo and redo ----------------------------------------------------------------------

void PlaySession::RecordForUndo(CellCoord cell, CellState before) {
  if (!classic_) return;
  if (newUndoGroup_) {
    // `after` is only a placeholder here; MoveGroup fills it in when the group is undone.
    undo_.push_back({{cell, before, before}});
    newUndoGroup_ = false;
    // A new move: what was undone can no longer be played again.
    redo_.clear();
    return;
  }
  // Guards the back() below, which needs at least one group.
  if (undo_.empty()) return;
  UndoGroup& top = undo_.back();
  // The state before the group's first change of a cell is the one to go back to.
  if (std::none_of(top.begin(), top.end(), [cell](const UndoEntry& e) { return e.cell == cell; }))
    top.push_back({cell, before, before});
}

bool PlaySession::CanUndo() const { return classic_ && !Blocked() && !finished_ && !undo_.empty(); }

bool PlaySession::CanRedo() const { return classic_ && !Blocked() && !finished_ && !redo_.empty(); }

SessionEvents PlaySession::Undo() { return CanUndo() ? MoveGroup(undo_, redo_, /*back=*/true) : SessionEvents{}; }

SessionEvents PlaySession::Redo() { return CanRedo() ? MoveGroup(redo_, undo_, /*back=*/false) : SessionEvents{}; }

// Moves one group between the two lists; `from` must not be empty, which CanUndo and CanRedo make
// sure of. The board is written directly, so one BoardRedrawn stands for the whole group instead
// of an event per cell.
SessionEvents PlaySession::MoveGroup(std::vector<UndoGroup>& from, std::vector<UndoGroup>& to, bool back) {
  Collect collect(*this);
  Record({.kind = back ? Move::Kind::Undo : Move::Kind::Redo});
  UndoGroup group = std::move(from.back());
  from.pop_back();
  // Each write judges the cell's column and row again, so every line follows.
  for (UndoEntry& e : group) {
    // Saved at undo time, when the cell holds the group's final state. For a cell that went from
    // unchecked to dot, undo stores the dot in `after` and writes unchecked; redo writes the dot
    // back, with `before` untouched for the next undo.
    if (back) e.after = board_.State(e.cell);
    board_.Set(e.cell, back ? e.before : e.after);
  }
  to.push_back(std::move(group));
  // A later change has to open its own group rather than join an older one now on top.
  newUndoGroup_ = true;
  CheckClassic(false);
  Emit({.kind = Kind::BoardRedrawn});
  return collect.Take();
}

// ---- Queries -------------------------------------------------------------------------------

std::string PlaySession::StatesMapForSave() const {
  std::string map = board_.StatesMap();
  // A mistake still being shown has cost its life already: its answer is saved with it.
  if (pending_) map[static_cast<size_t>(board_.IndexOf(pending_->first))] = ToChar(pending_->second);
  return map;
}

float PlaySession::SolvedFraction(bool dots) const {
  if (board_.Empty()) return 0;
  const int denominator = dots ? board_.Solids() : board_.CellCount() - board_.Solids();
  // Also covers a puzzle with no cells of the asked kind, which would divide by zero. With 20
  // cells, 8 of them filled, 6 crosses give 6 / 12 = 0.5.
  if (denominator <= 0) return 0;
  return static_cast<float>(board_.Count(dots ? CellState::Marked : CellState::Crossed)) /
         static_cast<float>(denominator);
}

std::string PlaySession::SomeSolvedLineDescription() const {
  for (int line = 0; line < board_.LineCount(); ++line)
    if (board_.IsComplete(line)) return board_.LineDescription(line);
  return {};
}

// ---- Replay ---------------------------------------------------------------------------------

bool PlaySession::Replay(const std::vector<Move>& moves, const CellHook& hook,
                         const std::function<void(const Move&)>& beforeMove) {
  // Moves go through the public operations, so they are logged and reported like live input.
  // `moves` must therefore not be this session's own log, which grows during the loop.
  for (const Move& m : moves) {
    if (beforeMove) beforeMove(m);
    switch (m.kind) {
      case Move::Kind::Press: Press(m.cell, m.tool, hook); break;
      case Move::Kind::Drag: Drag(m.cell, hook); break;
      case Move::Kind::HintMode: SetHintMode(m.amount != 0); break;
      case Move::Kind::Undo: Undo(); break;
      case Move::Kind::Redo: Redo(); break;
      case Move::Kind::AddLives: AddLives(m.amount); break;
      case Move::Kind::AddHints: AddSessionHints(m.amount); break;
      case Move::Kind::AddStoredHints: AddStoredHints(m.amount); break;
      case Move::Kind::ShowAnswer:
        // An answer without a pending mistake means the replay has left the logged course. Other
        // moves that cannot apply are passed over without stopping.
        if (!pending_) return false;
        ShowAnswer();
        break;
    }
  }
  return true;
}

}  // namespace nonogram

// Every move of a played level as data: the start of the level and the
// player's inputs in order. Replaying a log on a new session gives the same
// board, lives, hints and undo stack; tests, tutorial checks and bug reports
// share this form. Its text form is one move per line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/gesture.h"

namespace nonogram {

// One input to the play session.
struct Move {
  enum class Kind {
    Press,         // a gesture starts on `cell` with `tool`
    Drag,          // the pointer of the gesture moved to `cell`
    HintMode,      // hint mode on (amount 1) or off (0)
    Undo,          // the last gesture or hint taken back
    Redo,          // the last undone one played again
    AddLives,      // `amount` lives given (a reward)
    AddHints,      // `amount` session hints given (a reward)
    AddStoredHints,// `amount` stored hints given (the day's free hints)
    ShowAnswer,    // the mistake's animation ended: its answer is on the board
  };
  Kind kind = Kind::Press;
  CellCoord cell{0, 0};
  Tool tool = Tool::Dot;
  int amount = 0;
  bool operator==(const Move&) const = default;
};

// How a level started: what a replay needs before the first move.
struct LevelStart {
  std::string levelId;     // the picture's id
  int levelNum = -1;       // its index in the level set
  int difficulty = 0;      // the difficulty it was started in
  bool classic = false;    // the classic mode without lives
  int lives = 3;
  int sessionHints = 0;
  int storedHints = 0;
  std::string statesMap;   // the marks at the start (start crosses, a restored game)
  bool operator==(const LevelStart&) const = default;
};

struct MoveLog {
  LevelStart start;
  std::vector<Move> moves;

  // The text form: a header line, the start, then one line per move.
  std::string ToText() const;
  // Reads the text form; nothing on a malformed text (`error` says why).
  static std::optional<MoveLog> FromText(std::string_view text, std::string* error = nullptr);
  bool operator==(const MoveLog&) const = default;
};

}  // namespace nonogram

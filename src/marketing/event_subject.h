// What an analytics event is about, and what the events may read from the
// rest of the game. The analytics front sees the play session, the game
// data and the screen stack only through these small views, so it builds
// and tests without them.
//
// Sections: SessionFacts · EventSubject · GameFacts · ScreenStackFacts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace nonogram {

// ---- SessionFacts -----------------------------------------------------------
// What events read from the play session controller (the tutorial's controller is one too).
class SessionFacts {
 public:
  virtual ~SessionFacts() = default;
  // The id of the level being played; empty while there is no picture.
  virtual std::string LevelId() const = 0;
  // Whether the session runs the mode without lives.
  virtual bool IsHeartlessMode() const = 0;
  // Whether this is the tutorial's controller.
  virtual bool IsTutorial() const { return false; }
  // Dots per filled cell (dots) or crosses per empty cell, as a fraction; 0 without a picture.
  virtual float SolvedFraction(bool /*dots*/) const { return 0; }
  // Lives left in the puzzle.
  virtual int LivesLeft() const { return 0; }
  // Seconds the puzzle has been played (unscaled time).
  virtual double LevelDuration() const { return 0; }
  // True while the dot tool is selected, false for crosses.
  virtual bool IsDotMode() const { return true; }
  // Dots standing on empty cells.
  virtual int WrongCount() const { return 0; }
  // "{direction}:{clue numbers}" of the first complete line (columns first), or "" when none is.
  virtual std::string SomeSolvedLineDescription() const { return {}; }
  // The name of the tutorial step on screen (the tutorial's controller); empty elsewhere.
  virtual std::string TutorialStepName() const { return {}; }
};

// ---- EventSubject -----------------------------------------------------------
// The object an event is about: nothing, a number, or the play session.
class EventSubject {
 public:
  // No subject.
  EventSubject() = default;
  // A number, such as the pictures in a finished set.
  static EventSubject Number(int64_t value) { return EventSubject(Value(value)); }
  // The play session controller, which must outlive the firing.
  static EventSubject Session(const SessionFacts& session) { return EventSubject(Value(&session)); }

  // The number, when the subject is one.
  std::optional<int64_t> number() const {
    if (auto* n = std::get_if<int64_t>(&value_)) return *n;
    return std::nullopt;
  }
  // The play session, or null when the subject is not one.
  const SessionFacts* session() const {
    auto* s = std::get_if<const SessionFacts*>(&value_);
    return s ? *s : nullptr;
  }

 private:
  using Value = std::variant<std::monostate, int64_t, const SessionFacts*>;
  explicit EventSubject(Value value) : value_(value) {}
  Value value_;
};

// ---- GameFacts --------------------------------------------------------------
// What events read from (and the level start writes to) the game data.
class GameFacts {
 public:
  virtual ~GameFacts() = default;
  // The current difficulty (0-4).
  virtual int Difficulty() const = 0;
  // The attempt count of a level, read without counting an attempt.
  virtual int Attempts(const std::string& level_id) const = 0;
  // Counts one more attempt of a level.
  virtual void AddAttempt(const std::string& level_id) = 0;
  // Whether cursor control is switched on.
  virtual bool IsCursorControl() const = 0;
  // Whether the stored setting for the mode without lives is on.
  virtual bool IsHeartlessMode() const = 0;
  // The progress (finished pictures) of the current difficulty.
  virtual int Progress() const = 0;
  // Whether sound effects are on.
  virtual bool IsSoundOn() const = 0;
};

// ---- ScreenStackFacts -------------------------------------------------------
// What events read from the screen stack.
class ScreenStackFacts {
 public:
  virtual ~ScreenStackFacts() = default;
  // Whether a screen of that name is open anywhere in the stack.
  virtual bool IsInStack(const std::string& screen_name) const = 0;
  // The name of the screen on top; empty when none is open.
  virtual std::string TopScreen() const = 0;
};

}  // namespace nonogram

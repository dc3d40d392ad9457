// What must hold after every event of the monkey soak, whatever the player
// did: one screen on top taking input, a board whose drawn cells and lines
// agree with the play session's model, lives within range, and no error in
// the game's log.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace nonogram::app::testing {

class Harness;

// Captures the game's log for the soak: every error line that is not on the
// allowed list is a violation; the last lines are kept for the report.
class LogWatch {
 public:
  // Installs itself as the log's sink (and restores the previous one when it goes).
  explicit LogWatch(bool echo);
  ~LogWatch();
  LogWatch(const LogWatch&) = delete;
  LogWatch& operator=(const LogWatch&) = delete;

  // The first unexpected error logged since the last call, if any.
  std::optional<std::string> TakeUnexpectedError();
  // The last lines logged (all levels), oldest first.
  const std::deque<std::string>& recent() const { return recent_; }
  // Error lines logged that the list allows.
  int allowed_errors() const { return allowed_errors_; }

 private:
  void OnLine(engine::LogLevel level, const std::string& message);

  bool echo_;
  engine::LogSink previous_;
  std::deque<std::string> recent_;
  std::optional<std::string> unexpected_;
  int allowed_errors_ = 0;
};

// The first invariant the game breaks now, described for the report; nothing when all hold.
std::optional<std::string> CheckInvariants(Harness& game);

// A screen on top that takes no input for long is a game the player cannot
// leave: screens turn their input off only while they appear or disappear.
class StuckScreenWatch {
 public:
  // Game seconds the top screen may go without input.
  static constexpr double kLimit = 10;
  // What is stuck now, if anything (call after every event).
  std::optional<std::string> Check(Harness& game);

 private:
  const void* top_ = nullptr;  // the screen on top when its input was last seen off
  double off_since_ = -1;      // game time since when it has been off; negative while on
};

}  // namespace nonogram::app::testing

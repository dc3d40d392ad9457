// Replayable input: a text script, one command a line, `#` starts a comment.
//
//   wait SECONDS            let the game run
//   tap X Y                 press and release at screen pixels (tap2: secondary button)
//   drag X1 Y1 X2 Y2 [N]    press, move in N steps, release (drag2: secondary button)
//   press X Y / release X Y
//   cell C R                tap the board cell at column C, row R (cell2: secondary)
//   dragcell C1 R1 C2 R2    drag from one cell to another (dragcell2: secondary)
//   button NAME             tap the active button of the top screen named NAME
//   key NAME                a key press: Escape, Ctrl+Z, ...
//   focus on|off, pause on|off, quit
//   clock +3d | -2h | +90m | +30s   move the calendar (not the game clocks) by that much
//   clock 2027-01-05T09:00  set the local calendar to that date and time
//   screenshot PATH, dump PATH
//   expect PATH VALUE       fail unless the state dump's value at PATH equals VALUE
//   moves PATH              write the moves played on the board so far (a move log)
//   replay PATH             play a move log on its level, from its start
//
// Numbers are range-checked when the script is read (see the limits below);
// error messages show the line shortened, with control bytes escaped.
//
// The same runner serves the --script option and the scenario tests.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace nonogram::app {

// What a script acts on: the running game.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual void PointerDown(engine::Vec2 px, int button) = 0;
  virtual void PointerMove(engine::Vec2 px) = 0;
  virtual void PointerUp(engine::Vec2 px, int button) = 0;
  // Centre of a board cell in screen pixels; nullopt when no board is shown or out of range.
  virtual std::optional<engine::Vec2> CellCenter(int column, int row) = 0;
  // Centre of the named active button of the top screen; nullopt when there is none.
  virtual std::optional<engine::Vec2> ButtonCenter(const std::string& name) = 0;
  // A key press, or a held key's release; false when the name is unknown.
  virtual bool Key(const std::string& name, bool released) = 0;
  virtual void Focus(bool focused) = 0;
  virtual void Pause(bool paused) = 0;
  virtual void Quit() = 0;
  // Moves the calendar by seconds, or sets it to a local wall time (calendar.h's wall seconds).
  virtual void ShiftCalendar(double seconds) = 0;
  virtual void SetLocalCalendar(double wall_seconds) = 0;
  virtual bool Screenshot(const std::string& path, std::string* error) = 0;
  // The state dump as JSON text.
  virtual std::string Dump() = 0;
  // The move log of the board shown now; false (and why) without a board.
  virtual bool MoveLog(std::string* text, std::string* error) = 0;
  // Plays a move log's text on its level; false and why when it cannot.
  virtual bool Replay(const std::string& text, std::string* error) = 0;
  // The clock the script waits on: virtual seconds headless, real seconds in a window.
  virtual double Now() = 0;
  virtual long long FrameCount() = 0;
};

// The longest wait, the most steps of a drag, the largest screen position and cell index a script may name.
inline constexpr double kMaxScriptWait = 86400;  // a day, as --seconds
inline constexpr double kMaxDragSteps = 10000;
inline constexpr double kMaxScriptPixel = 100000;
inline constexpr double kMaxScriptCell = 1000;

// A `clock` command's argument: a signed amount with a unit (d, h, m, s), or
// a local date-time; none when it is neither.
struct CalendarJump {
  bool relative = true;
  double seconds = 0;  // the shift, or the wall time to set
};
std::optional<CalendarJump> ParseCalendarJump(const std::string& text);

// `text` as an error message shows it: at most `max_chars` characters (then
// "..."), control bytes as \xNN, line ends dropped.
std::string ShortenLine(const std::string& text, size_t max_chars = 80);

struct ScriptCommand {
  int line = 0;             // 1-based line in the file
  std::string text;         // the line as written, for error messages
  std::string verb;
  std::vector<std::string> args;
};

class ScriptRunner {
 public:
  enum class Status { Running, Finished, Failed };

  // Parses a whole script; on a mistake returns false and names the line.
  static bool Parse(const std::string& source, std::vector<ScriptCommand>* out, std::string* error);
  static bool Load(const std::string& path, std::vector<ScriptCommand>* out, std::string* error);

  explicit ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

  // Runs commands until one needs time to pass. Call once per frame.
  Status Tick(ScriptHost& host);
  // After a failure: "line N: <command>: <reason>".
  const std::string& error() const { return error_; }
  bool finished() const { return next_ >= commands_.size() && steps_.empty(); }

 private:
  // One frame-sized piece of a command.
  struct Step {
    enum class Kind { Down, Move, Up, Frames, Seconds } kind;
    engine::Vec2 pos{};
    int button = 0;
    double amount = 0;
  };
  bool Expand(const ScriptCommand& cmd, ScriptHost& host);
  bool RunStep(const Step& step, ScriptHost& host);
  bool Fail(const ScriptCommand& cmd, const std::string& why);

  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  // The current command, broken into frame-sized steps; a deque, so taking
  // the next one costs the same however long the command is.
  std::deque<Step> steps_;
  double wait_until_ = -1;
  long long wait_frame_ = -1;
  std::string error_;
};

// Value at a dotted path ("screens.top", "board.lines.3.complete") of a JSON
// text, written as the script compares it: strings bare, others as JSON.
std::optional<std::string> LookupDumpPath(const std::string& json_text, const std::string& path);

}  // namespace nonogram::app

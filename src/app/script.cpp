/*
 * Turns script text into checked commands and plays them against a running game, frame by frame.
 * Load hands a file's text to Parse, which checks verbs, argument counts and number ranges before
 * a command runs. On Tick, Expand acts on the host at once or queues steps in steps_, which
 * RunStep carries out until one sets wait_frame_ or wait_until_. The next command is taken only
 * with the queue empty and no wait left, so it sees the game as earlier commands left it. The
 * first failure fills error_, and Tick reports Failed from then on.
 */
#include "app/script.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/storage/atomic_file.h"
#include "engine/time/calendar.h"

namespace nonogram::app {

namespace {

// How many arguments a verb takes; a max of -1 means no upper limit, so Parse then checks only
// min.
struct Arity {
  const char* verb;
  int min, max;
};
// Parse rejects a verb that is not listed, so a new command needs a row here and a branch in
// Expand; if it takes numbers it also needs NumericArgs and, unless they are pixels, RangeOf.
constexpr Arity kVerbs[] = {
    {"wait", 1, 1},     {"tap", 2, 2},      {"tap2", 2, 2},       {"drag", 4, 5},   {"drag2", 4, 5},
    {"press", 2, 2},    {"release", 2, 2},  {"cell", 2, 2},       {"cell2", 2, 2},  {"dragcell", 4, 4},
    {"dragcell2", 4, 4}, {"button", 1, 1},  {"key", 1, 1},        {"keyup", 1, 1},  {"focus", 1, 1},  {"pause", 1, 1},
    {"quit", 0, 0},     {"screenshot", 1, 1}, {"dump", 1, 1},     {"expect", 2, -1},
    {"moves", 1, 1},    {"replay", 1, 1},   {"move", 2, 2},     {"clock", 1, 1},
};

// The whole string must be a finite number: "12px", "nan" and "1e50" (too large for a float) are
// refused. The empty check is needed because strtof stops at the terminator of "", which would
// look like success. On failure *out keeps its old value.
bool ToFloat(const std::string& s, float* out) {
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (s.empty() || *end != '\0' || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// Reads base 10, so "010" is 10, and refuses trailing characters as in "3x"; *out is untouched on
// failure.
bool ToInt(const std::string& s, int* out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0') return false;
  *out = static_cast<int>(v);
  return true;
}

// The range each numeric argument must lie in, so no script can stall the
// game or ask for more steps than memory holds.
struct Range {
  double min, max;
  bool whole;
  const char* what;
};
constexpr Range kPixel{-kMaxScriptPixel, kMaxScriptPixel, false, "a screen position"};
constexpr Range kCell{0, kMaxScriptCell, true, "a cell index"};

// index counts from 0, so 4 is the fifth argument of a drag, its step count. The first four fall
// through to the pixel range, as do the arguments of tap, press, release and move.
Range RangeOf(const std::string& verb, size_t index) {
  if (verb == "wait") return {0, kMaxScriptWait, false, "a wait in seconds"};
  if ((verb == "drag" || verb == "drag2") && index == 4) return {1, kMaxDragSteps, true, "a number of steps"};
  if (verb.starts_with("cell") || verb.starts_with("dragcell")) return kCell;
  return kPixel;
}

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

bool NumericArgs(const ScriptCommand& c) {
  static const char* kNumeric[] = {"wait", "tap", "tap2", "drag", "drag2", "press", "release",
                                   "cell", "cell2", "dragcell", "dragcell2", "move"};
  for (const char* v : kNumeric)
    if (c.verb == v) return true;
  return false;
}

}  // namespace

// A leading sign selects a shift; other text is read as a date. "+90m" is 90 times 60, a relative
// jump of 5400 seconds, and "-2h" is -7200. A lone "+" has no known unit and "+d" no amount, so
// both are refused.
std::optional<CalendarJump> ParseCalendarJump(const std::string& text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    const char unit = text.back();
    const double per = unit == 'd' ? 86400 : unit == 'h' ? 3600 : unit == 'm' ? 60 : unit == 's' ? 1 : 0;
    float amount = 0;
    if (per == 0 || !ToFloat(text.substr(0, text.size() - 1), &amount)) return std::nullopt;
    // Ten thousand years either way is more than any test of a day change needs.
    if (std::fabs(amount * per) > 3.2e11) return std::nullopt;
    return CalendarJump{true, amount * per};
  }
  if (auto wall = engine::ParseLocalDateTime(text)) return CalendarJump{false, *wall};
  return std::nullopt;
}

// Appends to *out and stops at the first bad line, so after a false return *out still holds the
// commands before it.
bool ScriptRunner::Parse(const std::string& source, std::vector<ScriptCommand>* out, std::string* error) {
  std::istringstream in(source);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    std::string text = raw.substr(0, raw.find('#'));
    std::istringstream words(text);
    ScriptCommand cmd;
    cmd.line = line;
    cmd.text = raw;
    if (!(words >> cmd.verb)) continue;  // blank or comment
    if (cmd.verb == "expect") {
      // The value is the rest of the line, so it may hold spaces.
      std::string path;
      words >> path;
      std::string value;
      std::getline(words, value);
      // For "expect a.b  Level 1 " this trims the rest of the line to "Level 1". A blank value
      // ends up empty, since npos makes the first erase take everything. Stripping '\r' lets files
      // with CRLF line ends match too.
      value.erase(0, value.find_first_not_of(" \t"));
      value.erase(value.find_last_not_of(" \t\r") + 1);
      if (!path.empty()) cmd.args.push_back(path);
      if (!value.empty()) cmd.args.push_back(value);
    } else {
      for (std::string w; words >> w;) cmd.args.push_back(w);
    }
    const Arity* arity = nullptr;
    for (const Arity& a : kVerbs)
      if (cmd.verb == a.verb) arity = &a;
    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(line) + ": " + ShortenLine(raw) + ": " + why;
      return false;
    };
    if (!arity) return fail("unknown command '" + ShortenLine(cmd.verb, 40) + "'");
    int n = static_cast<int>(cmd.args.size());
    if (n < arity->min || (arity->max >= 0 && n > arity->max)) return fail("wrong number of arguments");
    if (NumericArgs(cmd))
      for (size_t k = 0; k < cmd.args.size(); ++k) {
        const std::string& a = cmd.args[k];
        float f;
        if (!ToFloat(a, &f)) return fail("'" + ShortenLine(a) + "' is not a number");
        const Range r = RangeOf(cmd.verb, k);
        if (f < r.min || f > r.max || (r.whole && f != std::floor(f)))
          return fail("'" + ShortenLine(a) + "' is out of range for " + r.what + " (" + Number(r.min) + " to " +
                      Number(r.max) + (r.whole ? ", whole" : "") + ")");
      }
    if ((cmd.verb == "focus" || cmd.verb == "pause") && cmd.args[0] != "on" && cmd.args[0] != "off")
      return fail("expected on or off");
    if (cmd.verb == "clock" && !ParseCalendarJump(cmd.args[0]))
      return fail("expected a shift such as +3d, -2h, +90m, +30s or a date such as 2027-01-05T09:00");
    out->push_back(std::move(cmd));
  }
  return true;
}

bool ScriptRunner::Load(const std::string& path, std::vector<ScriptCommand>* out, std::string* error) {
  std::string text, why;
  if (!engine::ReadWholeFile(path, &text, nullptr, &why)) {
    *error = "cannot read script " + path + " (" + why + ")";
    return false;
  }
  return Parse(text, out, error);
}

// Returns false so that Expand can return the call directly. The message is never empty, which is
// what Tick tests for.
bool ScriptRunner::Fail(const ScriptCommand& cmd, const std::string& why) {
  error_ = "line " + std::to_string(cmd.line) + ": " + ShortenLine(cmd.text) + ": " + why;
  return false;
}

// The limit counts input bytes, not output: an escape byte becomes the four characters \x1b but
// counts as one.
std::string ShortenLine(const std::string& text, size_t max_chars) {
  std::string out;
  size_t shown = 0;
  for (unsigned char ch : text) {
    if (shown >= max_chars) return out + "...";
    if (ch == '\r' || ch == '\n') continue;
    if (ch < 0x20 || ch == 0x7f) {
      // Control bytes (terminal escapes among them) are written out, never sent to the terminal.
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", ch);
      out += buf;
    } else {
      out += static_cast<char>(ch);
    }
    ++shown;
  }
  return out;
}

// Pointer, key, focus, pause, clock and replay commands end with a one-frame wait, so the next
// command sees their effect. screenshot, dump, moves, expect and quit queue nothing, and Tick goes
// on to the next command in the same call.
bool ScriptRunner::Expand(const ScriptCommand& c, ScriptHost& host) {
  using K = Step::Kind;
  auto push = [&](K kind, engine::Vec2 pos = {}, int button = 0, double amount = 0) {
    steps_.push_back(Step{kind, pos, button, amount});
  };
  auto f = [&](size_t i) {
    float v = 0;
    ToFloat(c.args[i], &v);
    return v;
  };
  auto i = [&](size_t k) {
    int v = 0;
    ToInt(c.args[k], &v);
    return v;
  };
  // A press, a frame, then the release: handlers see separate frames as a finger would give them.
  auto tap = [&](engine::Vec2 p, int button) {
    push(K::Down, p, button);
    push(K::Frames, {}, 0, 1);
    push(K::Up, p, button);
    push(K::Frames, {}, 0, 1);
  };
  auto drag = [&](engine::Vec2 a, engine::Vec2 b, int steps, int button) {
    push(K::Down, a, button);
    push(K::Frames, {}, 0, 1);
    for (int s = 1; s <= steps; ++s) {
      // With 4 steps the moves land at 1/4, 2/4, 3/4 and 4/4 of the way, so the pointer is already
      // at b when it is released.
      push(K::Move, engine::Lerp(a, b, static_cast<float>(s) / steps));
      push(K::Frames, {}, 0, 1);
    }
    push(K::Up, b, button);
    push(K::Frames, {}, 0, 1);
  };
  const std::string& v = c.verb;
  if (v == "wait") {
    push(K::Seconds, {}, 0, f(0));
  } else if (v == "tap" || v == "tap2") {
    tap({f(0), f(1)}, v == "tap2");
  } else if (v == "press") {
    push(K::Down, {f(0), f(1)}, 0);
    push(K::Frames, {}, 0, 1);
  } else if (v == "move") {
    push(K::Move, {f(0), f(1)});
    push(K::Frames, {}, 0, 1);
  } else if (v == "release") {
    push(K::Up, {f(0), f(1)}, 0);
    push(K::Frames, {}, 0, 1);
  } else if (v == "drag" || v == "drag2") {
    int steps = c.args.size() > 4 ? std::max(1, i(4)) : 10;
    drag({f(0), f(1)}, {f(2), f(3)}, steps, v == "drag2");
  } else if (v == "cell" || v == "cell2") {
    auto p = host.CellCenter(i(0), i(1));
    if (!p) return Fail(c, "no board cell there");
    tap(*p, v == "cell2");
  } else if (v == "dragcell" || v == "dragcell2") {
    auto a = host.CellCenter(i(0), i(1));
    auto b = host.CellCenter(i(2), i(3));
    if (!a || !b) return Fail(c, "no board cell there");
    // One move per cell passed, the way a finger crosses the board.
    int cells = std::max(std::abs(i(2) - i(0)), std::abs(i(3) - i(1)));
    // Two moves per cell along the longer axis: from 0 0 to 3 1, max(3, 1) = 3 cells make 6 moves.
    // A drag within one cell gives 0, raised to 1.
    drag(*a, *b, std::max(1, cells * 2), v == "dragcell2");
  } else if (v == "button") {
    auto p = host.ButtonCenter(c.args[0]);
    if (!p) return Fail(c, "no active button '" + ShortenLine(c.args[0], 40) + "' on the top screen");
    tap(*p, 0);
  } else if (v == "key" || v == "keyup") {
    if (!host.Key(c.args[0], v == "keyup")) return Fail(c, "unknown key '" + ShortenLine(c.args[0], 40) + "'");
    push(K::Frames, {}, 0, 1);
  } else if (v == "focus") {
    host.Focus(c.args[0] == "on");
    push(K::Frames, {}, 0, 1);
  } else if (v == "pause") {
    host.Pause(c.args[0] == "on");
    push(K::Frames, {}, 0, 1);
  } else if (v == "clock") {
    // The dereference relies on Parse having accepted this same argument.
    const CalendarJump jump = *ParseCalendarJump(c.args[0]);
    if (jump.relative)
      host.ShiftCalendar(jump.seconds);
    else
      host.SetLocalCalendar(jump.seconds);
    push(K::Frames, {}, 0, 1);
  } else if (v == "quit") {
    host.Quit();
  } else if (v == "screenshot") {
    std::string err;
    if (!host.Screenshot(c.args[0], &err)) return Fail(c, err);
  } else if (v == "dump") {
    std::ofstream out(c.args[0]);
    out << host.Dump() << "\n";
    if (!out) return Fail(c, "cannot write " + c.args[0]);
  } else if (v == "moves") {
    std::string text, err;
    if (!host.MoveLog(&text, &err)) return Fail(c, err);
    std::ofstream out(c.args[0]);
    out << text;
    if (!out) return Fail(c, "cannot write " + c.args[0]);
  } else if (v == "replay") {
    std::ifstream in(c.args[0]);
    std::stringstream text;
    text << in.rdbuf();
    std::string err;
    // An empty file sets the failure flag on text, not on in, so it passes this check and reaches
    // the host as an empty log.
    if (!in) return Fail(c, "cannot read " + c.args[0]);
    if (!host.Replay(text.str(), &err)) return Fail(c, err);
    push(K::Frames, {}, 0, 1);
  } else if (v == "expect") {
    if (c.args.size() < 2) return Fail(c, "expect needs a path and a value");
    auto got = LookupDumpPath(host.Dump(), c.args[0]);
    if (!got) return Fail(c, "the dump has no value at " + c.args[0]);
    if (*got != c.args[1]) return Fail(c, "expected " + c.args[1] + ", got " + *got);
  }
  return true;
}

bool ScriptRunner::RunStep(const Step& s, ScriptHost& host) {
  switch (s.kind) {
    case Step::Kind::Down: host.PointerDown(s.pos, s.button); break;
    case Step::Kind::Move: host.PointerMove(s.pos); break;
    case Step::Kind::Up: host.PointerUp(s.pos, s.button); break;
    case Step::Kind::Frames: wait_frame_ = host.FrameCount() + static_cast<long long>(s.amount); break;
    case Step::Kind::Seconds: wait_until_ = host.Now() + s.amount; break;
  }
  return true;
}

// A tap at frame 100 queues Down, wait, Up, wait. The first call sends Down and returns Running;
// at 101 Up is sent, and at 102 the next command is taken. Finished therefore comes only after the
// last command's wait has passed.
ScriptRunner::Status ScriptRunner::Tick(ScriptHost& host) {
  if (!error_.empty()) return Status::Failed;
  for (;;) {
    if (wait_frame_ >= 0) {
      if (host.FrameCount() < wait_frame_) return Status::Running;
      wait_frame_ = -1;
    }
    if (wait_until_ >= 0) {
      // A small tolerance: frame steps of 1/30 s do not add up exactly.
      if (host.Now() + 1e-6 < wait_until_) return Status::Running;
      wait_until_ = -1;
    }
    if (!steps_.empty()) {
      // A copy, because pop_front destroys the element that front refers to.
      const Step step = steps_.front();
      steps_.pop_front();
      RunStep(step, host);
      continue;
    }
    if (next_ >= commands_.size()) return Status::Finished;
    const ScriptCommand& cmd = commands_[next_++];
    if (!Expand(cmd, host)) return Status::Failed;
  }
}

// Follows the path by pointer inside doc, taking object keys by name and array elements by index
// from 0. A missing key, a bad index, a path that runs on past a plain value or invalid JSON gives
// nullopt.
std::optional<std::string> LookupDumpPath(const std::string& json_text, const std::string& path) {
  nlohmann::json doc = nlohmann::json::parse(json_text, nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  const nlohmann::json* node = &doc;
  std::istringstream parts(path);
  for (std::string key; std::getline(parts, key, '.');) {
    if (node->is_object()) {
      auto it = node->find(key);
      if (it == node->end()) return std::nullopt;
      node = &*it;
    } else if (node->is_array()) {
      int index = -1;
      if (!ToInt(key, &index) || index < 0 || index >= static_cast<int>(node->size())) return std::nullopt;
      node = &(*node)[static_cast<size_t>(index)];
    } else {
      return std::nullopt;
    }
  }
  // dump() would put quotes around a string, while expect values are written without them.
  return node->is_string() ? node->get<std::string>() : node->dump();
}

}  // namespace nonogram::app

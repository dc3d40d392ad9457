/*
 * Writes a move log as lines of text and reads the same form back. ToText puts out a header, a
 * level line, a start line and one line per move; FromText cuts the text into lines, checks the
 * first three by position and hands the rest to ParseMove. Both directions use kWords, indexed by
 * the move's kind, so its order has to follow the enum. Reading is all or nothing: the first bad
 * line ends it with a message and no log.
 */
#include "core/move_log.h"

#include <charconv>
#include <sstream>

namespace nonogram {

namespace {

constexpr std::string_view kHeader = "nonogram-moves 1";

// Each kind's word in the text form, in enum order.
constexpr std::string_view kWords[] = {"press", "drag", "hintmode", "undo", "redo",
                                       "lives", "hints", "storedhints", "answer"};

// Accepts the text only if the number takes up all of it, so "12a", an empty word and a number too
// large for int are refused.
bool ParseInt(std::string_view text, int* out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && ptr == end;
}

// The words are views into `line`, not copies. FromText relies on this when it works out a
// position from a word's address.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Returns false in every case, so a parser can report and leave in one statement; a null `error`
// just drops the message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool ParseMove(std::string_view line, Move* move, std::string* error) {
  const std::vector<std::string_view> w = Words(line);
  if (w.empty()) return Fail(error, "empty move");
  size_t kind = 0;
  while (kind < std::size(kWords) && kWords[kind] != w[0]) ++kind;
  // The search ran off the table. The unknown word is cut to 20 characters to keep the message
  // short.
  if (kind == std::size(kWords)) return Fail(error, "unknown move \"" + std::string(w[0].substr(0, 20)) + "\"");
  move->kind = static_cast<Move::Kind>(kind);
  switch (move->kind) {
    case Move::Kind::Press:
      if (w.size() != 4 || !ParseInt(w[1], &move->cell.x) || !ParseInt(w[2], &move->cell.y) ||
          (w[3] != "dot" && w[3] != "cross"))
        return Fail(error, "a press needs x, y and dot or cross");
      move->tool = w[3] == "dot" ? Tool::Dot : Tool::Cross;
      return true;
    case Move::Kind::Drag:
      if (w.size() != 3 || !ParseInt(w[1], &move->cell.x) || !ParseInt(w[2], &move->cell.y))
        return Fail(error, "a drag needs x and y");
      return true;
    case Move::Kind::HintMode:
    case Move::Kind::AddLives:
    case Move::Kind::AddHints:
    case Move::Kind::AddStoredHints:
      if (w.size() != 2 || !ParseInt(w[1], &move->amount)) return Fail(error, "the move needs a number");
      return true;
    // Undo, redo and answer stand alone on their line.
    default:
      if (w.size() != 1) return Fail(error, "the move takes no arguments");
      return true;
  }
}

}  // namespace

std::string MoveLog::ToText() const {
  std::ostringstream out;
  out << kHeader << '\n';
  out << "level " << start.levelNum << ' ' << start.difficulty << ' ' << start.levelId << '\n';
  // With an empty marks text the line ends in a space after the stored hints; FromText then sees
  // five words instead of six and leaves the map empty.
  out << "start " << (start.classic ? 1 : 0) << ' ' << start.lives << ' ' << start.sessionHints << ' '
      << start.storedHints << ' ' << start.statesMap << '\n';
  for (const Move& m : moves) {
    out << kWords[static_cast<size_t>(m.kind)];
    switch (m.kind) {
      case Move::Kind::Press:
        out << ' ' << m.cell.x << ' ' << m.cell.y << ' ' << (m.tool == Tool::Dot ? "dot" : "cross");
        break;
      case Move::Kind::Drag:
        out << ' ' << m.cell.x << ' ' << m.cell.y;
        break;
      case Move::Kind::HintMode:
      case Move::Kind::AddLives:
      case Move::Kind::AddHints:
      case Move::Kind::AddStoredHints:
        out << ' ' << m.amount;
        break;
      default:
        break;
    }
    out << '\n';
  }
  return out.str();
}

std::optional<MoveLog> MoveLog::FromText(std::string_view text, std::string* error) {
  MoveLog log;
  std::vector<std::string_view> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
    // Steps over the line break. After a last line without one, this passes the end of the text
    // and the loop stops.
    at = end + 1;
  }
  if (lines.size() < 3 || lines[0] != kHeader) {
    Fail(error, "not a move log (the first line must be \"" + std::string(kHeader) + "\")");
    return std::nullopt;
  }
  // "level NUM DIFFICULTY ID", the id being the rest of the line.
  const std::vector<std::string_view> level = Words(lines[1]);
  if (level.size() < 3 || level[0] != "level" || !ParseInt(level[1], &log.start.levelNum) ||
      !ParseInt(level[2], &log.start.difficulty)) {
    Fail(error, "line 2 must be \"level NUM DIFFICULTY ID\"");
    return std::nullopt;
  }
  // The id is cut out by position, not taken as a word, so it may contain spaces. In "level 5 1
  // abc d" the difficulty ends at offset 9 and the id starts at 10, giving "abc d". The min covers
  // a line without an id, where the start would lie past the end and substr would throw.
  const size_t idAt = static_cast<size_t>(level[2].data() - lines[1].data()) + level[2].size();
  log.start.levelId = std::string(lines[1].substr(std::min(idAt + 1, lines[1].size())));
  const std::vector<std::string_view> start = Words(lines[2]);
  int classic = 0;
  if (start.size() < 5 || start.size() > 6 || start[0] != "start" || !ParseInt(start[1], &classic) ||
      !ParseInt(start[2], &log.start.lives) || !ParseInt(start[3], &log.start.sessionHints) ||
      !ParseInt(start[4], &log.start.storedHints)) {
    Fail(error, "line 3 must be \"start CLASSIC LIVES HINTS STORED MAP\"");
    return std::nullopt;
  }
  log.start.classic = classic != 0;
  if (start.size() == 6) log.start.statesMap = std::string(start[5]);
  if (log.start.statesMap.find_first_not_of(kCharStates) != std::string::npos) {
    Fail(error, "line 3: the marks are written with ?, O and x only");
    return std::nullopt;
  }
  for (size_t i = 3; i < lines.size(); ++i) {
    Move move;
    std::string why;
    if (!ParseMove(lines[i], &move, &why)) {
      Fail(error, "line " + std::to_string(i + 1) + ": " + why);
      return std::nullopt;
    }
    log.moves.push_back(move);
  }
  return log;
}

}  // namespace nonogram

/*
 * Checks a running game for broken rules and describes the first one found as text, with an empty
 * optional meaning that nothing is wrong. The invariant check looks at the screen stack first,
 * then at each stacked screen that carries a game controller, comparing drawn board, session model
 * and freshly computed line rules. The log watch takes the place of the log sink while it lives
 * and holds the first unexpected error until it is taken. The stuck-screen watch keeps its state
 * between calls, so it has to be called repeatedly on the same object to measure how long input
 * stays off.
 */
#include "soak/invariants.h"

#include <array>
#include <cstdio>
#include <set>
#include <string_view>

#include "app/harness.h"
#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "core/board.h"
#include "core/line_rules.h"
#include "engine/scene/scene.h"
#include "engine/ui/input_receiver.h"
#include "session/game_controller.h"
#include "ui/menu_controller.h"
#include "ui/menu_screen.h"

namespace nonogram::app::testing {

namespace {

// Error lines the monkey may provoke legitimately, by parts of the text.
// None: it plays only as a player can, on intact content and a writable
// data folder, and nothing a player does there is an error.
constexpr std::array<std::string_view, 0> kAllowedErrors{};

bool Allowed(const std::string& message) {
  // Entries match as substrings anywhere in the message, so an empty entry would allow every
  // error. With no entries the loop never runs and each error counts as unexpected.
  for (std::string_view allowed : kAllowedErrors)
    if (message.find(allowed) != std::string::npos) return true;
  return false;
}

constexpr size_t kRecentLines = 12;

std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Only the top screen of the stack may take input; every screen below it is covered.
std::optional<std::string> CheckScreens(Harness& game) {
  const std::vector<MenuScreen*>& stack = game.screens().controller().screensStack();
  // The code below calls stack.back(), which needs at least one screen.
  if (stack.empty()) return "no screen is open";
  std::set<std::string> names;
  for (size_t i = 0; i < stack.size(); ++i) {
    const MenuScreen* s = stack[i];
    if (s->object().gone()) return "the screen \"" + s->Name + "\" is in the stack but destroyed";
    if (!names.insert(s->Name).second) return "the screen \"" + s->Name + "\" is open twice";
    // The last entry is the top screen and is exempt; with three screens open, indexes 0 and 1
    // must be blocked.
    if (i + 1 < stack.size() && !s->blocked())
      return "the screen \"" + s->Name + "\" is not covered although \"" + stack.back()->Name + "\" is above it";
  }
  engine::Scene& scene = game.runtime().scene();
  // This pass walks the scene's roots instead of the stack, so it also catches a screen that still
  // takes input after leaving the stack.
  for (size_t i = 0; i < scene.root_count(); ++i) {
    const engine::SceneObject* root = scene.root(i);
    const MenuScreen* s = root->gone() ? nullptr : root->GetComponent<MenuScreen>();
    if (!s || !s->raycaster || !s->raycaster->IsActiveAndEnabled() || s == stack.back()) continue;
    return "the screen \"" + s->Name + "\" takes input but \"" + stack.back()->Name + "\" is on top";
  }
  return std::nullopt;
}

// The board's views show the session's model, and the model's lines follow the line rules.
std::optional<std::string> CheckBoard(const GameController& controller, const std::string& screen) {
  const PlaySession& session = controller.session();
  if (session.Lives() < 0 || session.Lives() > GameController::kMaxLives)
    return screen + ": lives " + std::to_string(session.Lives()) + " outside 0.." +
           std::to_string(GameController::kMaxLives);
  const CrossGrid* grid = controller.grid();
  const Board& board = session.board();
  // Without a sized grid there are no cells to compare, so the only consistent model is an empty
  // board.
  if (!grid || !grid->isActualSize()) {
    if (!board.Empty()) return screen + ": the model has a board the screen does not show";
    return std::nullopt;
  }
  // The sizes must agree before the loops, which index the view's cells with the model's
  // coordinates.
  if (grid->size.x != board.Width() || grid->size.y != board.Height())
    return screen + ": the board shows " + std::to_string(grid->size.x) + "x" + std::to_string(grid->size.y) +
           " cells, the model has " + std::to_string(board.Width()) + "x" + std::to_string(board.Height());
  for (int y = 0; y < board.Height(); ++y)
    for (int x = 0; x < board.Width(); ++x) {
      const CrossCell* cell = grid->GetCell(x, y);
      if (cell->isSolid != board.IsFilled({x, y}))
        return screen + ": cell " + Cell(x, y) + " has another solution than the model's";
      if (cell->State() != board.State({x, y}))
        return screen + ": cell " + Cell(x, y) + " shows '" + ToChar(cell->State()) + "', the model holds '" +
               ToChar(board.State({x, y})) + "'";
    }
  const std::vector<CrossColumn*>& lines = grid->Columns();
  // The loop below indexes the view's lines by the model's line numbers, so the counts are
  // compared first.
  if (static_cast<int>(lines.size()) != board.LineCount()) return screen + ": the board shows another number of lines";
  for (int i = 0; i < board.LineCount(); ++i) {
    const CrossColumn& view = *lines[static_cast<size_t>(i)];
    // The verdict is worked out again from the line's marks and clue, independently of the flag
    // the model stores. If the rules say complete, the model must agree in both modes; if they say
    // incomplete, a line the model holds complete is a violation only in classic mode.
    const LineMatch rules = MatchLine(board.LineData(i), board.Clue(i));
    const std::string name = board.LineDescription(i) + " (line " + std::to_string(i) + ", marks " +
                             board.LineData(i) + ")";
    if (view.isComplete != board.IsComplete(i))
      return screen + ": " + name + " is shown " + (view.isComplete ? "complete" : "incomplete") +
             ", the model says " + (board.IsComplete(i) ? "complete" : "incomplete");
    // In the lives mode a complete line keeps its verdict; otherwise the model is the rules' verdict.
    if (rules.complete ? !board.IsComplete(i) : (board.IsComplete(i) && board.Classic()))
      return screen + ": " + name + " is " + (board.IsComplete(i) ? "complete" : "incomplete") +
             " in the model, the line rules say " + (rules.complete ? "complete" : "incomplete");
    // Clue numbers are compared only while the model holds the line incomplete. The size check
    // comes first because both lists are read with the same index.
    if (!board.IsComplete(i)) {
      if (view.indicators.size() != rules.marked.size()) return screen + ": " + name + " shows another clue";
      for (size_t k = 0; k < rules.marked.size(); ++k)
        if (view.indicators[k].marked != rules.marked[k])
          return screen + ": " + name + " shows clue number " + std::to_string(k + 1) + " " +
                 (view.indicators[k].marked ? "satisfied" : "unsatisfied") + " against the line rules";
    }
  }
  return std::nullopt;
}

}  // namespace

LogWatch::LogWatch(bool echo) : echo_(echo) {
  // The sink captures this object's address, so the watch must stay in place until its destructor
  // puts the previous sink back. Nested watches have to end in reverse order of creation, or an
  // outdated sink is reinstalled.
  previous_ = engine::SetLogSink([this](engine::LogLevel level, const std::string& m) { OnLine(level, m); });
}

LogWatch::~LogWatch() { engine::SetLogSink(previous_); }

void LogWatch::OnLine(engine::LogLevel level, const std::string& message) {
  const char* tag = level == engine::LogLevel::Error     ? "error"
                    : level == engine::LogLevel::Warning ? "warning"
                                                         : "info";
  std::string line = std::string(tag) + ": " + message;
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  recent_.push_back(line);
  // A thirteenth line pushes out the oldest, leaving twelve.
  if (recent_.size() > kRecentLines) recent_.pop_front();
  // Lines of every level reach the recent list, but only errors go on to be judged. Of several
  // unexpected errors between two takes, the first is kept, as later ones are often its
  // consequences.
  if (level != engine::LogLevel::Error) return;
  if (Allowed(message))
    ++allowed_errors_;
  else if (!unexpected_)
    unexpected_ = message;
}

std::optional<std::string> LogWatch::TakeUnexpectedError() {
  std::optional<std::string> out;
  // Swapping with an empty optional also clears the member, which lets the next unexpected error
  // be stored.
  out.swap(unexpected_);
  return out;
}

std::optional<std::string> CheckInvariants(Harness& game) {
  // This has to run before the board checks: it proves that no stacked screen's object is gone
  // before components are fetched from those objects.
  if (auto broken = CheckScreens(game)) return broken;
  for (const MenuScreen* s : game.screens().controller().screensStack())
    if (const auto* controller = s->object().GetComponent<GameController>())
      if (auto broken = CheckBoard(*controller, "\"" + s->Name + "\"")) return broken;
  return std::nullopt;
}

std::optional<std::string> StuckScreenWatch::Check(Harness& game) {
  const std::vector<MenuScreen*>& stack = game.screens().controller().screensStack();
  const MenuScreen* top = stack.empty() ? nullptr : stack.back();
  const double now = game.runtime().clock().time();
  // A host overlay on top (an ad, the exit dialog) takes the input while the screen below waits.
  const auto shown = game.content().Screens();
  // rfind with position 0 can match only at the start, so this tests for the prefix "Host ".
  const bool host_on_top = !shown.empty() && shown.back().name.rfind("Host ", 0) == 0;
  const bool on = !top || host_on_top || !top->raycaster || top->raycaster->IsActiveAndEnabled();
  // Input being on, or a different screen on top, restarts the measurement. A new top screen whose
  // input is already off is timed from now, not from its predecessor's start.
  if (on || top != top_) {
    top_ = top;
    off_since_ = on ? -1 : now;
    return std::nullopt;
  }
  // The same screen was on at the last check and has just been seen off, so timing starts here.
  if (off_since_ < 0) off_since_ = now;
  // The limit itself is still allowed: input first seen off at 20 s is not reported at 30 s, only
  // at a check after that.
  if (now - off_since_ > kLimit)
    return "the screen \"" + top->Name + "\" on top has taken no input for " + std::to_string(now - off_since_) +
           " s of game time";
  return std::nullopt;
}

}  // namespace nonogram::app::testing

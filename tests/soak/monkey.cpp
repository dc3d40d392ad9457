#include "soak/monkey.h"

#include <array>
#include <iterator>
#include <cstdio>

#include "app/harness.h"
#include "app/state_dump.h"
#include "board/cross_grid.h"
#include "core/board.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "session/game_controller.h"
#include "ui/menu_controller.h"
#include "ui/menu_screen.h"

namespace nonogram::app::testing {

namespace {

// What the monkey does, with how often (relative weights).
enum class Kind {
  Button, Solve, MistakeThenBack, Cell, CellDrag, Tap, Drag, LongPress, Back, Keys, Line, Pause, Focus, Draw, Dump,
  kCount
};
constexpr std::array<int, static_cast<size_t>(Kind::kCount)> kWeights = {
    30,  // a button of the top screen
    14,  // a dot on a filled cell, with the dot tool (so that puzzles get solved)
    1,   // a wrong mark on an unmarked cell, then the back key or button while the mistake is shown
    22,  // a tap on a board cell (either button)
    10,  // a drag over board cells
    12,  // a tap anywhere
    7,   // a drag anywhere
    2,   // a press held, then released elsewhere
    6,   // the back key
    6,   // a key of the keyboard play: the board's, the menus' focus ring, the keys help
    2,   // a line drawn with Shift and the arrows
    1,   // the app paused and resumed
    1,   // focus lost and regained
    1,   // a frame drawn (as a screenshot asks)
    2,   // the state dump and the move log written (as a bug report takes them)
};

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

std::string Point(engine::Vec2 p) { return Num(p.x) + " " + Num(p.y); }

// Seconds to let the game run after an event: mostly within a frame or two
// (input faster than animations end), sometimes long enough for a screen
// to settle, a mistake to be shown or a countdown to run.
double RandomWait(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(0, 1);
  const double p = u(rng);
  if (p < 0.55) return 0.15 * u(rng);
  if (p < 0.87) return 0.15 + 0.85 * u(rng);
  if (p < 0.98) return 1 + 2 * u(rng);
  return 3 + 17 * u(rng);
}

// The controller of the top-most screen that has a board, when its cells are made.
const GameController* ShownBoard(Harness& game) {
  const auto& stack = game.screens().controller().screensStack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (const auto* c = (*it)->object().GetComponent<GameController>())
      return c->grid() && c->grid()->isActualSize() ? c : nullptr;
  return nullptr;
}

engine::Vec2 CellCenter(const CrossGrid& grid, engine::Vec2i c) {
  return grid.object().rect().LocalToScreen().Apply(grid.GetPosByCoord(c));
}

}  // namespace

std::string MonkeyEvent::Script() const {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

std::string MonkeyEvent::Describe() const {
  std::string s = what + " [";
  for (size_t i = 0; i < lines.size(); ++i) s += (i ? "; " : "") + lines[i];
  return s + "]";
}

MonkeyEvent NextEvent(Harness& game, std::mt19937_64& rng) {
  const engine::Vec2i px = game.runtime().device().pixel_size;
  auto pick = [&rng](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
  auto anywhere = [&] {
    std::uniform_real_distribution<float> x(0, static_cast<float>(px.x)), y(0, static_cast<float>(px.y));
    const float fx = x(rng);
    return engine::Vec2{fx, y(rng)};
  };
  std::vector<DumpButton> buttons;
  for (const DumpButton& b : TopScreenButtons(game.content()))
    if (b.interactable && b.w > 0 && b.h > 0) buttons.push_back(b);
  const GameController* controller = ShownBoard(game);
  const CrossGrid* board = controller ? controller->grid() : nullptr;

  MonkeyEvent e;
  // On the board the monkey mostly plays (and so finishes puzzles), and leaves less often.
  std::array<int, static_cast<size_t>(Kind::kCount)> weights = kWeights;
  const auto& stack = game.screens().controller().screensStack();
  if (board && !stack.empty() && stack.back()->object().GetComponent<GameController>()) {
    weights[static_cast<size_t>(Kind::Solve)] *= 4;
    weights[static_cast<size_t>(Kind::Button)] /= 2;
    weights[static_cast<size_t>(Kind::Back)] /= 2;
    weights[static_cast<size_t>(Kind::Line)] *= 3;
    weights[static_cast<size_t>(Kind::MistakeThenBack)] *= 3;
  }
  std::discrete_distribution<int> kinds(weights.begin(), weights.end());
  Kind kind = static_cast<Kind>(kinds(rng));
  if (buttons.empty() && kind == Kind::Button) kind = Kind::Tap;
  if (!board && (kind == Kind::Cell || kind == Kind::CellDrag || kind == Kind::Solve || kind == Kind::MistakeThenBack))
    kind = Kind::Tap;
  const std::string second = pick(5) == 0 ? "2" : "";  // the secondary button plays with the other tool
  auto cell = [&] { return engine::Vec2i{pick(board->size.x), pick(board->size.y)}; };
  switch (kind) {
    case Kind::Button: {
      const DumpButton& b = buttons[static_cast<size_t>(pick(static_cast<int>(buttons.size())))];
      // Tapped where it is drawn, so that buttons sharing a name are all reached.
      e.what = "button " + b.name;
      e.lines.push_back("tap " + Point({b.x + b.w / 2, b.y + b.h / 2}));
      break;
    }
    case Kind::Solve: {
      const Board& model = controller->session().board();
      std::vector<engine::Vec2i> open;
      for (int y = 0; y < model.Height(); ++y)
        for (int x = 0; x < model.Width(); ++x)
          if (model.IsFilled({x, y}) && model.State({x, y}) != CellState::Marked) open.push_back({x, y});
      if (open.empty()) {
        e.what = "tap";
        e.lines.push_back("tap " + Point(anywhere()));
        break;
      }
      const engine::Vec2i c = open[static_cast<size_t>(pick(static_cast<int>(open.size())))];
      e.what = "dot on cell " + std::to_string(c.x) + " " + std::to_string(c.y);
      // In cross mode the secondary button dots.
      e.lines.push_back(std::string(controller->Mode() ? "tap " : "tap2 ") + Point(CellCenter(*board, c)));
      break;
    }
    case Kind::MistakeThenBack: {
      const Board& model = controller->session().board();
      std::vector<engine::Vec2i> open;
      for (int y = 0; y < model.Height(); ++y)
        for (int x = 0; x < model.Width(); ++x)
          if (model.State({x, y}) == CellState::Unchecked) open.push_back({x, y});
      if (open.empty()) {
        e.what = "back key";
        e.lines.push_back("key Escape");
        break;
      }
      const engine::Vec2i c = open[static_cast<size_t>(pick(static_cast<int>(open.size())))];
      // A cross on a filled cell or a dot on an empty one; the primary button plays the switch's tool.
      const bool dot = !model.IsFilled({c.x, c.y});
      e.what = std::string(dot ? "wrong dot" : "wrong cross") + " on cell " + std::to_string(c.x) + " " +
               std::to_string(c.y) + ", then back";
      e.lines.push_back(std::string(controller->Mode() == dot ? "tap " : "tap2 ") + Point(CellCenter(*board, c)));
      e.lines.push_back("wait " + Num(pick(16) / 10.0));
      // The back button where it is now (the screen on top may have changed by then), or the key.
      std::string back = "key Escape";
      for (const DumpButton& b : buttons)
        if (b.name == "ButtonBack" && pick(2)) back = "tap " + Point({b.x + b.w / 2, b.y + b.h / 2});
      e.lines.push_back(back);
      break;
    }
    case Kind::Cell: {
      const engine::Vec2i c = cell();
      e.what = "cell " + std::to_string(c.x) + " " + std::to_string(c.y);
      e.lines.push_back("tap" + second + " " + Point(CellCenter(*board, c)));
      break;
    }
    case Kind::CellDrag: {
      const engine::Vec2i a = cell();
      engine::Vec2i b = cell();
      const int shape = pick(4);
      if (shape == 0) b.y = a.y;  // along a row
      if (shape == 1) b.x = a.x;  // along a column
      const engine::Vec2 to = shape == 3 ? anywhere() : CellCenter(*board, b);  // or off the board
      e.what = "drag from cell " + std::to_string(a.x) + " " + std::to_string(a.y);
      e.lines.push_back("drag" + second + " " + Point(CellCenter(*board, a)) + " " + Point(to) + " " +
                        std::to_string(1 + pick(24)));
      break;
    }
    case Kind::Tap:
      e.what = "tap";
      e.lines.push_back("tap" + second + " " + Point(anywhere()));
      break;
    case Kind::Drag:
      e.what = "drag";
      e.lines.push_back("drag" + second + " " + Point(anywhere()) + " " + Point(anywhere()) + " " +
                        std::to_string(1 + pick(30)));
      break;
    case Kind::LongPress:
      e.what = "long press";
      e.lines = {"press " + Point(anywhere()), "wait " + Num(0.5 + pick(20) / 10.0), "release " + Point(anywhere())};
      break;
    case Kind::Back:
      e.what = "back key";
      e.lines.push_back("key Escape");
      break;
    case Kind::Keys: {
      static constexpr const char* kKeys[] = {
          "Up", "Down", "Left", "Right", "W", "A", "S", "D",             // the cursor or the focus ring
          "Space", "Return", "X", "Z", ".", "Backspace", "Delete",       // placing and clearing
          "Tab", "H", "Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "F1", "?", "Shift+/"};
      const char* key = kKeys[pick(static_cast<int>(std::size(kKeys)))];
      e.what = std::string("key ") + key;
      e.lines.push_back(std::string("key ") + key);
      break;
    }
    case Kind::Line: {
      static constexpr const char* kArrows[] = {"Up", "Down", "Left", "Right"};
      const char* arrow = kArrows[pick(4)];
      const int steps = 1 + pick(6);
      e.what = "Shift+" + std::string(arrow) + " " + std::to_string(steps) + " times";
      for (int i = 0; i < steps; ++i) e.lines.push_back(std::string("key Shift+") + arrow);
      if (pick(5) != 0) e.lines.push_back("keyup Shift");  // sometimes the release is lost (focus, another key)
      break;
    }
    case Kind::Pause:
      e.what = "app paused";
      e.lines = {"pause on", "wait " + Num(pick(100) / 10.0), "pause off"};
      break;
    case Kind::Focus:
      e.what = "focus lost";
      e.lines = {"focus off", "wait " + Num(pick(30) / 10.0), "focus on"};
      break;
    case Kind::Draw:
      e.what = "frame drawn";
      e.lines.push_back("screenshot " + (game.data_dir() / "soak-frame.png").string());
      break;
    case Kind::Dump:
      e.what = "state dump";
      e.lines.push_back("dump " + (game.data_dir() / "soak-dump.json").string());
      // The move log exists only with a board.
      if (board) e.lines.push_back("moves " + (game.data_dir() / "soak-moves.txt").string());
      break;
    case Kind::kCount:
      break;
  }
  char wait[32];
  std::snprintf(wait, sizeof wait, "wait %.3f", RandomWait(rng));
  e.lines.push_back(wait);
  return e;
}

}  // namespace nonogram::app::testing

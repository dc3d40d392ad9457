// The game as its binary builds it, without a window, for benchmarks of the
// game screen: a runtime on a 720 x 1280 phone with fonts, the services over
// a temporary data folder and the shipped content, and every screen. The game
// is started (splash, then the main menu) and the game screen opened on a
// difficulty, so the board is the one a player gets. Time is virtual: each
// Frame is 1/60 s. Drawing goes to an offscreen software target.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/cell_state.h"
#include "data/difficulties.h"
#include "engine/base/math.h"

namespace engine {
class FontLibrary;
class OffscreenTarget;
class Runtime;
class SdlRenderer;
}  // namespace engine

namespace nonogram {
class CrossCell;
class CrossGrid;
class GameController;
namespace app {
class GameScreens;
class GameServices;
class WindowFrontend;
}  // namespace app
}  // namespace nonogram

namespace bench {

// The screen the game benchmarks draw on.
constexpr engine::Vec2i kGameScreen{720, 1280};

class GameFixture {
 public:
  // How the puzzle is played.
  struct Setup {
    int difficulty = nonogram::kDifficultyExtra;  // the 15 x 15 set
    bool classic = false;                         // the classic mode without lives
    bool full_redraw = false;                     // every frame drawn whole (--redraw full)
    // In a window with SDL's software renderer (the display SDL_VIDEODRIVER picks), the
    // size of the phone's default window, instead of the offscreen target.
    bool window = false;
  };
  // The game started and its game screen open; null with a message in `error`.
  static std::unique_ptr<GameFixture> Create(const Setup& setup, std::string* error);
  // Quits the game as the binary does and removes the data folder.
  ~GameFixture();
  GameFixture(const GameFixture&) = delete;
  GameFixture& operator=(const GameFixture&) = delete;

  // One frame of 1/60 s: input, updates, tweens; nothing is drawn.
  void Frame();
  // Frames for `seconds` of game time.
  void Run(double seconds);
  // A full redraw of the current state into the offscreen target, presented.
  void Draw();
  // Marks the whole scene changed, as a screen change would.
  void MarkDirty();
  // Hands the window's queued events to the runtime, as the main loop does (window only).
  void PumpWindowEvents();
  // The window's id for SDL events (window only; 0 otherwise).
  unsigned window_id() const;

  engine::Runtime& runtime() { return *runtime_; }
  nonogram::GameController& game() { return *game_; }
  nonogram::CrossGrid& grid();
  engine::SdlRenderer& renderer();

  // A cell of the board, (0, 0) top-left.
  nonogram::CrossCell& Cell(engine::Vec2i c);
  // A press on a cell handed to the controller as the board's input forwarder
  // does (button 1 plays with the other tool); the event system is not involved.
  void Press(engine::Vec2i c, int button = 0);
  // Puts a state into a cell without the game hearing of it, then lets the
  // cell's row and column re-evaluate, so the board stays consistent for the
  // next measured change.
  void ForceState(engine::Vec2i c, nonogram::CellState state);
  // The first unmarked cell, filled or empty in the solution as asked, whose
  // row and column each hold at least `min_solids` filled cells (with 2, a
  // single dot there completes neither line).
  std::optional<engine::Vec2i> FindCell(bool solid, int min_solids);
  // Dots on every other filled cell of the cell's row and column, so that a
  // dot on the cell solves both lines.
  void PrepareLinesFor(engine::Vec2i c);

 private:
  GameFixture() = default;

  std::string data_dir_;
  std::unique_ptr<engine::OffscreenTarget> target_;
  std::unique_ptr<nonogram::app::WindowFrontend> window_;
  engine::SdlRenderer* renderer_ = nullptr;
  std::unique_ptr<engine::FontLibrary> fonts_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<nonogram::app::GameServices> services_;
  std::unique_ptr<nonogram::app::GameScreens> screens_;
  nonogram::GameController* game_ = nullptr;
};

}  // namespace bench

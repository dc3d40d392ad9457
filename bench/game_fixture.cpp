/*
 * Starts the game, steps it to an open board and then lets benchmarks act on that board directly.
 * Create builds the layers so that each finds what it depends on, and the destructor takes them
 * down from the screens inwards. Frame advances game time and Draw paints, separately, so a caller
 * can measure either one; waiting for a menu or an animation means running frames. Press goes
 * through the controller's own handling of a touch, while ForceState replaces the position behind
 * it, and PrepareLinesFor is built on ForceState.
 */
#include "game_fixture.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "app/game_screens.h"
#include "app/game_services.h"
#include "app/options.h"
#include "app/window_frontend.h"
#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "data/game_data.h"
#include "engine/gfx/offscreen_target.h"
#include "engine/gfx/sdl_renderer.h"
#include "engine/input/pointer_event.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font_library.h"
#include "session/game_controller.h"
#include "ui/menu_controller.h"
#include "ui/menu_screen.h"

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace bench {

namespace {

constexpr double kDt = 1.0 / 60;
// The splash waits 1 s of game time before the main menu opens; a little more lets the menu settle.
constexpr double kToMainMenu = 1.5;
// The game screen's opening transition and first layout.
constexpr double kToBoard = 1.0;
// The clear colour of the binary's frames.
constexpr engine::Color kClear = engine::Color::Hex(0xF3F5FA);

}  // namespace

std::unique_ptr<GameFixture> GameFixture::Create(const Setup& setup, std::string* error) {
  // Benchmarks run without a display or a sound card unless told otherwise.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  // The final 0 keeps a driver that the environment already names.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Held from the start, so every early return below runs the destructor, which copes with members
  // not yet built and removes the folder if one was made.
  std::unique_ptr<GameFixture> f(new GameFixture());
  char tmpl[] = "/tmp/nonogram-bench-XXXXXX";
  // mkdtemp writes the final name into the array, so it must be writable.
  if (!mkdtemp(tmpl)) {
    *error = "cannot make a temporary data folder";
    return nullptr;
  }
  f->data_dir_ = tmpl;
  engine::DeviceEmulation phone{engine::DeviceClass::Phone, false};
  engine::DeviceInfo device = phone.Describe(kGameScreen, 160, "en");
  if (setup.window) {
    nonogram::app::Options options;
    options.renderer = nonogram::app::RendererChoice::Software;
    options.redraw_full = setup.full_redraw;
    f->window_ = nonogram::app::WindowFrontend::Create(options, "en", error);
    if (!f->window_) return nullptr;
    f->renderer_ = dynamic_cast<engine::SdlRenderer*>(&f->window_->renderer());
    // The window describes the device here; the phone's description serves only the offscreen
    // path.
    device = f->window_->Device();
  } else {
    f->target_ = engine::OffscreenTarget::Create(kGameScreen, error);
    if (!f->target_) return nullptr;
    f->renderer_ = &f->target_->renderer();
    // With tracking off, every draw paints the whole frame; the window path gets the same choice
    // through its options.
    f->renderer_->set_damage_tracking(!setup.full_redraw);
  }
  f->fonts_ = std::make_unique<engine::FontLibrary>();
  f->runtime_ = std::make_unique<engine::Runtime>(device, f->fonts_.get());
  f->services_ = nonogram::app::GameServices::Create({NONOGRAM_BENCH_ASSETS, f->data_dir_, "en", false}, *f->runtime_,
                                                     *f->fonts_, error);
  if (!f->services_) return nullptr;
  nonogram::GameData& data = f->services_->data();
  // The mode is stored before the screens start and the difficulty before the game screen opens,
  // so both are set when the board appears.
  data.SetHeartlessMode(setup.classic);
  f->screens_ = std::make_unique<nonogram::app::GameScreens>(
      *f->runtime_, *f->services_, nonogram::app::GameScreens::Options{NONOGRAM_BENCH_ASSETS});
  f->screens_->Start();
  f->Run(kToMainMenu);

  // What the new-game sheet does when the player picks a difficulty.
  data.SetDifficulty(setup.difficulty);
  nonogram::MenuController& menus = f->screens_->controller();
  menus.OpenMenu(nonogram::MenuController::kGame);
  f->Run(kToBoard);
  nonogram::MenuScreen* screen = menus.GetActiveScreen(nonogram::MenuController::kGame);
  f->game_ = screen ? screen->object().GetComponent<nonogram::GameController>() : nullptr;
  // Because Create fails here without a controller or a filled grid, game() and grid() can
  // dereference their pointers unchecked.
  if (!f->game_ || !f->game_->grid() || f->game_->grid()->Cells().empty()) {
    *error = "the game screen shows no board";
    return nullptr;
  }
  f->Draw();  // texts are rasterised once, as on the first frame of the screen
  return f;
}

GameFixture::~GameFixture() {
  if (runtime_) {
    // As the binary's main loop ends: the game hears it quit and saves.
    runtime_->Quit();
    // A frame of zero length lets the quit request be handled while the screens and services still
    // exist; game time does not move.
    runtime_->Frame(0);
  }
  // Users go before what they use: the screens hold references to the services and runtime, and
  // the runtime holds a plain pointer to the fonts. The data folder is removed last, after its
  // users are gone.
  screens_.reset();
  services_.reset();
  runtime_.reset();
  fonts_.reset();
  target_.reset();
  window_.reset();
  if (!data_dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(data_dir_, ec);
  }
}

void GameFixture::Frame() { runtime_->Frame(kDt); }

void GameFixture::Run(double seconds) {
  // The small tolerance absorbs rounding in the summed steps: 0.5 s gives 30 frames, not a 31st
  // when the sum lands just under 0.5.
  for (double t = 0; t + 1e-9 < seconds; t += kDt) Frame();
}

void GameFixture::Draw() {
  runtime_->Draw(*renderer_, kClear);
  if (window_) window_->Present();
  else renderer_->Present();
}

void GameFixture::PumpWindowEvents() {
  if (window_) window_->PumpEvents(*runtime_);
}

unsigned GameFixture::window_id() const { return window_ ? SDL_GetWindowID(window_->window()) : 0; }

void GameFixture::MarkDirty() { runtime_->scene().MarkDirty(); }

nonogram::CrossGrid& GameFixture::grid() { return *game_->grid(); }

engine::SdlRenderer& GameFixture::renderer() { return *renderer_; }

// The cell is dereferenced unchecked, so the coordinates must lie on the board.
nonogram::CrossCell& GameFixture::Cell(engine::Vec2i c) { return *grid().GetCell(c.x, c.y); }

void GameFixture::Press(engine::Vec2i c, int button) {
  engine::PointerEventData e;
  // The cell's place in the grid is converted to screen space, as a real pointer would report it.
  // Equal press and current positions mean no drag, and no release follows.
  e.position = grid().object().rect().LocalToScreen().Apply(grid().GetPosByCoord(c));
  e.press_position = e.position;
  e.button = button;
  game_->OnTouchDown(e);
}

void GameFixture::ForceState(engine::Vec2i c, nonogram::CellState state) {
  // A position of the model, as a continued game brings it back; the lives are full again.
  std::string map = game_->session().board().StatesMap();
  // The map holds one character per cell, row by row: on a board 15 wide, (2, 1) is index 17.
  map[static_cast<size_t>(c.x + c.y * game_->session().board().Width())] = nonogram::ToChar(state);
  // The whole position is restored, not one cell, so each call also refills the lives; the hint
  // balance is passed back unchanged.
  game_->RestorePosition(map, nonogram::GameController::kMaxLives, game_->HintBalance());
}

std::optional<engine::Vec2i> GameFixture::FindCell(bool solid, int min_solids) {
  nonogram::CrossGrid& g = grid();
  // Counts the filled cells along a line from a start cell and a step; (1, 0) walks a row and (0,
  // 1) a column.
  auto solids = [&g](engine::Vec2i from, engine::Vec2i step, int n) {
    int count = 0;
    for (int i = 0; i < n; ++i) count += g.GetCell(from.x + step.x * i, from.y + step.y * i)->isSolid;
    return count;
  };
  // Rows are scanned from the top and each from the left, so the same board gives the same cell. A
  // filled candidate counts itself in both lines, so a minimum of 2 leaves another filled cell in
  // each.
  for (int y = 0; y < g.size.y; ++y)
    for (int x = 0; x < g.size.x; ++x) {
      const nonogram::CrossCell* c = g.GetCell(x, y);
      if (c->isSolid == solid && c->State() == nonogram::CellState::Unchecked &&
          solids({0, y}, {1, 0}, g.size.x) >= min_solids && solids({x, 0}, {0, 1}, g.size.y) >= min_solids)
        return engine::Vec2i{x, y};
    }
  return std::nullopt;
}

void GameFixture::PrepareLinesFor(engine::Vec2i c) {
  nonogram::CrossGrid& g = grid();
  // The cell itself is skipped, leaving both lines one dot short: with filled cells at x = 2, 5
  // and 9 and c.x = 5, only 2 and 9 are marked. The cell should be a filled one for its dot to
  // finish them.
  for (int x = 0; x < g.size.x; ++x)
    if (x != c.x && g.GetCell(x, c.y)->isSolid) ForceState({x, c.y}, nonogram::CellState::Marked);
  for (int y = 0; y < g.size.y; ++y)
    if (y != c.y && g.GetCell(c.x, y)->isSolid) ForceState({c.x, y}, nonogram::CellState::Marked);
}

}  // namespace bench

// Click to screen: a left click pushed into SDL's event queue for the window,
// timed until the frame that shows its answer has been presented, as the main
// loop runs it (events, the frame's updates, the drawing, the present). The
// game's case clicks a cell of its 15 x 15 board that solves no line; the
// floor's toggles a cell of its grid and redraws it whole. Both draw into a
// 432 x 768 window with SDL's software renderer, on the display SDL_VIDEODRIVER
// picks (run it under Xvfb for an X server's present, or with "dummy").
//
// Sections: clicks · floor · game.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/gfx/sdl_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "board/cross_cell.h"
#include "board/cross_grid.h"
#include "floor_scene.h"
#include "game_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// ---- Clicks -----------------------------------------------------------------------

void PushClick(Uint32 window_id, int x, int y) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window_id;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
}

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Both cases on the same display: the X server when there is one, else SDL's dummy driver.
void PickDisplay() {
  if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", SDL_getenv("DISPLAY") ? "x11" : "dummy", 0);
}

// ---- Floor ------------------------------------------------------------------------

void BM_FloorClickToPresent(benchmark::State& state) {
  PickDisplay();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return state.SkipWithError(SDL_GetError());
  SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 432, 768, 0);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  bench::FloorScene scene;
  if (!r || !scene.Load(r, bench::FindSansFont(), 18)) return state.SkipWithError(SDL_GetError());
  int w = 0, h = 0, frame = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  scene.Draw(r, w, h, frame);
  SDL_RenderPresent(r);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  for (auto _ : state) {
    const auto t0 = Clock::now();
    PushClick(SDL_GetWindowID(win), w / 2, h / 2);
    // The floor redraws on the press and drops the release.
    bool drawn = false;
    while (!drawn && SDL_PollEvent(&e)) {
      if (e.type != SDL_MOUSEBUTTONDOWN) continue;
      scene.Draw(r, w, h, ++frame);
      SDL_RenderPresent(r);
      drawn = true;
    }
    state.SetIterationTime(Since(t0));
    while (SDL_PollEvent(&e)) {
    }
  }
  scene.Free();
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_FloorClickToPresent)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- Game -------------------------------------------------------------------------

// Frames (drawn as the main loop draws them) until nothing moves.
void Settle(bench::GameFixture& f) {
  for (int i = 0; i < 600; ++i) {
    f.PumpWindowEvents();
    f.Frame();
    if (f.runtime().NeedsDraw()) f.Draw();
    if (!f.runtime().Animating() && !f.runtime().NeedsDraw()) return;
  }
}

void GameClicks(benchmark::State& state, bool full_redraw) {
  PickDisplay();
  std::string error;
  bench::GameFixture::Setup setup;
  setup.window = true;
  setup.full_redraw = full_redraw;
  auto f = bench::GameFixture::Create(setup, &error);
  if (!f) return state.SkipWithError(error.c_str());
  auto c = f->FindCell(true, 2);
  if (!c) return state.SkipWithError("no suitable filled cell");
  const engine::Rect cell = f->Cell(*c).object().rect().ScreenRect();
  // The window has as many pixels as points (no hi-dpi scaling under Xvfb or dummy).
  const int x = static_cast<int>(cell.x + cell.w / 2), y = static_cast<int>(cell.y + cell.h / 2);
  Settle(*f);
  int missed = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    PushClick(f->window_id(), x, y);
    bool shown = false;
    for (int frames = 0; frames < 4 && !shown; ++frames) {
      f->PumpWindowEvents();
      f->Frame();
      if (f->runtime().NeedsDraw() && f->Cell(*c).State() != nonogram::CellState::Unchecked) {
        f->Draw();
        shown = true;
      }
    }
    state.SetIterationTime(Since(t0));
    missed += !shown;
    // Taken back outside the measurement.
    Settle(*f);
    f->ForceState(*c, nonogram::CellState::Unchecked);
    Settle(*f);
  }
  if (missed) state.SkipWithError("a click did not reach the board");
  state.counters["damage_px"] = static_cast<double>(f->renderer().stats().damaged_pixels);
}

void BM_GameClickToPresent(benchmark::State& state) { GameClicks(state, false); }
BENCHMARK(BM_GameClickToPresent)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_GameClickToPresentFullRedraw(benchmark::State& state) { GameClicks(state, true); }
BENCHMARK(BM_GameClickToPresentFullRedraw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

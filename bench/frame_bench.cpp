// CPU per frame in the software renderer at 720 x 1280: the game's 15 x 15
// board (at rest and while the colour reveal runs) against the floor's full
// redraw of a 15 x 15 grid with text, measured in the same run.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "app/board_demo.h"
#include "app/demo_pictures.h"
#include "core/cross_cell.h"
#include "core/cross_grid.h"
#include "engine/gfx/offscreen_target.h"
#include "engine/gfx/sdl_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/text/font_library.h"
#include "engine/tween/tween_manager.h"
#include "floor_scene.h"

namespace {

constexpr engine::Vec2i kScreen{720, 1280};

void BM_FloorFullRedraw(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreen.x, kScreen.y, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  TTF_Init();
  bench::FloorScene scene;
  scene.Load(r, bench::FindSansFont(), 18);
  int frame = 0;
  for (auto _ : state) {
    scene.Draw(r, kScreen.x, kScreen.y, frame++);
    SDL_RenderPresent(r);
  }
  scene.Free();
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_FloorFullRedraw)->Unit(benchmark::kMillisecond);

// The board demo with a 15 x 15 picture on an offscreen target.
struct BoardFixture {
  std::unique_ptr<engine::OffscreenTarget> target;
  engine::FontLibrary fonts;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<nonogram::app::BoardDemo> demo;

  BoardFixture() {
    std::string error;
    target = engine::OffscreenTarget::Create(kScreen, &error);
    engine::DeviceEmulation phone{engine::DeviceClass::Phone, false};
    runtime = std::make_unique<engine::Runtime>(phone.Describe(kScreen, 160, "en"), &fonts);
    demo = nonogram::app::BoardDemo::Create(*runtime, nonogram::app::DemoPicture(15));
    runtime->Frame(1.0 / 60);
    runtime->Draw(target->renderer(), engine::Color::White());  // texts are rasterised once
  }
  void Frame() {
    runtime->Frame(1.0 / 60);
    runtime->Draw(target->renderer(), engine::Color::White());
    target->renderer().Present();
  }
};

// What one frame asked of the renderer, as benchmark counters.
void ReportDrawCounts(benchmark::State& state, engine::SdlRenderer& r) {
  const auto& s = r.stats();
  state.counters["shapes"] = s.shapes;
  state.counters["geometry"] = s.geometry_calls;
  state.counters["rects"] = s.rect_fills;
  state.counters["textures"] = s.texture_draws;
  state.counters["cached"] = s.cached_shapes;
  state.counters["vertices"] = s.vertices;
}

void BM_BoardFullRedrawAtRest(benchmark::State& state) {
  BoardFixture f;
  for (auto _ : state) {
    f.runtime->scene().MarkDirty();
    f.Frame();
  }
  ReportDrawCounts(state, f.target->renderer());
}
BENCHMARK(BM_BoardFullRedrawAtRest)->Unit(benchmark::kMillisecond);

void BM_BoardRevealFrame(benchmark::State& state) {
  BoardFixture f;
  auto* grid = const_cast<nonogram::CrossGrid*>(f.demo->Board());
  for (auto* cell : grid->Cells())
    if (cell->isSolid) cell->SetState(nonogram::CellState::Marked);
  for (auto _ : state) {
    // Keep the reveal running for as many frames as the benchmark wants.
    if (!f.runtime->Animating()) grid->AnimateShowResult(*f.demo->Picture(), {0, 0});
    f.Frame();
  }
  ReportDrawCounts(state, f.target->renderer());
}
BENCHMARK(BM_BoardRevealFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// CPU per frame in the software renderer at 720 x 1280: the game's 15 x 15
// board (at rest and while the colour reveal runs), and the game screen with
// a shipped 15 x 15 puzzle (at rest, during a line-solved wave and during the
// mistake animation), against the floor's full redraw of a 15 x 15 grid with
// text, measured in the same run. A frame is the runtime's updates and a
// drawing that repaints what changed, as the game draws while something
// moves; the "FullRedraw" cases draw the whole frame, and the wave's
// "FullRedraw" variant does so every frame (--redraw full). After the cases,
// a table lists each case's time (the median when repeated) and its ratio to
// the floor's in the same run.
//
// Sections: floor · board demo · game screen · the ratio table.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/board_demo.h"
#include "app/demo_pictures.h"
#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "engine/gfx/offscreen_target.h"
#include "engine/gfx/sdl_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/text/font_library.h"
#include "engine/tween/tween_manager.h"
#include "floor_scene.h"
#include "game_fixture.h"
#include "session/game_controller.h"

namespace {

constexpr engine::Vec2i kScreen = bench::kGameScreen;

// ---- Floor ------------------------------------------------------------------------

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

// ---- Board demo -------------------------------------------------------------------

// The board demo with a 15 x 15 picture on an offscreen target.
struct BoardFixture {
  std::unique_ptr<engine::OffscreenTarget> target;
  engine::FontLibrary fonts;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<nonogram::app::BoardDemo> demo;

  BoardFixture() {
    std::string error;
    target = engine::OffscreenTarget::Create(kScreen, &error);
    target->renderer().set_damage_tracking(true);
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
  state.counters["damage_px"] = static_cast<double>(s.damaged_pixels);
}

void BM_BoardFullRedrawAtRest(benchmark::State& state) {
  BoardFixture f;
  for (auto _ : state) {
    f.runtime->scene().MarkDirty();
    f.target->renderer().InvalidateFrame();
    f.Frame();
  }
  ReportDrawCounts(state, f.target->renderer());
}
BENCHMARK(BM_BoardFullRedrawAtRest)->Unit(benchmark::kMillisecond);

void BM_BoardRevealFrame(benchmark::State& state) {
  BoardFixture f;
  auto* grid = const_cast<nonogram::CrossGrid*>(f.demo->Board());
  for (auto* cell : grid->Cells())
    if (cell->isSolid) cell->ShowState(nonogram::CellState::Marked);
  for (auto _ : state) {
    // Keep the reveal running for as many frames as the benchmark wants.
    if (!f.runtime->Animating()) grid->AnimateShowResult(*f.demo->Picture(), {0, 0});
    f.Frame();
  }
  ReportDrawCounts(state, f.target->renderer());
}
BENCHMARK(BM_BoardRevealFrame)->Unit(benchmark::kMillisecond);

// ---- Game screen ------------------------------------------------------------------

using nonogram::CellState;

std::unique_ptr<bench::GameFixture> MakeGameScreen(benchmark::State& state, bench::GameFixture::Setup setup = {}) {
  std::string error;
  auto f = bench::GameFixture::Create(setup, &error);
  if (!f) {
    state.SkipWithError(error.c_str());
  } else if (f->grid().size != engine::Vec2i{15, 15}) {
    state.SkipWithError("the 15x15 difficulty did not give a 15x15 board");
    f.reset();
  }
  return f;
}

// Frames of the animations that ran to their end (the last one is cut off by the benchmark's stop).
struct EpisodeCount {
  int episodes = 0;
  long long frames = 0;
  void Ended(int n) {
    if (n <= 0) return;
    ++episodes;
    frames += n;
  }
  double FramesPerEpisode() const { return episodes ? static_cast<double>(frames) / episodes : 0; }
};

void GameFrame(bench::GameFixture& f) {
  f.Frame();
  f.Draw();
}

// A frame at rest as the main loop runs it: the updates, and a drawing only if
// something marked the screen (nothing does at rest).
void BM_GameScreenFrameAtRest(benchmark::State& state) {
  auto f = MakeGameScreen(state);
  if (!f) return;
  GameFrame(*f);
  for (auto _ : state) {
    f->Frame();
    if (f->runtime().NeedsDraw()) f->Draw();
  }
  ReportDrawCounts(state, f->renderer());
}
BENCHMARK(BM_GameScreenFrameAtRest)->Unit(benchmark::kMillisecond);

// A frame marked for drawing in which nothing changed: recorded, compared, nothing painted.
void BM_GameScreenFrameNothingChanged(benchmark::State& state) {
  auto f = MakeGameScreen(state);
  if (!f) return;
  GameFrame(*f);
  for (auto _ : state) {
    f->MarkDirty();
    GameFrame(*f);
  }
  ReportDrawCounts(state, f->renderer());
}
BENCHMARK(BM_GameScreenFrameNothingChanged)->Unit(benchmark::kMillisecond);

void BM_GameScreenFullRedrawAtRest(benchmark::State& state) {
  auto f = MakeGameScreen(state);
  if (!f) return;
  for (auto _ : state) {
    f->MarkDirty();
    f->renderer().InvalidateFrame();
    GameFrame(*f);
  }
  ReportDrawCounts(state, f->renderer());
}
BENCHMARK(BM_GameScreenFullRedrawAtRest)->Unit(benchmark::kMillisecond);

// Frames while the waves of a dot that solved its row and its column run. When
// they end, the dot is taken back and placed again outside the measurement.
void WaveFrames(benchmark::State& state, bool full_redraw) {
  bench::GameFixture::Setup setup;
  setup.full_redraw = full_redraw;
  auto f = MakeGameScreen(state, setup);
  if (!f) return;
  nonogram::CrossGrid& g = f->grid();
  auto c = f->FindCell(true, 2);
  if (!c) return state.SkipWithError("no suitable filled cell");
  f->PrepareLinesFor(*c);
  f->Run(0.5);
  // The waves last well under a second; past that something else keeps the screen moving.
  constexpr int kMaxWaveFrames = 60;
  int frames = 0;
  EpisodeCount waves;
  for (auto _ : state) {
    if (frames == 0 || frames >= kMaxWaveFrames || !f->runtime().Animating()) {
      waves.Ended(frames);
      state.PauseTiming();
      f->ForceState(*c, CellState::Unchecked);
      f->Press(*c, 0);
      const bool solved = g.GetRow(c->y)->isComplete && g.GetCol(c->x)->isComplete;
      state.ResumeTiming();
      if (!solved) return state.SkipWithError("the dot did not solve its row and column");
      frames = 0;
    }
    GameFrame(*f);
    ++frames;
  }
  state.counters["frames_per_wave"] = waves.FramesPerEpisode();
  ReportDrawCounts(state, f->renderer());
}

void BM_GameScreenWaveFrame(benchmark::State& state) { WaveFrames(state, false); }
BENCHMARK(BM_GameScreenWaveFrame)->Unit(benchmark::kMillisecond);
void BM_GameScreenWaveFrameFullRedraw(benchmark::State& state) { WaveFrames(state, true); }
BENCHMARK(BM_GameScreenWaveFrameFullRedraw)->Unit(benchmark::kMillisecond);

// Frames while a wrong dot's mistake is shown (flash, hold, fade back, the
// answer). When it ends, the cell is cleared, the life given back and the
// wrong dot placed again outside the measurement.
void BM_GameScreenMistakeFrame(benchmark::State& state) {
  auto f = MakeGameScreen(state);
  if (!f) return;
  auto c = f->FindCell(false, 2);
  if (!c) return state.SkipWithError("no suitable empty cell");
  nonogram::GameController& game = f->game();
  // The animation lasts about 1.5 s; 5 s of frames means it never ends.
  constexpr int kMaxMistakeFrames = 300;
  int frames = 0;
  EpisodeCount mistakes;
  for (auto _ : state) {
    if (frames >= kMaxMistakeFrames) return state.SkipWithError("the mistake's animation did not end");
    if (!game.IsDrawingDisabled()) {
      mistakes.Ended(frames);
      state.PauseTiming();
      f->ForceState(*c, CellState::Unchecked);
      f->Press(*c, 0);
      const bool refused = game.IsDrawingDisabled();
      state.ResumeTiming();
      if (!refused) return state.SkipWithError("the wrong dot was not taken as a mistake");
      frames = 0;
    }
    GameFrame(*f);
    ++frames;
  }
  state.counters["frames_per_mistake"] = mistakes.FramesPerEpisode();
  ReportDrawCounts(state, f->renderer());
}
BENCHMARK(BM_GameScreenMistakeFrame)->Unit(benchmark::kMillisecond);

// ---- The ratio table ---------------------------------------------------------------

// The console's report, then each case's time and its ratio to the floor's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      // Repeated: the median; once: the run itself.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      if (r.run_type == Run::RT_Iteration && r.repetitions > 1) continue;
      times_[r.run_name.function_name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto floor = times_.find("BM_FloorFullRedraw");
    if (floor == times_.end() || floor->second.real <= 0 || floor->second.cpu <= 0) return;
    // On a busy machine the wall clock also counts time the process waited for a core.
    std::printf("\n%-36s %9s %8s %9s %8s\n", "case", "real ms", "x floor", "cpu ms", "x floor");
    for (const auto& [name, t] : times_)
      std::printf("%-36s %9.3f %8.2f %9.3f %8.2f\n", name.c_str(), t.real, t.real / floor->second.real, t.cpu,
                  t.cpu / floor->second.cpu);
  }

 private:
  struct Times {
    double real = 0, cpu = 0;
  };
  std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

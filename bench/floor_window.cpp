// The floor program: a bare SDL2 window with the software renderer that
// draws a 15 x 15 board with text and then waits for events. The benchmark
// script starts it side by side with the game.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "floor_scene.h"

namespace {
double Monotonic() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}
}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 0;  // 0: run until closed
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 432, 768,
                                     SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  SDL_ShowWindow(win);
  bench::FloorScene scene;
  if (!win || !r || !scene.Load(r, bench::FindSansFont(), 18)) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  bool first = true, dirty = true, running = true;
  Uint32 end = seconds > 0 ? SDL_GetTicks() + static_cast<Uint32>(seconds * 1000) : 0;
  while (running) {
    if (dirty) {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(r, &w, &h);
      scene.Draw(r, w, h, 0);
      SDL_RenderPresent(r);
      dirty = false;
      if (first && std::getenv("NONOGRAM_REPORT_FIRST_FRAME")) std::fprintf(stderr, "first-frame %.6f\n", Monotonic());
      first = false;
    }
    SDL_Event e;
    int timeout = end ? static_cast<int>(end - SDL_GetTicks()) : -1;
    if (end && timeout <= 0) break;
    if (!SDL_WaitEventTimeout(&e, timeout < 0 ? 1000000 : timeout)) continue;
    if (e.type == SDL_QUIT) running = false;
    if (e.type == SDL_WINDOWEVENT) dirty = true;
  }
  scene.Free();
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  TTF_Quit();
  SDL_Quit();
  return 0;
}

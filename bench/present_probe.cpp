// A preload library for the start-up benchmark: with LD_PRELOAD it stands in
// front of SDL_RenderPresent and writes "present N SECONDS" (monotonic clock)
// to stderr for every frame a program presents, then presents it. The script
// reads the times of the frames after the first, which the programs do not
// report themselves.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <ctime>

namespace {

using PresentFn = void (*)(SDL_Renderer*);

PresentFn RealPresent() {
  static PresentFn real = reinterpret_cast<PresentFn>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  return real;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static long long count = 0;
  if (PresentFn real = RealPresent()) real(renderer);
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  std::fprintf(stderr, "present %lld %.6f\n", count++, static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9);
}

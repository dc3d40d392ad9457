// The main of every test program: the environment the tests assume, set in
// the process so it holds however the program is started (ctest, by hand,
// under a debugger).
#include <gtest/gtest.h>

#include <cstdlib>

// Caches that system libraries keep for the life of the process are not leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libSDL2-2.0.so\nleak:libdbus-1.so\nleak:libX11.so\nleak:libicuuc.so\n";
}

int main(int argc, char** argv) {
  // No display and no sound card are needed: SDL's dummy drivers.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Content comes from the source tree unless a test run names another folder.
  setenv("NONOGRAM_ASSETS", NONOGRAM_TEST_ASSETS, 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

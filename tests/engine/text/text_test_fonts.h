// A font library shared by the text tests: fontconfig lookups and font opening
// happen once per test program rather than once per test.
#pragma once

#include <gtest/gtest.h>

#include "engine/text/font_library.h"

namespace engine::testing_fonts {

// The machine's fonts, opened once.
inline FontLibrary& Shared() {
  static FontLibrary library;
  return library;
}

}  // namespace engine::testing_fonts

// Skips the current test when this machine has no font of its own for `face`.
#define SKIP_WITHOUT_FACE(fonts, face)                                                              \
  do {                                                                                              \
    if (!(fonts).HasFace(face)) GTEST_SKIP() << "no " << ::engine::FontFaceName(face) << " font here"; \
  } while (0)

// The one way tests write the pictures they draw: NAME.png goes into the
// test's own temporary folder (removed with it), or into the folder named by
// $NONOGRAM_SHOTS_DIR when that is set, to look at the pictures afterwards.
// Never a fixed name in the system's temporary folder, which parallel runs
// and other users share.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/gfx/pixel_buffer.h"

namespace test_pictures {

inline void SavePicture(const std::filesystem::path& test_folder, const std::string& name,
                        const engine::PixelBuffer& pixels) {
  const char* shots = std::getenv("NONOGRAM_SHOTS_DIR");
  const std::filesystem::path folder = shots && *shots ? std::filesystem::path(shots) : test_folder;
  std::string error;
  EXPECT_TRUE(engine::SavePng((folder / (name + ".png")).string(), pixels, &error)) << error;
}

}  // namespace test_pictures

// Shared helpers of the localisation tests: the content folder, a log
// recorder, and a scene with a canvas whose labels measure with real fonts.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_context.h"

namespace nonogram::testing_l10n {

// The content folder: $NONOGRAM_ASSETS (set by ctest), else the source tree's.
inline std::filesystem::path AssetDir() {
  if (const char* dir = std::getenv("NONOGRAM_ASSETS"); dir && *dir) return dir;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

// The machine's fonts, opened once per test program.
inline engine::FontLibrary& SharedFonts() {
  static engine::FontLibrary fonts;
  return fonts;
}

// Records what is logged while it lives, instead of printing it.
class LogRecorder {
 public:
  LogRecorder() {
    previous_ = engine::SetLogSink([this](engine::LogLevel level, const std::string& line) {
      lines.push_back({level, line});
    });
  }
  ~LogRecorder() { engine::SetLogSink(previous_); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  // The lines logged at `level`.
  std::vector<std::string> At(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& [l, line] : lines)
      if (l == level) out.push_back(line);
    return out;
  }

  std::vector<std::pair<engine::LogLevel, std::string>> lines;

 private:
  engine::LogSink previous_;
};

// A scene with one root canvas on the shared fonts, and frames run by hand.
class SceneWithCanvas {
 public:
  SceneWithCanvas() {
    context.fonts = &SharedFonts();
    engine::SceneObject* root = scene.CreateObject("Screen");
    canvas = root->AddComponent<engine::Canvas>(&context);
    canvas->ApplyScreen(context.screen_size);
  }
  // A child of the canvas with a fixed size, to carry a label.
  engine::SceneObject* MakeBox(const std::string& name, engine::Vec2 size = {400, 80}) {
    engine::SceneObject* obj = canvas->object().AddChild(name);
    obj->rect().SetFixedSize(size);
    return obj;
  }

  engine::Clock clock;
  engine::UiContext context;
  engine::Scene scene{clock};
  engine::Canvas* canvas = nullptr;
};

}  // namespace nonogram::testing_l10n

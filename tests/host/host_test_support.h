// Shared helpers of the host tests: a temporary folder and a log recorder.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"

namespace host::testing {

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "host-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Records what is logged while it lives, instead of printing it.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::SetLogSink([this](engine::LogLevel level, const std::string& line) {
      lines_.emplace_back(level, line);
    });
  }
  ~LogCapture() { engine::SetLogSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // How many lines of `level` contain `text`.
  int Count(engine::LogLevel level, const std::string& text = "") const {
    int n = 0;
    for (auto& [l, line] : lines_)
      if (l == level && line.find(text) != std::string::npos) ++n;
    return n;
  }
  // How many warnings contain `text`.
  int Warnings(const std::string& text = "") const { return Count(engine::LogLevel::Warning, text); }

 private:
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
  engine::LogSink previous_;
};

// The lines of a text file.
inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace host::testing

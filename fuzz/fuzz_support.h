// What the harnesses share: a private scratch folder per fuzzing process and
// a silent log (a damaged input is logged on every run otherwise).
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"

namespace fuzz {

// Created once, removed at exit.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "nonogram-fuzz-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) abort();
    static std::filesystem::path remove_at_exit;
    remove_at_exit = tmpl;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(remove_at_exit, ec);
    });
    return std::filesystem::path(tmpl);
  }();
  return folder;
}

// Empties the scratch folder, so files set aside by one run do not pile up.
inline void ClearScratch() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

inline std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
  const std::filesystem::path path = ScratchFolder() / name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path.string();
}

inline void SilenceLog() {
  engine::SetLogSink([](engine::LogLevel, const std::string&) {});
}

// A broken invariant: libFuzzer reports the input that caused it.
[[noreturn]] inline void Broken() { __builtin_trap(); }

}  // namespace fuzz

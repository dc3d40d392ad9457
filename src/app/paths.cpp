/*
 * Settles which folders hold the player's data and the game's content, trying the sources in order
 * and treating an empty variable as unset. The data folder is created and checked, so it can fail,
 * while the content folder is only looked up and some path is returned in every case.
 */
#include "app/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace nonogram::app {

namespace fs = std::filesystem;

bool ResolveDataDir(const std::string& option, std::string* out, std::string* error) {
  fs::path dir;
  if (!option.empty()) {
    dir = option;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    dir = fs::path(xdg) / "nonogram";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = fs::path(home) / ".local" / "share" / "nonogram";
  } else {
    dir = fs::current_path() / "nonogram-data";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    *error = "cannot use the data folder " + dir.string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  *out = dir.string();
  return true;
}

std::string ResolveAssetsDir(const std::string& option, const char* argv0) {
  if (!option.empty()) return option;
  if (const char* env = std::getenv("NONOGRAM_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  if (!ec) {
    // For /opt/game/bin/nonogram this tries /opt/game/bin/assets, then
    // /opt/game/share/nonogram/assets, which suits an installed tree.
    for (fs::path p : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "share" / "nonogram" / "assets"})
      if (fs::is_directory(p, ec)) return p.string();
  }
  return NONOGRAM_SOURCE_ASSETS;
}

}  // namespace nonogram::app

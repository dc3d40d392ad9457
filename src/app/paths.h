// Where the game keeps player data and finds its content.
#pragma once

#include <string>

namespace nonogram::app {

// The player's data folder: the option, else $XDG_DATA_HOME/nonogram, else
// ~/.local/share/nonogram. Created when missing; false with a message when it cannot be.
bool ResolveDataDir(const std::string& option, std::string* out, std::string* error);
// The content folder: the option, else $NONOGRAM_ASSETS, else assets/ next to
// the executable, else the source tree's assets/.
std::string ResolveAssetsDir(const std::string& option, const char* argv0);

}  // namespace nonogram::app

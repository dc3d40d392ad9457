// The play session's part of the state dump ("game"): what a script or a
// bug report needs to know about the puzzle being played.
#pragma once

#include <string>

namespace nonogram {
class GameController;
class GameData;
}  // namespace nonogram

namespace nonogram::app {

// The session as JSON; "{}" without a game screen.
std::string DescribeGameJson(const GameController* game, const GameData& data);

}  // namespace nonogram::app

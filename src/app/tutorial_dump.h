// The tutorial's part of the state dump ("tutorial"): the step on screen,
// what ends it, the cells it asks for and whether input is locked.
#pragma once

#include <string>

namespace nonogram {
class GameTutorial;
}  // namespace nonogram

namespace nonogram::app {

// {"open": false} without a tutorial screen; otherwise its level, step,
// name, mode, highlights (as authored: [x, y, width, height], hidden ones
// with x >= 100) and locked.
std::string DescribeTutorialJson(const GameTutorial* tutorial);

}  // namespace nonogram::app

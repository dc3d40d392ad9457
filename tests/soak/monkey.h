// The monkey: random input for the running game, one event at a time, as
// script lines (docs/SCRIPTS.md), so every event can be printed, read and
// replayed. It looks at what is on screen now: the top screen's buttons and
// the board's cells, when a board is shown; besides it taps and drags
// anywhere, presses the back key and the board's keys, pauses the app, and
// lets the game run for a while after each event.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace nonogram::app::testing {

class Harness;

// One event: a few script lines and what they mean.
struct MonkeyEvent {
  std::string what;                // "button NewGame", "cell 3 4", "back key", …
  std::vector<std::string> lines;  // the script lines that play it, ending with the wait after it
  // The lines as one script, and as one line for a report.
  std::string Script() const;
  std::string Describe() const;
};

// The next event for the game as it is now.
MonkeyEvent NextEvent(Harness& game, std::mt19937_64& rng);

}  // namespace nonogram::app::testing

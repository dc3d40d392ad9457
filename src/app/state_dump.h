// The state dump: a JSON picture of the game for scripts, tests and bug
// reports. It holds the open screens bottom to top with the buttons of the
// top screen and, when a board is shown, the board's size, states,
// solution and lines.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace nonogram::app {

class AppContent;

// One more section of the dump: its name and its JSON text.
struct DumpSection {
  std::string name;
  std::string json;
};

// The dump as JSON text, with the extra sections (e.g. "data") appended.
std::string DumpState(const AppContent& content, engine::Runtime& runtime, const std::vector<DumpSection>& extra = {});

// One button of the top screen, as scripts find it.
struct DumpButton {
  std::string name;     // object name
  std::string caption;  // text of its label, if any
  std::string key;      // localisation key of its label, if any
  float x = 0, y = 0, w = 0, h = 0;  // screen pixels, y down
  bool interactable = false;
};

// The active buttons of the top screen, in hierarchy order.
std::vector<DumpButton> TopScreenButtons(const AppContent& content);

}  // namespace nonogram::app

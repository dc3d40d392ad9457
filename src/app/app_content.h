// What the running game shows, as the app's script commands and state dump
// see it: the open screens and, when one shows a board, its grid and puzzle.
#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneObject;
struct KeyPress;
}  // namespace engine

namespace nonogram {
class CrossGrid;
class PictureData;
}  // namespace nonogram

namespace nonogram::app {

// One open screen: its name and its root object.
struct ScreenRef {
  std::string name;
  engine::SceneObject* root = nullptr;
};

class AppContent {
 public:
  virtual ~AppContent() = default;
  // The open screens, bottom to top.
  virtual std::vector<ScreenRef> Screens() const = 0;
  // The board shown now (nullptr when none) and its puzzle.
  virtual const CrossGrid* Board() const = 0;
  virtual const PictureData* Picture() const = 0;
  // A key press (the back key, shortcuts).
  virtual void OnKey(const engine::KeyPress& key) = 0;
};

}  // namespace nonogram::app

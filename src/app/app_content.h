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
  // A pointer press is about to be dispatched: what the keyboard showed (cursor, focus) hides.
  virtual void OnPointerDown() {}
  // The button the keyboard focus is on ("" when none).
  virtual std::string FocusedButton() const { return std::string(); }
  // The moves played on the board shown now, as a move log's text; false (and why) without a board.
  virtual bool MoveLogText(std::string* text, std::string* error) const {
    (void)text;
    *error = "no board is shown";
    return false;
  }
  // Plays a move log's text on its level; false and why when it cannot.
  virtual bool ReplayMoves(const std::string& text, std::string* error) {
    (void)text;
    *error = "this content plays no move logs";
    return false;
  }
};

}  // namespace nonogram::app

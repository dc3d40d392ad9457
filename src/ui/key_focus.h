// Keyboard focus on the top screen's buttons, for desktop players: the arrow
// keys move the focus to the nearest interactable button in their direction
// (the first arrow focuses the first button in reading order), Return, Space
// and Keypad Enter click the focused button, and a ring in the theme's
// colours shows which one it is. Focus starts afresh on every new top screen
// and goes when a pointer is pressed.
#pragma once

#include <string>

namespace engine {
class Button;
struct KeyPress;
}  // namespace engine

namespace nonogram {

class MenuController;

class KeyFocus {
 public:
  // The ring's object under the focused button.
  static constexpr char kRingName[] = "Key Focus";

  explicit KeyFocus(MenuController& stack) : stack_(stack) {}
  // A key for the top screen; true when it moved the focus or clicked a button.
  bool HandleKey(const engine::KeyPress& key);
  // No button is focused (a pointer is used); the next arrow starts again from the first.
  void Clear();
  // The focused button's object name ("" when none).
  std::string FocusedName() const;

 private:
  engine::Button* Focused() const;
  void ShowRing();

  MenuController& stack_;
  // Compared only with the live buttons of the top screen, never followed on its own.
  const void* screen_ = nullptr;
  engine::Button* focused_ = nullptr;
};

}  // namespace nonogram

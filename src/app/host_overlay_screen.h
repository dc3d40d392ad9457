// A part of the desktop host drawn over the game that counts as the top
// screen while it is open (the exit dialog, the test ads, …): scripts and
// the state dump see it under its name, its buttons are pressed by name,
// and it takes the keys first.
#pragma once

#include <string>

namespace engine {
class SceneObject;
struct KeyPress;
}  // namespace engine

namespace nonogram::app {

class HostOverlayScreen {
 public:
  virtual ~HostOverlayScreen() = default;
  // The screen's name while open ("Host Ad Rewarded"); empty while closed.
  virtual std::string OpenScreenName() const = 0;
  // The object whose buttons scripts press, while open.
  virtual engine::SceneObject* OpenScreenRoot() const = 0;
  // Takes `key` while open (true: nothing below hears it).
  virtual bool HandleKey(const engine::KeyPress& key) = 0;
};

}  // namespace nonogram::app

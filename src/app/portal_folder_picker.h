// The XDG desktop portal's folder chooser (org.freedesktop.portal.FileChooser
// on the session bus), asked without blocking: the answer arrives as the
// request's Response signal, read when the main loop polls.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace nonogram::app {

class PortalFolderPicker {
 public:
  // Connects to the session bus when there is one and asks whether the
  // portal offers a file chooser (a second at most).
  PortalFolderPicker();
  ~PortalFolderPicker();
  PortalFolderPicker(const PortalFolderPicker&) = delete;
  PortalFolderPicker& operator=(const PortalFolderPicker&) = delete;

  bool Available() const;
  // Opens the chooser; false (and `done` is not called) when the request could not be made.
  bool Pick(const std::string& title, const std::string& start, std::function<void(std::string)> done);
  // Delivers the bus's pending messages; the answer calls `done` (empty when cancelled).
  void Poll();
  bool Open() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace nonogram::app

// What the desktop host asks of the app's user interface. The host draws
// nothing itself: the publisher's toasts and exit dialog are shown by the
// app's own screens through this interface.
#pragma once

#include <functional>
#include <string>

namespace host {

// The app's presenter for the host's toasts and exit dialog.
class DesktopHostPresenter {
 public:
  virtual ~DesktopHostPresenter() = default;
  // Shows a short message for `seconds`.
  virtual void ShowToast(const std::string& text, double seconds) = 0;
  // Asks whether to quit; `answer` is called once, with true when the player confirms.
  virtual void ShowExitDialog(std::function<void(bool confirmed)> answer) = 0;
};

}  // namespace host

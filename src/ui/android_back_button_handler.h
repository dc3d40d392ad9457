// Leaving the game with the back key asks twice: the first release of the
// back key shows the toast "press back again to exit" in the game's language
// ("再按一次退出" in Chinese); a second
// release less than 3 s later asks the publisher SDK for its exit dialog.
// A scene carries it beside the screen stack's own back-key handling.
//
// The platform reports the key (OnBackKeyReleased); the handler acts in its
// next frame. Times are the device's local calendar clock in milliseconds,
// read from the scene's clock, so the rule can be tested on a virtual clock.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Clock;
struct KeyPress;
}  // namespace engine

namespace nonogram {

class AndroidBackButtonHandler : public engine::Cloneable<AndroidBackButtonHandler> {
 public:
  // A second release within this many milliseconds of the toast asks for the exit dialog.
  static constexpr double kConfirmWindowMs = 3000;
  // The toast of the first release: its localisation key, and its text while no table is loaded.
  static constexpr const char* kToastKey = "toast_press_back_again";
  static constexpr const char* kToastFallback = "Press back again to exit";

  // Asks for the exit dialog; none asks the publisher SDK controller (when there is one).
  std::function<void()> requestExit;
  // Shows a toast; none uses Toast::ShowMessage.
  std::function<void(const std::string& message)> showToast;

  // The platform saw the back key released; handled in the next frame.
  void OnBackKeyReleased() { released_ = true; }
  // For the app's key handler: "Escape" (the back key) counts as a release; true when taken.
  bool HandleKey(const engine::KeyPress& key);

  // Milliseconds since 1970-01-01 00:00 of the device's local clock.
  static double GetCurrentTimeInMills();
  // The same, read from a game clock's calendar time.
  static double GetCurrentTimeInMills(const engine::Clock& clock);

  // Each frame: a pending release shows the toast or asks for the exit dialog.
  void Update() override;

 private:
  void HandleRelease(double now_ms);

  bool released_ = false;
  std::optional<double> toast_shown_ms_;  // the release that last showed the toast
};

}  // namespace nonogram

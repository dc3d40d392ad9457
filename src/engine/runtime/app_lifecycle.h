// The application's lifecycle as the platform reports it: whether the game
// is seen (foreground) or not (background: the window minimised or hidden,
// the phone's home key, a script's "pause on"), and whether it has the
// keyboard focus. Focus alone does not send the game to the background: a
// window behind another one is still on the screen.
//
// The runtime feeds it from its pause and focus events, before the scene
// hears of them; a host's lifecycle plugin or a test can feed it the same way.
#pragma once

#include "engine/base/event.h"

namespace engine {

enum class AppState { Foreground, Background };

// "foreground" or "background", as hosts name the states.
const char* AppStateName(AppState state);

class AppLifecycle {
 public:
  AppState state() const { return paused_ ? AppState::Background : AppState::Foreground; }
  bool focused() const { return focused_; }
  // How often the game went to the background and came back, since start.
  int backgrounded_count() const { return backgrounded_; }

  // The window was minimised or hidden (true), or restored or shown (false).
  void SetPaused(bool paused);
  void SetFocused(bool focused);

  // Raised once per change of state, with the new state.
  Event<AppState> changed;
  // Raised once per change of focus.
  Event<bool> focus_changed;

 private:
  bool paused_ = false;
  bool focused_ = true;
  int backgrounded_ = 0;
};

}  // namespace engine

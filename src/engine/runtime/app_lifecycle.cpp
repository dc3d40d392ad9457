#include "engine/runtime/app_lifecycle.h"

namespace engine {

const char* AppStateName(AppState state) { return state == AppState::Background ? "background" : "foreground"; }

void AppLifecycle::SetPaused(bool paused) {
  // Platforms repeat themselves (a minimise also hides); only a change counts.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) ++backgrounded_;
  changed.Invoke(state());
}

void AppLifecycle::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  focus_changed.Invoke(focused);
}

}  // namespace engine

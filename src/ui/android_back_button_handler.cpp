/*
 * Turns back-key releases into a toast first and an exit request second. A release only sets a
 * flag; Update clears it and passes the scene clock's time to HandleRelease, which compares it
 * with the last toast's time.
 */
#include "ui/android_back_button_handler.h"

#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "services/sdk_proxy_controller.h"
#include "ui/toast.h"

namespace nonogram {

double AndroidBackButtonHandler::GetCurrentTimeInMills() {
  engine::Clock device;
  device.set_utc_at_start(engine::Clock::SystemUtcSeconds());
  return GetCurrentTimeInMills(device);
}

double AndroidBackButtonHandler::GetCurrentTimeInMills(const engine::Clock& clock) {
  // The local wall clock (daylight saving included) read as milliseconds.
  return clock.LocalNow().WallSeconds() * 1000.0;
}

bool AndroidBackButtonHandler::HandleKey(const engine::KeyPress& key) {
  if (key.key != "Escape" || key.ctrl || key.alt || key.shift) return false;
  OnBackKeyReleased();
  return true;
}

void AndroidBackButtonHandler::Update() {
  if (!released_) return;
  // Cleared before handling, so several releases within one frame count as one.
  released_ = false;
  HandleRelease(GetCurrentTimeInMills(scene().clock()));
}

void AndroidBackButtonHandler::HandleRelease(double now_ms) {
  // The limit is exclusive: after a toast at 10000 ms, a release at 12999 asks for the exit, while
  // one at 13000 shows a new toast and restarts the window.
  if (toast_shown_ms_ && now_ms - *toast_shown_ms_ < kConfirmWindowMs) {
    if (requestExit)
      requestExit();
    else if (SdkProxyController* sdk = SdkProxyController::Instance())
      sdk->Exit();
    return;
  }
  const std::string text = Toast::Localized(kToastKey, kToastFallback);
  if (showToast)
    showToast(text);
  else
    Toast::ShowMessage(text);
  toast_shown_ms_ = now_ms;
}

}  // namespace nonogram

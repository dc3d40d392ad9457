#include "ui/android_back_button_handler.h"

#include <chrono>
#include <ctime>

#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "services/sdk_proxy_controller.h"
#include "ui/toast.h"

namespace nonogram {

namespace {
// Seconds the local clock is ahead of UTC at `utc` (daylight saving included).
double LocalOffsetSeconds(double utc) {
  std::time_t t = static_cast<std::time_t>(utc);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<double>(local.tm_gmtoff);
}
}  // namespace

double AndroidBackButtonHandler::GetCurrentTimeInMills() {
  double utc = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  return (utc + LocalOffsetSeconds(utc)) * 1000.0;
}

double AndroidBackButtonHandler::GetCurrentTimeInMills(const engine::Clock& clock) {
  double utc = clock.UtcNow();
  return (utc + LocalOffsetSeconds(utc)) * 1000.0;
}

bool AndroidBackButtonHandler::HandleKey(const engine::KeyPress& key) {
  if (key.key != "Escape" || key.ctrl || key.alt || key.shift) return false;
  OnBackKeyReleased();
  return true;
}

void AndroidBackButtonHandler::Update() {
  if (!released_) return;
  released_ = false;
  HandleRelease(GetCurrentTimeInMills(scene().clock()));
}

void AndroidBackButtonHandler::HandleRelease(double now_ms) {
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

#include "services/sdk_proxy_controller.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preference_store.h"
#include "host/host_bridge.h"
#include "host/host_classes.h"

namespace nonogram {

namespace {

namespace names = host::names;

// Seconds from 1601-01-01 to 1970-01-01, and file-time ticks per second.
constexpr int64_t kFileTimeEpochOffset = 11644473600;
constexpr int64_t kTicksPerSecond = 10000000;

// Runs `fn` after `seconds` of real time: the host's answers are acted on
// a moment later, whatever the game's time scale.
engine::Routine AfterRealSeconds(double seconds, std::function<void()> fn) {
  co_await engine::WaitRealSeconds(seconds);
  fn();
}

}  // namespace

int64_t UtcSecondsToFileTime(double utc_seconds) {
  // Whole seconds and the fraction apart: a double holds today's tick count
  // only to a few ticks.
  double whole = std::floor(utc_seconds);
  int64_t ticks = std::llround((utc_seconds - whole) * static_cast<double>(kTicksPerSecond));
  return (static_cast<int64_t>(whole) + kFileTimeEpochOffset) * kTicksPerSecond + ticks;
}

double FileTimeToUtcSeconds(int64_t file_time) {
  return static_cast<double>(file_time - kFileTimeEpochOffset * kTicksPerSecond) / static_cast<double>(kTicksPerSecond);
}

SdkProxyController* SdkProxyController::instance_ = nullptr;

SdkProxyController::~SdkProxyController() {
  Unsubscribe();
  if (instance_ == this) instance_ = nullptr;
}

// ---- Lifecycle ------------------------------------------------------------

void SdkProxyController::Awake() {
  if (instance_ && instance_ != this) {
    scene().Destroy(&object());
    return;
  }
  instance_ = this;
}

void SdkProxyController::Start() {
  // The host keeps its splash up until the game has drawn something of its own.
  StartRoutine(AfterRealSeconds(kHostAnswerDelay, [this] { CallActivity(names::kHideSplash); }));
  Initialize();
  started_ = true;
}

void SdkProxyController::OnDestroy() {
  Unsubscribe();
  if (instance_ == this) instance_ = nullptr;
}

void SdkProxyController::OnApplicationPause(bool paused) {
  // A pause during start-up is the host's own business, not the player leaving.
  if (paused && started_) StoreLastTime();
}

void SdkProxyController::OnApplicationQuit() { StoreLastTime(); }

void SdkProxyController::Initialize() {
  if (initialized_) return;
  exit_confirm_id_ = proxy_.OnExitConfirm.AddListener([this](const void*) { HandleExitConfirm(); });
  exit_cancel_id_ = proxy_.OnExitCancel.AddListener([this](const void*) { HandleExitCancel(); });
  init_success_id_ = proxy_.OnInitSuccess.AddListener([this](const void*) {
    engine::LogInfo("HandleInitSuccess");
    OnInitSuccess.Invoke(this);
  });
  initialized_ = true;
}

void SdkProxyController::Unsubscribe() {
  if (!initialized_) return;
  proxy_.OnExitConfirm.RemoveListener(exit_confirm_id_);
  proxy_.OnExitCancel.RemoveListener(exit_cancel_id_);
  proxy_.OnInitSuccess.RemoveListener(init_success_id_);
  initialized_ = false;
}

// ---- Exit dialog -----------------------------------------------------------

void SdkProxyController::Exit(std::function<void()> on_confirm, std::function<void()> on_cancel) {
  on_exit_confirm_ = std::move(on_confirm);
  on_exit_cancel_ = std::move(on_cancel);
  proxy_.Exit();
}

void SdkProxyController::HandleExitConfirm() {
  engine::LogInfo("HandleExitConfirm");
  // The host closes its dialog first; acting at once would quit under it.
  StartRoutine(AfterRealSeconds(kHostAnswerDelay, [this] {
    if (on_exit_confirm_) {
      auto callback = std::move(on_exit_confirm_);
      on_exit_confirm_ = nullptr;
      callback();
      return;
    }
    if (services_.quit)
      services_.quit();
    else
      engine::LogWarning("Exit confirmed but nothing can quit the application");
  }));
}

void SdkProxyController::HandleExitCancel() {
  engine::LogInfo("HandleExitCancel");
  if (!on_exit_cancel_) return;
  auto callback = std::move(on_exit_cancel_);
  on_exit_cancel_ = nullptr;
  callback();
}

// ---- Pages -----------------------------------------------------------------

void SdkProxyController::OpenTerms() { CallActivity(names::kActivityOpenTerms); }

void SdkProxyController::OpenPrivacy() { CallActivity(names::kActivityOpenPrivacy); }

void SdkProxyController::OpenHelp() { CallActivity(names::kActivityOpenHelp); }

void SdkProxyController::CallActivity(const char* method) {
  // Without the host's activity (a host that is not the publisher's) the pages
  // and the splash do not exist, and the call is simply not made.
  host::HostBridge* bridge = services_.activity_host;
  if (!bridge || !bridge->HasClass(names::kHostActivity)) return;
  try {
    bridge->CallStatic(names::kHostActivity, method, {});
  } catch (const std::exception& e) {
    engine::LogError(std::string("Host activity call ") + method + " failed: " + e.what());
  }
}

// ---- Switches --------------------------------------------------------------

bool SdkProxyController::IsTranssion() {
  const std::string channel = GetChannel();
  return channel == "cy" || channel == "cy1";
}

bool SdkProxyController::IsInGameBannerAd() {
  // These stores forbid banners over the play area.
  const std::string channel = GetChannel();
  return channel != "google" && channel != "cy" && channel != "cyGP";
}

// ---- Event logging -----------------------------------------------------------

std::string SdkProxyController::EventDataJson(const SdkEventData& data) {
  // An ordered object keeps the pairs in the caller's order; a repeated key
  // keeps its first place and its last value.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : data) object[key] = value;
  // Text that is not UTF-8 must not stop an event: bad bytes become U+FFFD.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SdkProxyController::LogEvent(const std::string& name, const SdkEventData& data) {
  proxy_.LogEvent(name, EventDataJson(data));
}

// ---- Offline time -------------------------------------------------------------

int64_t SdkProxyController::NowFileTime() const {
  double now = services_.utc_now ? services_.utc_now() : object().scene().clock().UtcNow();
  return UtcSecondsToFileTime(now);
}

void SdkProxyController::StoreLastTime() {
  if (!services_.preferences) return;
  services_.preferences->SetString(kLastTimeKey, std::to_string(NowFileTime()));
  // A paused phone app may be killed without another word: keep it on disk now.
  services_.preferences->Save();
}

int64_t SdkProxyController::GetLastTime() {
  if (services_.preferences && services_.preferences->HasKey(kLastTimeKey)) {
    const std::string text = services_.preferences->GetString(kLastTimeKey);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
    engine::LogWarning(std::string("Stored ") + kLastTimeKey + " \"" + text + "\" is not a file time");
  }
  return NowFileTime();
}

void SdkProxyController::RemoveLastTime() {
  if (services_.preferences) services_.preferences->DeleteKey(kLastTimeKey);
}

double SdkProxyController::GetOfflineTimeSpan() {
  int64_t last = GetLastTime();
  return static_cast<double>(NowFileTime() - last) / static_cast<double>(kTicksPerSecond);
}

}  // namespace nonogram

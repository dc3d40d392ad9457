/*
 * Sends the game's start, end and interaction calls to the badge plugin as static bridge calls,
 * and brings the plugin's reward back to a callback. The component must be given Init first: it
 * makes the plugin wrapper, registers a message handler under the object's name and hands that
 * same name to the plugin. Until then Guard turns the game calls away with a logged error.
 * Arguments travel as JSON text in both directions.
 */
#include "ads/ads_badge.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "host/host_bridge.h"
#include "host/host_classes.h"
#include "host/host_messages.h"

namespace nonogram {

namespace names = host::names;
using host::HostValue;

// Point{3, 4} gives {"x":3,"y":4}.
std::string Point::ToString() const { return nlohmann::json{{"x", x}, {"y", y}}.dump(); }

// ---- The plugin's calls ------------------------------------------------------------------

void TaviAdsBadgeAndroid::AdsBadgeInit(const std::string& object_name, bool is_log) {
  // Set before the first log test, so the new flag already governs the logging of this call.
  is_log_ = is_log;
  // An ordered object: the receiving object's name first, then "logs".
  nlohmann::ordered_json params;
  params["gameObject"] = object_name;
  params["logs"] = is_log;
  const std::string json = params.dump();
  if (is_log_) engine::LogInfo("[TaviAdsBadge] AdsBadgeInit(" + json + ")");
  bridge_.CallStatic(names::kAdsBadgePlugin, names::kAdsBadgeInit, {HostValue::Json(json)});
}

void TaviAdsBadgeAndroid::AdsBadgeOnGameStart(Point position) {
  const std::string json = position.ToString();
  if (is_log_) engine::LogInfo("[TaviAdsBadge] AdsBadgeOnGameStart(" + json + ")");
  bridge_.CallStatic(names::kAdsBadgePlugin, names::kAdsBadgeOnGameStart, {HostValue::Json(json)});
}

void TaviAdsBadgeAndroid::AdsBadgeOnGameEnd() {
  if (is_log_) engine::LogInfo("[TaviAdsBadge] AdsBadgeOnGameEnd()");
  bridge_.CallStatic(names::kAdsBadgePlugin, names::kAdsBadgeOnGameEnd, {});
}

void TaviAdsBadgeAndroid::AdsBadgeOnUserInteraction() {
  if (is_log_) engine::LogInfo("[TaviAdsBadge] AdsBadgeOnUserInteraction()");
  bridge_.CallStatic(names::kAdsBadgePlugin, names::kAdsBadgeOnUserInteraction, {});
}

// ---- The badge ------------------------------------------------------------------------------

TaviAdsBadge::~TaviAdsBadge() {
  // The handler registered in Init captures this, so the registration must not outlive the
  // component.
  if (router_ && !registered_name_.empty()) router_->Unregister(registered_name_);
}

void TaviAdsBadge::OnDestroy() {
  if (router_ && !registered_name_.empty()) router_->Unregister(registered_name_);
  // The empty name marks the registration as gone, so the destructor does not unregister a second
  // time.
  registered_name_.clear();
}

void TaviAdsBadge::Init(std::function<void(int)> reward_callback, bool is_log) {
  reward_callback_ = std::move(reward_callback);
  badge_ = std::make_unique<TaviAdsBadgeAndroid>(bridge_);
  const std::string name = object().name();
  // A repeated Init under the same name keeps the handler, which reads reward_callback_ when a
  // message arrives and so uses the new callback. After a rename the old name is released first.
  if (router_ && registered_name_ != name) {
    if (!registered_name_.empty()) router_->Unregister(registered_name_);
    router_->Register(name, [this](const std::string& method, const std::string& argument) {
      if (method == names::kEABadgeClick) EABadgeClick(argument);
    });
    registered_name_ = name;
  }
  // The handler is registered before this call, so a message sent in answer to it already has a
  // receiver.
  badge_->AdsBadgeInit(name, is_log);
  // A repeated Init during a game leaves the state at Game.
  if (state_ == TaviAdsBadgeState::None) state_ = TaviAdsBadgeState::Inited;
}

bool TaviAdsBadge::Guard() const {
  if (state_ != TaviAdsBadgeState::None && badge_) return true;
  engine::LogError("[TaviAdsBadge] Not inited!");
  return false;
}

void TaviAdsBadge::OnGameStart(Point position) {
  if (!Guard()) return;
  badge_->AdsBadgeOnGameStart(position);
  state_ = TaviAdsBadgeState::Game;
}

void TaviAdsBadge::OnGameStartGlobalPosition() {
  // The host counts pixels from the top-left, as the screen rectangles do: no flip is needed.
  // Halves round to even.
  const engine::Rect r = object().rect().ScreenRect();
  // For x 10 and width 25 the centre 22.5 becomes 22; for y 20 and height 7 the centre 23.5
  // becomes 24.
  OnGameStart(Point{static_cast<int>(std::nearbyint(r.x + r.w / 2)), static_cast<int>(std::nearbyint(r.y + r.h / 2))});
}

void TaviAdsBadge::OnGameEnd() {
  if (!Guard()) return;
  badge_->AdsBadgeOnGameEnd();
  // Back to Inited rather than None, so the next game can start without another Init.
  state_ = TaviAdsBadgeState::Inited;
}

void TaviAdsBadge::OnUserInteraction() {
  if (!Guard()) return;
  badge_->AdsBadgeOnUserInteraction();
}

void TaviAdsBadge::EABadgeClick(const std::string& json) {
  // With exceptions turned off, malformed text yields a discarded value, which fails the object
  // test below. {"reward": 5} passes 5 on, while 5.0 or "5" is refused because the value must be a
  // JSON integer.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object() || !doc.contains("reward") || !doc["reward"].is_number_integer()) {
    engine::LogError("[TaviAdsBadge] unreadable reward \"" + json + "\"");
    return;
  }
  if (reward_callback_) reward_callback_(doc["reward"].get<int>());
}

}  // namespace nonogram

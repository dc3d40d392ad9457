/*
 * Sends the game's requests to the host's plugins as static calls and turns the messages that come
 * back into typed events. A receiver registers with the router under its object's name, and the
 * same name goes to the plugin in the Init argument, so the two must match for messages to arrive.
 * The listener raises events shared by the whole class, while the utilities component raises its
 * own. The bootstrap creates the listener, subscribes to it and only then starts the lifecycle
 * plugin.
 */
#include "services/tavi_utils.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "host/host_bridge.h"
#include "host/host_classes.h"
#include "host/host_messages.h"

namespace nonogram {

namespace names = host::names;

std::string ListenerInitArgument(const std::string& object_name, bool logs) {
  // The boolean is JSON's own true/false: a host's JSON reader takes nothing else.
  return nlohmann::json{{names::kListenerKey, object_name}, {"logs", logs}}.dump();
}

// ---- Host calls ------------------------------------------------------------

bool TaviUtils::lifecycle_inited_ = false;

void TaviUtils::LifecycleInit(host::HostBridge& host, const std::string& object_name, bool is_log_enabled) {
  // Without the plugin the call is skipped and the flag keeps its value, so the flag turns true
  // only after the Init call has been made.
  if (!host.HasClass(names::kLifecyclePlugin)) {
    engine::LogWarning("TaviUtils: the host has no lifecycle plugin");
    return;
  }
  host.CallStatic(names::kLifecyclePlugin, names::kLifecycleInit,
                  {host::HostValue::Json(ListenerInitArgument(object_name, is_log_enabled))});
  lifecycle_inited_ = true;
}

// ---- The listener ------------------------------------------------------------

engine::Event<TaviAppState> TaviUtilsListener::AppStateChanged;
// Being static, the events outlive each listener, so a subscriber has to remove itself before it
// goes.
engine::Event<TaviSessionState> TaviUtilsListener::SessionStateChanged;

void TaviUtilsListener::Awake() {
  if (!link_.router) return;
  // The name is kept because OnDestroy must unregister exactly what was registered, even if the
  // object has been renamed since.
  registered_as_ = object().name();
  link_.router->Register(registered_as_, [this](const std::string& m, const std::string& a) { Receive(m, a); });
}

void TaviUtilsListener::OnDestroy() {
  if (link_.router && !registered_as_.empty()) link_.router->Unregister(registered_as_);
}

void TaviUtilsListener::Receive(const std::string& method, const std::string& argument) {
  if (method == names::kELApplicationStateChanged) {
    // Only the exact "foreground" is the foreground; any other state, however
    // it is spelt, is taken for the background.
    const nlohmann::json doc = nlohmann::json::parse(argument, nullptr, false);
    // Parsing runs without exceptions: broken JSON is not an object, so the state stays empty, a
    // warning is logged and the background event is still raised.
    std::string state;
    if (doc.is_object() && doc.contains("state") && doc["state"].is_string()) state = doc["state"].get<std::string>();
    else engine::LogWarning("TaviUtilsListener: no state in " + argument);
    AppStateChanged.Invoke(state == "foreground" ? TaviAppState::foreground : TaviAppState::background);
  } else if (method == names::kELSessionStateChanged) {
    SessionStateChanged.Invoke(ParseStateMessage<TaviSessionState>(argument));
  } else if (method == names::kELNotificationRequest) {
    // The argument is compared as plain text, not JSON: "allowed" sends "push_system_allow", and
    // an answer outside these three is only logged.
    const char* event = argument == "showed"     ? "push_system_show"
                        : argument == "allowed"  ? "push_system_allow"
                        : argument == "declined" ? "push_system_cancel"
                                                 : nullptr;
    if (!event) {
      engine::LogInfo("TaviUtilsListener: notification request " + argument);
      return;
    }
    if (fire_) fire_(event);
  } else {
    engine::LogWarning("TaviUtilsListener: unknown message " + method);
  }
}

// ---- The utilities component --------------------------------------------------

void TaviUtilsAndroid::InitUtils(bool is_log_enabled) {
  // One completed pass is enough, and repeats return here. Without a host nothing is registered
  // and IsInited stays false.
  if (inited_ || !link_.host) return;
  // Registering comes before the Init calls, so a message the plugins send during them already has
  // a receiver. Without a router the plugins are still started, but their messages do not reach
  // this component.
  if (link_.router && registered_as_.empty()) {
    registered_as_ = object().name();
    link_.router->Register(registered_as_, [this](const std::string& m, const std::string& a) { Receive(m, a); });
  }
  const std::string init = ListenerInitArgument(object().name(), is_log_enabled);
  link_.host->CallStatic(names::kLifecyclePlugin, names::kLifecycleInit, {host::HostValue::Json(init)});
  link_.host->CallStatic(names::kCrossPromoPlugin, names::kCrossPromoInit, {host::HostValue::Json(init)});
  link_.host->CallStatic(names::kCrossPromoPlugin, names::kSetRateDialogCallback, {});
  inited_ = true;
}

bool TaviUtilsAndroid::ShowRateDialog(int delay_milliseconds) {
  if (!link_.host) return false;
  // A delay of 500 is sent as {"show_delay_ms":500}.
  const std::string arg = nlohmann::json{{"show_delay_ms", delay_milliseconds}}.dump();
  return link_.host->CallStatic(names::kCrossPromoPlugin, names::kRateDialogShow, {host::HostValue::Json(arg)})
      .AsBoolean();
}

bool TaviUtilsAndroid::ShowCrossPromo() {
  if (!link_.host) return false;
  return link_.host->CallStatic(names::kCrossPromoPlugin, names::kCrossPromoShow, {}).AsBoolean();
}

bool TaviUtilsAndroid::IsEmojiSafe(host::HostBridge& host) {
  return host.CallStatic(names::kGameUtils, names::kIsEmojiSafe, {}).AsBoolean();
}

void TaviUtilsAndroid::Receive(const std::string& method, const std::string& argument) {
  if (method == names::kELApplicationStateChanged) {
    // The state is read by the shared parser here, not by the listener's exact comparison with
    // "foreground".
    AppStateChanged.Invoke(ParseStateMessage<TaviAppState>(argument));
  } else if (method == names::kELSessionStateChanged) {
    SessionStateChanged.Invoke(ParseStateMessage<TaviSessionState>(argument));
  } else if (method == names::kERDialogStateChanged) {
    const RateDialogState state = ParseStateMessage<RateDialogState>(argument);
    // Stored before the event is raised, so a handler that asks for last_rate_dialog_state() sees
    // the new state.
    last_rate_state_ = StateName(state);
    RateDialogStateChanged.Invoke(state);
  } else if (method == names::kECrossPromoCallbackChanged) {
    CrossPromoStateChanged.Invoke(ParseStateMessage<CrossPromoState>(argument));
  } else {
    engine::LogWarning("TaviUtils: unknown message " + method);
  }
}

void TaviUtilsAndroid::OnDestroy() {
  // The name is set only by InitUtils, so a component that was never initialised unregisters
  // nothing.
  if (link_.router && !registered_as_.empty()) link_.router->Unregister(registered_as_);
}

// ---- The bootstrap ------------------------------------------------------------

void TaviUtilsDemoClassic::Start() {
  engine::SceneObject* holder = scene().CreateObject(kListenerName);
  holder->AddComponent<TaviUtilsListener>(link_, fire_);
  // The handler captures this component, which is why OnDestroy must remove it from the shared
  // event.
  app_id_ = TaviUtilsListener::AppStateChanged.AddListener([this](TaviAppState state) {
    engine::LogInfo(std::string("TaviUtils app state: ") + StateName(state));
    last_app_ = state;
    // Each background message sends the event, a repeated one included; a return to the foreground
    // only updates last_app_.
    if (state == TaviAppState::background && fire_) fire_("g_quit_game");
  });
  session_id_ = TaviUtilsListener::SessionStateChanged.AddListener(
      [](TaviSessionState state) { engine::LogInfo(std::string("TaviUtils session state: ") + StateName(state)); });
  // Comes last, so the listener object and both handlers are in place before the plugin can report
  // a state. The name passed is the one the object was created with.
  if (link_.host) TaviUtils::LifecycleInit(*link_.host, kListenerName, true);
}

void TaviUtilsDemoClassic::OnDestroy() {
  // The ids come from Start. Left in place, the first handler would run on a destroyed component,
  // and the second would go on logging.
  TaviUtilsListener::AppStateChanged.RemoveListener(app_id_);
  TaviUtilsListener::SessionStateChanged.RemoveListener(session_id_);
}

}  // namespace nonogram

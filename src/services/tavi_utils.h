// The host's lifecycle, rate-dialog and cross-promotion plugins as the game
// sees them. The plugins answer through host messages to a named scene
// object: the listener (the app's foreground and background, the session,
// the notification-permission answers) and the utilities component (the
// same plus the rate dialog's and the cross-promotion card's states).
//
// Sections: host calls · the listener · the utilities component · the bootstrap.
#pragma once

#include <functional>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "services/platform_states.h"

namespace host {
class HostBridge;
class MessageRouter;
}  // namespace host

namespace nonogram {

// The host and the router of its messages, as the platform components need them.
struct HostLink {
  host::HostBridge* host = nullptr;
  host::MessageRouter* router = nullptr;
};

// ---- Host calls ------------------------------------------------------------

// {"listener": name, "logs": true}: the argument every plugin's Init takes.
// Written by a JSON writer, so a name with quotes stays one string.
std::string ListenerInitArgument(const std::string& object_name, bool logs);

class TaviUtils {
 public:
  // Tells the lifecycle plugin which object hears its messages.
  static void LifecycleInit(host::HostBridge& host, const std::string& object_name, bool is_log_enabled);
  // Whether LifecycleInit has reached a host that has the plugin.
  static bool lifecycle_inited() { return lifecycle_inited_; }
  static void ResetForTests() { lifecycle_inited_ = false; }

 private:
  static bool lifecycle_inited_;
};

// ---- The listener ------------------------------------------------------------

// Receives the lifecycle plugin's messages on its object. Its events are
// shared by every listener, as the host knows one receiving object.
class TaviUtilsListener : public engine::Component {
 public:
  // The notification-permission answers become these analytics events.
  using FireEvent = std::function<void(const std::string& name)>;
  TaviUtilsListener(HostLink link, FireEvent fire) : link_(link), fire_(std::move(fire)) {}
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

  static engine::Event<TaviAppState> AppStateChanged;
  static engine::Event<TaviSessionState> SessionStateChanged;

  // One host message (method and argument), as the router delivers it.
  void Receive(const std::string& method, const std::string& argument);

  void Awake() override;
  void OnDestroy() override;

 private:
  HostLink link_;
  FireEvent fire_;
  std::string registered_as_;
};

// ---- The utilities component --------------------------------------------------

// The game's side of the utilities plugins: its calls and the states the
// host reports back to this component's object.
class ITaviUtils {
 public:
  virtual ~ITaviUtils() = default;
  engine::Event<TaviAppState> AppStateChanged;
  engine::Event<TaviSessionState> SessionStateChanged;
  engine::Event<CrossPromoState> CrossPromoStateChanged;
  virtual void InitUtils(bool is_log_enabled) = 0;
  // Asks the host to show its rate dialog after the delay; true when it will.
  virtual bool ShowRateDialog(int delay_milliseconds) = 0;
  virtual bool ShowCrossPromo() = 0;
};

class TaviUtilsAndroid : public engine::Component, public ITaviUtils {
 public:
  explicit TaviUtilsAndroid(HostLink link) : link_(link) {}
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

  engine::Event<RateDialogState> RateDialogStateChanged;
  bool IsInited() const { return inited_; }
  // The last state the rate dialog reported; none before the first.
  const std::string& last_rate_dialog_state() const { return last_rate_state_; }

  void InitUtils(bool is_log_enabled) override;
  bool ShowRateDialog(int delay_milliseconds) override;
  bool ShowCrossPromo() override;
  // Whether the device draws emoji (notification texts pick their symbols by it).
  static bool IsEmojiSafe(host::HostBridge& host);

  void Receive(const std::string& method, const std::string& argument);
  void OnDestroy() override;

 private:
  HostLink link_;
  bool inited_ = false;
  std::string registered_as_;
  std::string last_rate_state_;
};

// ---- The bootstrap ------------------------------------------------------------

// Makes the "[TaviUtilsListener]" object, hears its states and sends
// "g_quit_game" when the game goes to the background.
class TaviUtilsDemoClassic : public engine::Component {
 public:
  static constexpr const char* kListenerName = "[TaviUtilsListener]";
  TaviUtilsDemoClassic(HostLink link, TaviUtilsListener::FireEvent fire) : link_(link), fire_(std::move(fire)) {}
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }
  void Start() override;
  void OnDestroy() override;
  TaviAppState last_app_state() const { return last_app_; }

 private:
  HostLink link_;
  TaviUtilsListener::FireEvent fire_;
  engine::Event<TaviAppState>::Id app_id_ = 0;
  engine::Event<TaviSessionState>::Id session_id_ = 0;
  TaviAppState last_app_ = TaviAppState::foreground;
};

}  // namespace nonogram

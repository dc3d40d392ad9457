// The game's services over one host bridge, made in dependency order: the
// stored values, the analytics sink and front, the SDK proxy (and its scene
// controller), the game data with its level sets, and the texts. The app
// builds it over the desktop host, the tests over a recording host, so both
// run the same wiring. The graph registers the instances the screens reach
// (GameData, Marketing and, once attached, the MenuController) and takes them
// back when it goes; nothing registers itself on construction.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/game_data.h"

namespace engine {
class NotificationCenter;
class NotificationPresenter;
class NotificationPump;
class PreferenceStore;
class RecordingNotificationPresenter;
class HttpClient;
class Runtime;
}  // namespace engine

namespace host {
class HostBridge;
class MessageRouter;
}

namespace nonogram {

class GameDataFacts;
class GameFacts;
class LocalizationManager;
class LumoraAnalytics;
class Marketing;
class MenuController;
class SdkProxy;
class SdkProxyController;
class TaviUtilsAndroid;
class TaviUtilsDemoClassic;
class TimeInfo;

namespace app {

struct ServiceGraphConfig {
  // Where prefs.json and attempts.json are kept.
  std::string data_dir;
  // The level sets the game data owns.
  GameContent content;
  // The localisation table; empty: no texts are made and keys show as they are.
  std::string localization_table;
  // The device answers of the game data; its events always go to the analytics front.
  GameDataHooks data_hooks;
  // "{app_name}" in texts; empty: the SDK proxy's application name.
  std::function<std::string()> app_name;
  // Adds the SDK proxy's scene controller (splash, exit dialog, links, offline time).
  bool sdk_controller = true;
  // The server-time service's address; empty: no request (TimeInfo answers from the device clock).
  std::string time_service_url;
  // Ends the application (the SDK's exit); empty: the runtime quits.
  std::function<void()> quit;
  // What the analytics read of the game; null: the game data itself.
  GameFacts* facts = nullptr;
  // Where due reminders are shown (the desktop's notification service); null: recorded by
  // the graph (recorded_notifications()), as the tests want.
  engine::NotificationPresenter* notification_presenter = nullptr;
  // The authored reminder schedule (assets/marketing/notifications.json); empty: no reminders.
  std::string notification_schedule;
};

class ServiceGraph {
 public:
  // Builds the graph over `runtime` and `host`, which outlive it.
  ServiceGraph(engine::Runtime& runtime, host::HostBridge& host, ServiceGraphConfig config);
  // Saves what is pending, removes its scene controller and takes back the instances it registered.
  ~ServiceGraph();
  ServiceGraph(const ServiceGraph&) = delete;
  ServiceGraph& operator=(const ServiceGraph&) = delete;

  // Makes `menus` the screen stack the analytics report and the screens' instance, until the graph goes.
  void AttachScreenStack(MenuController& menus);
  // Takes the attached screen stack back (before it goes).
  void DetachScreenStack();

  engine::PreferenceStore& prefs() { return *prefs_; }
  engine::PreferenceStore& attempts() { return *attempts_; }
  LumoraAnalytics& analytics() { return *analytics_; }
  SdkProxy& sdk() { return *sdk_; }
  GameData& data() { return *data_; }
  Marketing& marketing() { return *marketing_; }
  // The texts; null without a localisation table.
  LocalizationManager* texts() { return texts_.get(); }
  // The SDK proxy's scene controller; null when the configuration left it out.
  SdkProxyController* sdk_controller() { return sdk_controller_; }
  // The reminder schedule ("notifications.json" in the data folder).
  engine::NotificationCenter& notifications() { return *notifications_; }
  // The reminders shown when the configuration gave no presenter; null otherwise.
  engine::RecordingNotificationPresenter* recorded_notifications() { return recorded_notifications_.get(); }
  // The host's utilities (rate dialog, cross-promotion) and the lifecycle
  // bootstrap; null when the configuration left the controller out.
  TaviUtilsAndroid* tavi_utils() { return tavi_utils_; }
  TaviUtilsDemoClassic* tavi_demo() { return tavi_demo_; }
  // The server time; null when the configuration left the controller out.
  TimeInfo* time_info() { return time_info_; }
  // Writes every pending stored value now (pause, quit).
  void SaveNow();
  // Where the host's messages are delivered by object name; the main loop
  // drains it between frames (MainLoop::set_host_messages).
  host::MessageRouter& host_messages() { return *host_messages_; }

 private:
  engine::Runtime& runtime_;
  std::unique_ptr<host::MessageRouter> host_messages_;
  std::unique_ptr<engine::PreferenceStore> prefs_;
  std::unique_ptr<engine::PreferenceStore> attempts_;
  std::unique_ptr<LumoraAnalytics> analytics_;
  std::unique_ptr<SdkProxy> sdk_;
  std::unique_ptr<GameData> data_;
  std::unique_ptr<GameDataFacts> facts_;
  std::unique_ptr<Marketing> marketing_;
  std::unique_ptr<engine::RecordingNotificationPresenter> recorded_notifications_;
  std::unique_ptr<engine::NotificationCenter> notifications_;
  engine::NotificationPump* notification_pump_ = nullptr;  // owned by the scene
  std::shared_ptr<LocalizationManager> texts_;
  SdkProxyController* sdk_controller_ = nullptr;  // owned by the scene
  TaviUtilsAndroid* tavi_utils_ = nullptr;         // owned by the scene
  TaviUtilsDemoClassic* tavi_demo_ = nullptr;      // owned by the scene
  TimeInfo* time_info_ = nullptr;                  // owned by the scene
  std::unique_ptr<engine::HttpClient> http_;       // made only when a service needs it
  MenuController* menus_ = nullptr;
};

}  // namespace app
}  // namespace nonogram

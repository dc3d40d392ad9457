// Everything the game needs besides its screens, made once at start-up: the
// desktop host, the service graph over it (stored values, analytics, SDK
// proxy, game data, texts; see service_graph.h), haptics, the font check and
// the host's dialogs drawn over the game. The texts are loaded by the
// start-up object or the board demo. Stored values are saved when the game
// pauses or quits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/service_graph.h"

namespace engine {
class Scene;
class Component;
class AppLifecycle;
class DesktopHaptics;
class DesktopNotifications;
class FontLibrary;
class PreferenceStore;
class Runtime;
}  // namespace engine

namespace host {
class DesktopHost;
}

namespace nonogram {
class ToastOverlay;
}  // namespace nonogram

namespace nonogram::app {

class DesktopAdOverlay;
class DesktopHostOverlay;
class DesktopServicesOverlay;

class GameServices {
 public:
  struct Config {
    std::string assets_dir;
    std::string data_dir;
    std::string locale_override;  // from --lang; empty: the system's
    bool emulate_haptics = false;  // a desktop answers like a phone with a vibration motor
    // Headless: the publisher's pages are not opened in a browser; their
    // addresses are logged and kept (links_opened) for the state dump.
    bool record_links = false;
    bool data_writable = true;     // false: the data folder is known to be read-only at start
    std::string ads = {};          // --ads overrides of the test-ad network ("fill=0.7,load=1.5")
    std::string time_service_url = "";  // the server-time service; empty: no request, the device clock
  };
  // What the player is told, once, when progress cannot be saved ("toast_cannot_save"; this when no table is loaded).
  static constexpr const char* kCannotSaveMessage =
      "Your progress cannot be saved: the data folder is read-only or full. You can keep playing.";
  // How long that notice stays, real seconds (longer than a short toast: it matters).
  static constexpr double kCannotSaveSeconds = 5.0;
  // Builds the services; false with a message in `error` when the host's
  // configuration cannot be read. Damaged player files are reported and
  // replaced by defaults, never fatal.
  static std::unique_ptr<GameServices> Create(const Config& config, engine::Runtime& runtime,
                                              engine::FontLibrary& fonts, std::string* error);
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  host::DesktopHost& host() { return *host_; }
  // The addresses a headless run would have opened, oldest first.
  const std::vector<std::string>& links_opened() const { return links_opened_; }
  ServiceGraph& graph() { return *graph_; }
  GameData& data() { return graph_->data(); }
  Marketing& marketing() { return graph_->marketing(); }
  SdkProxy& sdk() { return graph_->sdk(); }
  engine::DesktopHaptics& haptics() { return *haptics_; }
  SdkProxyController& sdk_controller() { return *graph_->sdk_controller(); }
  // The texts over the shipped table; loaded by the start-up (or the board demo).
  // Only when the table could be read: graph().texts() is null otherwise.
  LocalizationManager& texts() { return *graph_->texts(); }
  // The desktop host's exit dialog and toasts, drawn over the game.
  DesktopHostOverlay& host_overlay() { return *overlay_; }
  // The desktop host's test ads and banner, drawn over the game.
  DesktopAdOverlay& ad_overlay() { return *ad_overlay_; }
  // The localisation table's text as read at start (empty when it could not be read).
  const std::string& localization_table() const { return localization_table_; }
  // The desktop host's rate, cross-promotion and consent dialogs.
  DesktopServicesOverlay& services_overlay() { return *services_overlay_; }
  // Writes every pending stored value now (pause, quit).
  void SaveNow();
  // Tells the player, the first time only, that progress cannot be saved.
  void NoticeCannotSave();
  // How many times the notice was shown (0 or 1).
  int cannot_save_notices() const { return cannot_save_notices_; }

 private:
  GameServices() = default;

  engine::Scene* scene_ = nullptr;
  int cannot_save_notices_ = 0;
  std::unique_ptr<host::DesktopHost> host_;
  std::vector<std::string> links_opened_;
  std::string localization_table_;
  std::unique_ptr<engine::DesktopHaptics> haptics_;
  std::unique_ptr<engine::DesktopNotifications> notifier_;  // the desktop's notification service
  std::unique_ptr<ServiceGraph> graph_;
  // Scene components, owned by the scene.
  DesktopHostOverlay* overlay_ = nullptr;
  DesktopAdOverlay* ad_overlay_ = nullptr;
  DesktopServicesOverlay* services_overlay_ = nullptr;
  engine::AppLifecycle* lifecycle_ = nullptr;
  int lifecycle_id_ = 0;
  ToastOverlay* toasts_ = nullptr;
  engine::Component* save_on_leave_ = nullptr;
};

}  // namespace nonogram::app

// Everything the game needs besides its screens, made once at start-up in
// dependency order: the desktop host, the stored values, the analytics
// front, the SDK proxy, the game data with its level sets, and the
// localisation over its table (the start-up object, or the board demo, loads
// it). Stored values are saved when the game pauses or quits.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
class Component;
class DesktopHaptics;
class FontLibrary;
class PreferenceStore;
class Runtime;
}  // namespace engine

namespace host {
class DesktopHost;
}

namespace nonogram {
class ToastOverlay;
class SdkProxyController;
class GameData;
class GameDataFacts;
class LocalizationManager;
class LumoraAnalytics;
class Marketing;
class SdkProxy;
}  // namespace nonogram

namespace nonogram::app {

class DesktopHostOverlay;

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
  };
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
  GameData& data() { return *data_; }
  Marketing& marketing() { return *marketing_; }
  SdkProxy& sdk() { return *sdk_; }
  engine::DesktopHaptics& haptics() { return *haptics_; }
  SdkProxyController& sdk_controller() { return *sdk_controller_; }
  // The texts over the shipped table; loaded by the start-up (or the board demo).
  LocalizationManager& texts() { return *texts_; }
  // The desktop host's exit dialog and toasts, drawn over the game.
  DesktopHostOverlay& host_overlay() { return *overlay_; }
  // Writes every pending stored value now (pause, quit).
  void SaveNow();

 private:
  GameServices() = default;

  engine::Scene* scene_ = nullptr;
  std::unique_ptr<host::DesktopHost> host_;
  std::vector<std::string> links_opened_;
  std::unique_ptr<engine::DesktopHaptics> haptics_;
  std::unique_ptr<engine::PreferenceStore> prefs_;
  std::unique_ptr<engine::PreferenceStore> attempts_;
  std::unique_ptr<LumoraAnalytics> analytics_;
  std::unique_ptr<SdkProxy> sdk_;
  std::unique_ptr<GameData> data_;
  std::unique_ptr<GameDataFacts> facts_;
  std::unique_ptr<Marketing> marketing_;
  std::shared_ptr<LocalizationManager> texts_;
  // Scene components, owned by the scene.
  SdkProxyController* sdk_controller_ = nullptr;
  DesktopHostOverlay* overlay_ = nullptr;
  ToastOverlay* toasts_ = nullptr;
  engine::Component* save_on_leave_ = nullptr;
};

}  // namespace nonogram::app

#include "app/game_services.h"

#include "app/desktop_ad_overlay.h"
#include "app/desktop_host_overlay.h"
#include "app/desktop_services_overlay.h"
#include "engine/storage/preference_store.h"
#include "services/sdk_proxy_controller.h"
#include "ui/toast.h"

#include <filesystem>

#include "data/ab_cursor.h"
#include "data/game_data.h"
#include "engine/audio/haptics.h"
#include "engine/base/log.h"
#include "engine/notify/desktop_notifications.h"
#include "engine/storage/atomic_file.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/text/font_library.h"
#include "host/desktop/desktop_host_config.h"
#include "host/desktop_host.h"
#include "host/host_classes.h"
#include "localization/font_check.h"
#include "localization/localization_table.h"
#include "marketing/marketing.h"

namespace nonogram::app {

namespace fs = std::filesystem;

namespace {

// Saves the stored values when the application pauses or quits.
class SaveOnLeave : public engine::Component {
 public:
  explicit SaveOnLeave(GameServices& services) : services_(&services) {}
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }  // one per run
  void OnApplicationPause(bool paused) override {
    if (paused) services_->SaveNow();
  }
  void OnApplicationFocus(bool focused) override {
    if (!focused) services_->SaveNow();
  }
  void OnApplicationQuit() override { services_->SaveNow(); }

 private:
  GameServices* services_;
};

// Real seconds after start when the fonts of every language are checked.
constexpr double kFontCheckDelay = 0.5;
// Real seconds after start when a data folder found read-only is reported.
constexpr double kCannotSaveDelay = 0.5;

}  // namespace

std::unique_ptr<GameServices> GameServices::Create(const Config& config, engine::Runtime& runtime,
                                                   engine::FontLibrary& fonts, std::string* error) {
  std::unique_ptr<GameServices> s(new GameServices());
  s->scene_ = &runtime.scene();
  const fs::path assets = config.assets_dir;
  auto host_config = host::LoadDesktopHostConfig(assets / "host" / "desktop_host.json", error);
  if (!host_config) return nullptr;
  if (!config.ads.empty() && !host::ApplyTestAdOverrides(config.ads, &host_config->ads, error)) return nullptr;
  // The host's file may put this data folder into a cursor test group (the command line, applied later, wins).
  const std::string ab_cursor = host_config->ab_cursor;
  host::DesktopHostOptions host_options;
  if (config.record_links) {
    // Nobody would see a browser opened by a headless run, only its noise on the terminal.
    host_options.launcher = [links = &s->links_opened_](const std::vector<std::string>& argv) {
      links->push_back(argv.empty() ? std::string() : argv.back());
      engine::LogInfo("Headless run: the link " + links->back() + " is recorded, not opened");
      return true;
    };
  }
  // Reminders carry the game's name and icon (installed under the package id, as desktops look icons up).
  s->notifier_ = std::make_unique<engine::DesktopNotifications>(
      engine::DesktopNotifications::Options{host_config->product_name, host_config->package_id, host_config->package_id});
  s->host_ = std::make_unique<host::DesktopHost>(std::move(*host_config), config.data_dir, host_options);
  if (!config.locale_override.empty()) s->host_->SetLocaleOverride(config.locale_override);
  s->haptics_ = std::make_unique<engine::DesktopHaptics>(config.emulate_haptics);
  const engine::Vec2i px = runtime.device().pixel_size;
  const engine::Rect safe = runtime.device().safe_area;
  s->host_->SetSafeAreaProvider([safe, px] { return safe.w > 0 ? safe : engine::Rect{0, 0, float(px.x), float(px.y)}; });

  std::string table = ReadLocalizationTable(assets);
  s->localization_table_ = table;
  // Checking every language's glyphs opens every script's font: done once the first frame is up.
  runtime.scene().scheduler().Invoke(s.get(), "CheckFonts", kFontCheckDelay,
                                     [&fonts, table] { LogMissingFonts(fonts, table); }, engine::TimeBase::Real);

  GameServices* raw = s.get();
  ServiceGraphConfig graph;
  graph.data_dir = config.data_dir;
  graph.content = GameContent::LoadLevelSets(config.assets_dir);
  graph.localization_table = std::move(table);
  graph.time_service_url = config.time_service_url;
  graph.data_hooks.device_diagonal_inches = [&runtime] { return runtime.device().DiagonalInches(); };
  graph.data_hooks.haptics_supported = [raw] { return raw->haptics_->supported(); };
  graph.notification_presenter = s->notifier_.get();
  {
    std::string schedule_error;
    bool missing = false;
    if (!engine::ReadWholeFile((assets / "marketing" / "notifications.json").string(), &graph.notification_schedule,
                               &missing, &schedule_error))
      engine::LogError("no reminder schedule: " + schedule_error);
  }
  s->graph_ = std::make_unique<ServiceGraph>(runtime, *s->host_, std::move(graph));
  if (!ab_cursor.empty()) {
    if (auto group = ABCursor::ParseGroup(ab_cursor))
      ABCursor::SetGroupForThisFolder(s->graph_->data(), *group);
    else
      engine::LogWarning("desktop_host.json: \"ab_cursor\" must be on, off or out, not \"" + ab_cursor + "\"");
  }
  for (engine::PreferenceStore* store : {&s->graph_->prefs(), &s->graph_->attempts()})
    store->SetSaveFailedHandler([raw](const std::string&) { raw->NoticeCannotSave(); });

  engine::Scene& scene = runtime.scene();
  s->save_on_leave_ = scene.CreateObject("Services")->AddComponent<SaveOnLeave>(*s);
  // The publisher's dialogs and toasts, played by the desktop host, drawn over everything.
  s->toasts_ = ToastOverlay::Create(scene, &runtime.ui());
  Toast::SetOverlay(s->toasts_);
  s->overlay_ = DesktopHostOverlay::Create(scene, &runtime.ui(), s->toasts_);
  s->host_->SetUi(s->overlay_);
  // The test ads: made before the exit dialog's overlay is raised, drawn under it.
  s->ad_overlay_ = DesktopAdOverlay::Create(
      scene, &runtime.ui(), [&runtime](bool focused) { runtime.Focus(focused); },
      [&runtime] { return runtime.device().pixel_size; });
  s->host_->test_ads().Attach(&scene.scheduler(), s->ad_overlay_);
  s->services_overlay_ = DesktopServicesOverlay::Create(scene, &runtime.ui());
  s->host_->SetServicesUi(s->services_overlay_);
  // The window's minimise and restore reach the host's lifecycle plugin, which tells the game.
  s->lifecycle_id_ = runtime.lifecycle().changed.AddListener(
      [raw](engine::AppState state) { raw->host_->ReportAppState(state == engine::AppState::Background); });
  s->lifecycle_ = &runtime.lifecycle();
  if (!config.data_writable) {
    // Once the splash is up, so the player sees it over the game rather than over a blank window.
    scene.scheduler().Invoke(s.get(), "NoticeCannotSave", kCannotSaveDelay, [raw] { raw->NoticeCannotSave(); },
                             engine::TimeBase::Real);
  }
  return s;
}

void GameServices::NoticeCannotSave() {
  if (cannot_save_notices_ > 0 || !overlay_) return;
  ++cannot_save_notices_;
  engine::LogWarning("progress cannot be saved; the player was told");
  overlay_->ShowToast(Toast::Localized("toast_cannot_save", kCannotSaveMessage), kCannotSaveSeconds);
}

GameServices::~GameServices() {
  if (scene_) scene_->scheduler().CancelAll(this);
  SaveNow();
  if (lifecycle_) lifecycle_->changed.RemoveListener(lifecycle_id_);
  if (host_) host_->SetUi(nullptr);
  if (host_) host_->test_ads().Attach(nullptr, nullptr);
  if (host_) host_->SetServicesUi(nullptr);
  if (Toast::overlay() == toasts_) Toast::SetOverlay(nullptr);
  // The scene outlives the services: their components go first, while what they point at still exists.
  for (engine::Component* c : {static_cast<engine::Component*>(ad_overlay_), static_cast<engine::Component*>(overlay_),
                               static_cast<engine::Component*>(toasts_),
                               static_cast<engine::Component*>(save_on_leave_),
                               static_cast<engine::Component*>(services_overlay_)})
    if (c && !c->destroyed()) c->scene().DestroyImmediate(&c->object());
  graph_.reset();
  notifier_.reset();
}

void GameServices::SaveNow() {
  if (graph_) graph_->SaveNow();
}

}  // namespace nonogram::app

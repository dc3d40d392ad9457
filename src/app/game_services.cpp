#include "app/game_services.h"

#include "app/desktop_host_ui.h"
#include "services/sdk_proxy_controller.h"
#include "ui/toast.h"

#include <filesystem>

#include "data/game_data.h"
#include "engine/audio/haptics.h"
#include "engine/base/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/storage/preference_store.h"
#include "engine/text/font_library.h"
#include "host/desktop/desktop_host_config.h"
#include "host/desktop_host.h"
#include "host/host_classes.h"
#include "localization/font_check.h"
#include "localization/localization_setup.h"
#include "localization/localization_table.h"
#include "app/game_data_facts.h"
#include "marketing/lumora_analytics.h"
#include "marketing/marketing.h"
#include "services/sdk_proxy.h"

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

}  // namespace

std::unique_ptr<GameServices> GameServices::Create(const Config& config, engine::Runtime& runtime,
                                                   engine::FontLibrary& fonts, std::string* error) {
  std::unique_ptr<GameServices> s(new GameServices());
  s->scene_ = &runtime.scene();
  const fs::path assets = config.assets_dir;
  auto host_config = host::LoadDesktopHostConfig(assets / "host" / "desktop_host.json", error);
  if (!host_config) return nullptr;
  host::DesktopHostOptions host_options;
  if (config.record_links) {
    // Nobody would see a browser opened by a headless run, only its noise on the terminal.
    host_options.launcher = [links = &s->links_opened_](const std::vector<std::string>& argv) {
      links->push_back(argv.empty() ? std::string() : argv.back());
      engine::LogInfo("Headless run: the link " + links->back() + " is recorded, not opened");
      return true;
    };
  }
  s->host_ = std::make_unique<host::DesktopHost>(std::move(*host_config), config.data_dir, host_options);
  if (!config.locale_override.empty()) s->host_->SetLocaleOverride(config.locale_override);
  s->haptics_ = std::make_unique<engine::DesktopHaptics>(config.emulate_haptics);
  const engine::Vec2i px = runtime.device().pixel_size;
  const engine::Rect safe = runtime.device().safe_area;
  s->host_->SetSafeAreaProvider([safe, px] { return safe.w > 0 ? safe : engine::Rect{0, 0, float(px.x), float(px.y)}; });

  engine::Clock& clock = runtime.clock();
  auto utc = [&clock] { return clock.UtcNow(); };
  s->prefs_ = std::make_unique<engine::PreferenceStore>((fs::path(config.data_dir) / "prefs.json").string(), utc);
  s->attempts_ = std::make_unique<engine::PreferenceStore>((fs::path(config.data_dir) / "attempts.json").string(), utc);

  s->analytics_ = std::make_unique<LumoraAnalytics>(*s->host_);
  auto quit = [&runtime] { runtime.Quit(); };
  s->sdk_ = std::make_unique<SdkProxy>(VeltoClientFactory(*s->host_, quit).SdkProxy());

  GameContent content = GameContent::LoadLevelSets(config.assets_dir);
  std::string table = ReadLocalizationTable(assets);
  // Checking every language's glyphs opens every script's font: done once the first frame is up.
  runtime.scene().scheduler().Invoke(s.get(), "CheckFonts", kFontCheckDelay,
                                     [&fonts, table] { LogMissingFonts(fonts, table); }, engine::TimeBase::Real);

  GameServices* raw = s.get();
  s->texts_ = MakeLocalization(std::move(table), *s->host_, [raw] { return raw->sdk_->GetAppName(); });
  GameDataHooks hooks;
  hooks.fire_event = [raw](const std::string& name, std::optional<int64_t> number) {
    if (raw->marketing_) raw->marketing_->FireAutoEvent(name, number ? EventSubject::Number(*number) : EventSubject());
  };
  hooks.device_diagonal_inches = [&runtime] { return runtime.device().DiagonalInches(); };
  hooks.haptics_supported = [raw] { return raw->haptics_->supported(); };
  s->data_ = GameData::Create(*s->prefs_, *s->attempts_, runtime.scene().scheduler(), std::move(content),
                              std::move(hooks));
  s->facts_ = std::make_unique<GameDataFacts>(*s->data_);
  s->marketing_ = std::make_unique<Marketing>(
      MarketingServices{*s->prefs_, runtime.scene().scheduler(), runtime.clock(), *s->analytics_, *s->facts_});
  Marketing::SetInstance(s->marketing_.get());
  // Solved fractions in events follow the device's number format ("0,25" in French).
  s->marketing_->SetCulture(
      s->host_->CallStatic(host::names::kGameUtils, host::names::kGetLocale, {}).AsText());

  engine::Scene& scene = runtime.scene();
  s->save_on_leave_ = scene.CreateObject("Services")->AddComponent<SaveOnLeave>(*s);
  s->sdk_controller_ = scene.CreateObject("SdkProxyController")
                           ->AddComponent<SdkProxyController>(*s->sdk_, SdkProxyControllerServices{
                                                                           s->host_.get(), s->prefs_.get(), quit, utc});
  // The publisher's dialogs and toasts, played by the desktop host, drawn over everything.
  s->toasts_ = ToastOverlay::Create(scene, &runtime.ui());
  Toast::SetOverlay(s->toasts_);
  s->overlay_ = DesktopHostOverlay::Create(scene, &runtime.ui(), s->toasts_);
  s->host_->SetUi(s->overlay_);
  return s;
}

GameServices::~GameServices() {
  if (scene_) scene_->scheduler().CancelAll(this);
  SaveNow();
  if (host_) host_->SetUi(nullptr);
  if (Toast::overlay() == toasts_) Toast::SetOverlay(nullptr);
  // The scene outlives the services: their components go first, while what they point at still exists.
  for (engine::Component* c : {static_cast<engine::Component*>(sdk_controller_), static_cast<engine::Component*>(overlay_),
                               static_cast<engine::Component*>(toasts_), static_cast<engine::Component*>(save_on_leave_)})
    if (c && !c->destroyed()) c->scene().DestroyImmediate(&c->object());
  if (Marketing::Instance() == marketing_.get()) Marketing::SetInstance(nullptr);
}

void GameServices::SaveNow() {
  if (prefs_ && prefs_->dirty()) prefs_->Save();
  if (attempts_ && attempts_->dirty()) attempts_->Save();
}

}  // namespace nonogram::app

/*
 * Builds the game's services in dependency order, links them to each other and to the scene, and
 * takes them down again. Game data and Marketing refer to each other: data sends its events
 * through a hook, and Marketing reads the game through facts. Services are owned here by smart
 * pointers, while scene components are kept as raw pointers and belong to the scene. The
 * destructor saves the stores, removes those components, then frees services ahead of the ones
 * they use.
 */
#include "app/service_graph.h"

#include <filesystem>
#include <utility>

#include "app/game_data_facts.h"
#include "engine/base/log.h"
#include "engine/notify/notification_center.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preference_store.h"
#include "host/host_bridge.h"
#include "host/host_classes.h"
#include "host/host_messages.h"
#include "localization/localization_manager.h"
#include "services/tavi_utils.h"
#include "services/time_info.h"
#include "engine/net/http_client.h"
#include "localization/localization_setup.h"
#include "marketing/lumora_analytics.h"
#include "marketing/marketing.h"
#include "services/sdk_proxy.h"
#include "services/sdk_proxy_controller.h"
#include "ui/menu_controller.h"

namespace nonogram::app {

namespace fs = std::filesystem;

namespace {

// Whether the device's fonts draw emoji in reminders.
bool DeviceDrawsEmoji() { return true; }

}  // namespace

// config is the constructor's own copy and parts of it are moved out along the way, so a field
// such as content must not be read after its move.
ServiceGraph::ServiceGraph(engine::Runtime& runtime, host::HostBridge& host, ServiceGraphConfig config)
    : runtime_(runtime), host_messages_(std::make_unique<host::MessageRouter>(host.messages())) {
  engine::Clock& clock = runtime.clock();
  auto utc = [&clock] { return clock.UtcNow(); };
  prefs_ = std::make_unique<engine::PreferenceStore>((fs::path(config.data_dir) / "prefs.json").string(), utc);
  attempts_ = std::make_unique<engine::PreferenceStore>((fs::path(config.data_dir) / "attempts.json").string(), utc);

  engine::NotificationPresenter* presenter = config.notification_presenter;
  if (!presenter) {
    // The center takes the presenter by reference, so the recorder must exist first; declared
    // before notifications_ in the class, it is also destroyed after it.
    recorded_notifications_ = std::make_unique<engine::RecordingNotificationPresenter>();
    presenter = recorded_notifications_.get();
  }
  notifications_ = std::make_unique<engine::NotificationCenter>(
      (fs::path(config.data_dir) / "notifications.json").string(), *presenter, clock.UtcNow());
  notification_pump_ =
      runtime.scene().CreateObject("Reminders")->AddComponent<engine::NotificationPump>(*notifications_);

  analytics_ = std::make_unique<LumoraAnalytics>(host);
  std::function<void()> quit = config.quit ? config.quit : [&runtime] { runtime.Quit(); };
  sdk_ = std::make_unique<SdkProxy>(VeltoClientFactory(host, quit).SdkProxy());

  // The game data's events go to the analytics front, which reads the game data: the front comes second.
  GameDataHooks hooks = std::move(config.data_hooks);
  // Replaces any fire_event the caller supplied. marketing_ is still null while GameData is being
  // built, so an event fired then is dropped.
  hooks.fire_event = [this](const std::string& name, std::optional<int64_t> number) {
    if (marketing_) marketing_->FireAutoEvent(name, number ? EventSubject::Number(*number) : EventSubject());
  };
  engine::Scheduler& scheduler = runtime.scene().scheduler();
  data_ = std::make_unique<GameData>(*prefs_, *attempts_, scheduler, std::move(config.content), std::move(hooks));
  facts_ = std::make_unique<GameDataFacts>(*data_);
  GameFacts& facts = config.facts ? *config.facts : static_cast<GameFacts&>(*facts_);
  marketing_ = std::make_unique<Marketing>(MarketingServices{*prefs_, scheduler, clock, *analytics_, facts});
  // Solved fractions in events follow the device's number format ("0,25" in French).
  marketing_->SetCulture(host.CallStatic(host::names::kGameUtils, host::names::kGetLocale, {}).AsText());
  GameData::SetInstance(data_.get());
  Marketing::SetInstance(marketing_.get());

  if (!config.localization_table.empty()) {
    std::function<std::string()> app_name = config.app_name ? config.app_name : [this] { return sdk_->GetAppName(); };
    texts_ = MakeLocalization(std::move(config.localization_table), host, std::move(app_name));
  }
  if (!config.notification_schedule.empty()) {
    NotificationSchedule schedule;
    std::string why;
    // A schedule that does not parse is not fatal: the graph is still built, without reminders.
    if (ParseNotificationSchedule(config.notification_schedule, &schedule, &why)) {
      ReminderServices reminders;
      reminders.center = notifications_.get();
      reminders.translate = [](const std::string& key) { return LocalizationManager::GetTranslation(key); };
      reminders.is_emoji_safe = DeviceDrawsEmoji;
      // Night rules follow the clock's zone (the device's, or the one a test pins).
      reminders.local_hour = [&clock](double at) { return clock.time_zone().ToLocal(at).hour; };
      marketing_->SetReminders(std::move(schedule), std::move(reminders));
    } else {
      engine::LogError("the reminder schedule cannot be read (" + why + "); no reminders are scheduled");
    }
  }
  // When this is off, the component pointers set below stay null, which the destructor tests for.
  if (config.sdk_controller) {
    sdk_controller_ = runtime.scene().CreateObject("SdkProxyController")
                          ->AddComponent<SdkProxyController>(*sdk_, SdkProxyControllerServices{
                                                                        &host, prefs_.get(), quit, utc});
    // The lifecycle, rate-dialog and cross-promotion plugins: their states
    // come back as host messages; going to the background is "g_quit_game".
    const HostLink link{&host, host_messages_.get()};
    auto fire = [this](const std::string& name) {
      if (marketing_) marketing_->FireAutoEvent(name);
    };
    tavi_utils_ = runtime.scene().CreateObject("TaviUtils")->AddComponent<TaviUtilsAndroid>(link);
    tavi_utils_->InitUtils(false);
    tavi_demo_ = runtime.scene().CreateObject("TaviUtilsDemoClassic")->AddComponent<TaviUtilsDemoClassic>(link, fire);
    // With no address TimeInfo is given a null client. Otherwise http_, being a member, is freed
    // only after the destructor has removed the component that received it.
    if (!config.time_service_url.empty()) http_ = std::make_unique<engine::HttpClient>();
    time_info_ = runtime.scene().CreateObject("TimeInfo")->AddComponent<TimeInfo>(http_.get(), config.time_service_url);
  }
}

// The scene must still exist here. Components go before the router, stores and proxy they were
// given, which are freed with the remaining members after this body.
ServiceGraph::~ServiceGraph() {
  SaveNow();
  if (sdk_controller_ && !sdk_controller_->destroyed())
    sdk_controller_->scene().DestroyImmediate(&sdk_controller_->object());
  // The platform components leave the router before it goes.
  engine::Scene& scene = runtime_.scene();
  for (engine::Component* c : {static_cast<engine::Component*>(tavi_utils_), static_cast<engine::Component*>(tavi_demo_),
                              static_cast<engine::Component*>(time_info_)})
    if (c && !c->destroyed()) scene.DestroyImmediate(&c->object());
  if (engine::SceneObject* listener = scene.FindObject(TaviUtilsDemoClassic::kListenerName))
    scene.DestroyImmediate(listener);
  // Must come before marketing_.reset(), because detaching calls into marketing_.
  DetachScreenStack();
  // The pump saves the schedule as it goes.
  if (notification_pump_ && !notification_pump_->destroyed())
    notification_pump_->scene().DestroyImmediate(&notification_pump_->object());
  // Another graph may have registered its own instance since; the comparison leaves that one in
  // place.
  if (Marketing::Instance() == marketing_.get()) Marketing::SetInstance(nullptr);
  if (GameData::Instance() == data_.get()) GameData::SetInstance(nullptr);
  // Users go before what they use: Marketing reads facts_, which reads data_. reset() also leaves
  // marketing_ null, so an event fired while GameData is destroyed is dropped by its hook.
  texts_.reset();
  marketing_.reset();
  facts_.reset();
  data_.reset();
}

// menus must stay alive until DetachScreenStack runs, directly or from the destructor. A second
// call replaces the stack attached before.
void ServiceGraph::AttachScreenStack(MenuController& menus) {
  menus_ = &menus;
  MenuController::SetInstance(&menus);
  marketing_->SetScreenStack(&menus);
}

// Does nothing when no stack is attached, so the owner may detach early and the destructor can
// still call it.
void ServiceGraph::DetachScreenStack() {
  if (!menus_) return;
  if (MenuController::Instance() == menus_) MenuController::SetInstance(nullptr);
  marketing_->SetScreenStack(nullptr);
  menus_ = nullptr;
}

void ServiceGraph::SaveNow() {
  if (prefs_ && prefs_->dirty()) prefs_->Save();
  if (attempts_ && attempts_->dirty()) attempts_->Save();
}

}  // namespace nonogram::app

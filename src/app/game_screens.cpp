/*
 * Assembles the screens in dependency order: sounds, the template registry, the ad rules, then the
 * menu controller that receives hooks into all of them. Much of the wiring is callbacks capturing
 * this object, some stored in places that outlive it, so the destructor clears those before the
 * members go. Start creates the loader in the scene and schedules the sound clips; until then
 * HandleKey takes no key. Banner changes travel from the ad overlay to each screen on the stack,
 * which then asks for its safe area again.
 */
#include "app/game_screens.h"

#include "app/desktop_ad_overlay.h"
#include "app/game_ads.h"
#include "app/game_services.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "data/game_data.h"
#include "engine/audio/audio.h"
#include "engine/audio/haptics.h"
#include "engine/audio/interface_sounds.h"
#include "engine/device/network.h"
#include "engine/runtime/runtime.h"
#include "host/desktop_host.h"
#include "host/host_classes.h"
#include "ads/ads_manager.h"
#include "marketing/ad_placement.h"
#include "marketing/marketing.h"
#include "services/sdk_proxy_controller.h"
#include "session/game_screen.h"
#include "tutorial/tutorial_content.h"
#include "tutorial/tutorial_screen.h"
#include "ui/game_loader.h"
#include "ui/menu_cursor_tutu.h"
#include "ui/interface_sounds.h"
#include "ui/menu_action_sheet.h"
#include "ui/menu_controller.h"
#include "ui/menu_game_finished.h"
#include "ui/menu_main.h"
#include "ui/menu_no_lives.h"
#include "ui/menu_popup.h"
#include "ui/menu_settings_templates.h"
#include "ui/popup_catalog.h"
#include "ui/popup_templates.h"
#include "ui/screen_templates.h"
#include "ui/splash_screen.h"
#include "ui/device_layout.h"
#include "ui/theme.h"
#include "ui/toast.h"
#include "ui/keys_help.h"
#include "ui/menu_screen.h"

namespace nonogram::app {

namespace {

// The authored tutorial; without a readable one the game has no tutorial screen.
std::shared_ptr<const TutorialContent> LoadTutorial(const std::string& assets_dir) {
  std::vector<std::string> errors;
  auto content = std::make_shared<TutorialContent>(
      LoadTutorialContent(std::filesystem::path(assets_dir) / kTutorialFile, &errors));
  for (const std::string& e : errors) engine::LogError(std::string(kTutorialFile) + ": " + e);
  // One error is enough to drop the whole tutorial, even if part of it was read; each error has
  // been logged by then.
  if (!errors.empty()) return nullptr;
  return content;
}

// Every screen the game has, registered by its own code.
void RegisterScreens(ScreenTemplates& templates, const std::string& assets_dir) {
  RegisterTutorialScreens(templates, LoadTutorial(assets_dir));
  RegisterSplashScreen(templates);
  RegisterMainMenu(templates);
  RegisterNewGameSheet(templates);
  RegisterSettingsScreens(templates);
  RegisterWinScreen(templates);
  RegisterGameScreen(templates);
  RegisterNoLivesScreens(templates);
  RegisterPopUpTemplate(templates);
  RegisterQuitPopup(templates);
  RegisterKeysHelp(templates);
  RegisterCursorInfo(templates);
}

// Real seconds after start when the interface sounds are made.
constexpr double kSoundsDelay = 0.05;

}  // namespace

GameScreens::GameScreens(engine::Runtime& runtime, GameServices& services, Options options)
    : runtime_(runtime),
      services_(services),
      audio_(engine::CreateSdlAudio()) {
  // The sounds get a bare pointer to the audio output. It is declared before them in the class, so
  // it is destroyed after them; keep that order.
  sounds_ = std::make_unique<InterfaceSounds>(&services.data(), audio_.get(), &services.haptics());
  sounds_->set_sounds(InterfaceSounds::DefaultSounds({}));  // vibrations now, clips after the first frame
  ScreenServices screen_services;
  screen_services.gameData = &services.data();
  screen_services.marketing = &services.marketing();
  screen_services.sounds = sounds_.get();
  // The banner strip takes the bottom of the window: the screens keep out of it as out of a system bar.
  screen_services.safeArea = [&runtime, &services]() -> std::optional<engine::Rect> {
    // Without a banner no area is imposed from here.
    if (!services.ad_overlay().banner_shown()) return std::nullopt;
    const engine::DeviceInfo& device = runtime.device();
    engine::Rect area = SafeArea(device, {});
    const float top_of_banner =
        device.pixel_size.y - DesktopAdOverlay::BannerHeightPixels(device.dpi, IsIPad(device));
    // Only the part under the banner is cut off. In a window 800 pixels high with a 100 pixel
    // banner, the banner starts at 700; an area from 40 to 800 shrinks from 760 to 660 high. An
    // area starting below 700 gets height 0, not a negative one.
    if (area.y + area.h > top_of_banner) area.h = std::max(0.f, top_of_banner - area.y);
    return area;
  };
  templates_ = std::make_unique<ScreenTemplates>(runtime.scene(), &runtime.ui(), screen_services);
  RegisterScreens(*templates_, options.assets_dir);

  MenuServices menu{runtime, *templates_, &services.data(), &services.marketing()};
  AdPlacementHooks ad_hooks;
  ad_hooks.block_current_screen = [this](bool blocked) {
    // The controller is created further down, so the hook must cope with there being none yet, as
    // well as with an empty stack.
    if (MenuScreen* top = controller_ ? controller_->CurrentScreen() : nullptr) top->SetBlocked(blocked);
  };
  ads_ = std::make_unique<AdPlacement>(services.marketing(), ad_hooks);
  game_ads_ = std::make_unique<GameAds>(runtime, services, *ads_);
  // The win screen asks for the rate dialog first, then (when none shows) an interstitial.
  MenuGameFinished::Hooks().tryShowRateDialog = [&services] { return services.marketing().TryToShowRateDialog(); };
  // These hooks are reached through a static accessor and hold a pointer to this object, which is
  // why the destructor resets them.
  MenuGameFinished::Hooks().tryShowInterstitial = [this](const std::string& placement, std::function<void()> done) {
    return ads_->TryShowInterstitial(placement, std::move(done));
  };

  MenuHooks hooks;
  hooks.tryShowRewarded = [this](const std::string& placement, std::function<void()> on_success) {
    return ads_->TryShowRewarded(placement, std::move(on_success));
  };
  hooks.isRewardedReady = [this](const std::string& placement) {
    // There is no provider until the ads manager has been handed to the placement rules; until
    // then the answer is that no rewarded ad is ready.
    ITaviAdsProvider* ads = ads_->Ads();
    return ads && ads->IsRewardedReady(placement);
  };
  hooks.isInternetAvailable = [] { return engine::IsNetworkReachable(); };
  hooks.tryShowInterstitial = [this](const std::string& placement) { ads_->TryShowInterstitial(placement); };
  hooks.setBanner = [this](bool shown) {
    if (shown)
      ads_->ShowBanner();
    else
      ads_->HideBanner();
  };
  hooks.cacheRewarded = [this] {
    // The request is dropped, not queued, while there is no provider.
    if (ITaviAdsProvider* ads = ads_->Ads()) ads->CacheRewarded();
  };
  hooks.quitGame = [] { GameLoader::QuitGame(); };
  // The screens ask before leaving (the quit popup, the second back press): the host need not ask again.
  services.host().SetGameConfirmsExit(true);
  hooks.setDarkTheme = [&services](bool dark) {
    services.host().CallStatic(host::names::kGameUtils, host::names::kSetDarkTheme, {host::HostValue::Integer(dark ? 1 : 0)});
  };
  // Marketing and the popups get the same query as the menus, so all of them agree on whether a
  // rewarded ad can be offered.
  services.marketing().SetRewardedReadyQuery(hooks.isRewardedReady);
  MenuPoPup::RewardedReadyQuery() = hooks.isRewardedReady;
  // The popups and the service graph below both need the controller, so it has to be built before
  // them.
  controller_ = std::make_unique<MenuController>(menu, hooks);
  InstallPopUps(*controller_, options.assets_dir);
  services.graph().AttachScreenStack(*controller_);
  services.ad_overlay().on_banner_changed = [this, &runtime, &services](bool shown) {
    const engine::DeviceInfo& device = runtime.device();
    // The overlay takes the height in reference units, so pixels are scaled by the reference width
    // over the window width: a 100 pixel banner in a window twice the reference width becomes 50.
    // The width check avoids dividing by zero.
    if (shown && device.pixel_size.x > 0)
      services.ad_overlay().SetBannerHeight(DesktopAdOverlay::BannerHeightPixels(device.dpi, IsIPad(device)) *
                                            theme::kReferenceWidth / device.pixel_size.x);
    // This runs on hiding too, so the screens take back the space the strip had covered.
    for (MenuScreen* screen : controller_->screensStack()) screen->RefreshSafeArea();
  };
  SessionServices sessions;
  sessions.back_to_start_screen = [this] {
    if (controller_) controller_->BackToStartScreenIfNeeded();
  };
  services.marketing().SetSessionServices(std::move(sessions));
}

GameScreens::~GameScreens() {
  // A pending LoadSounds call would otherwise run on a destroyed object.
  runtime_.scene().scheduler().CancelAll(this);
  services_.ad_overlay().on_banner_changed = nullptr;
  // The ads go while the placement rules they were given, the scene and the services still exist.
  game_ads_.reset();
  MenuGameFinished::Hooks().tryShowInterstitial = nullptr;
  MenuGameFinished::Hooks().tryShowRateDialog = nullptr;
  services_.marketing().SetSessionServices({});
  MenuPoPup::RewardedReadyQuery() = nullptr;
  services_.graph().DetachScreenStack();
  // The scene owns the loader and may have destroyed it already. If not, it is removed here,
  // before the controller it was built with is destroyed.
  if (loader_ && !loader_->destroyed()) runtime_.scene().DestroyImmediate(&loader_->object());
}

void GameScreens::Start() {
  // A second call does nothing, so there is one loader and one splash.
  if (loader_) return;
  GameLoaderServices services{runtime_, *controller_, services_.data(), &services_.sdk_controller(),
                              services_.graph().texts()};  // none when the table could not be read
  GameLoaderHooks hooks;
  hooks.onAppActive = [this](bool active) { services_.marketing().OnAppActive(active); };
  loader_ = runtime_.scene().CreateObject("GameLoader")->AddComponent<GameLoader>(services, std::move(hooks));
  // The interface sounds are synthesised once the splash is on screen, so start-up does not wait for them.
  runtime_.scene().scheduler().Invoke(this, "LoadSounds", kSoundsDelay, [this] {
    // Each clip is paired with its name, and the default set is rebuilt with them, replacing the
    // one made without clips in the constructor.
    InterfaceSounds::ClipTable clips;
    for (const std::string& name : engine::InterfaceSoundNames()) clips.emplace_back(name, engine::SynthesizeSound(name));
    sounds_->set_sounds(InterfaceSounds::DefaultSounds(clips));
  }, engine::TimeBase::Real);
}

bool GameScreens::HandleKey(const engine::KeyPress& key) {
  // Before Start, or while the loader has no navigation bar, the key is reported as not taken.
  return loader_ && loader_->navigationBar() && loader_->navigationBar()->HandleKey(key);
}

}  // namespace nonogram::app

/*
 * Runs start-up in one pass through Awake and leaves the rest to delayed calls, a lifecycle
 * listener and a back-key component. The splash opens at once, the main menu follows by a named
 * delayed call, and the A/B set-up either runs immediately or is put off once. The back-key
 * component only notes a press when it arrives and acts on it in its own Update.
 */
#include "ui/game_loader.h"

#include <vector>

#include "data/ab_cursor.h"
#include "data/game_data.h"
#include "engine/base/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "localization/localization_manager.h"
#include "services/sdk_proxy_controller.h"
#include "ui/device_layout.h"
#include "ui/menu_controller.h"

namespace nonogram {

// ---- GameLoader -------------------------------------------------------------------------

GameLoader::GameLoader(GameLoaderServices services, GameLoaderHooks hooks)
    : services_(services), hooks_(std::move(hooks)) {}

GameLoader::~GameLoader() {
  // The listener captures this loader, so it must be removed before the loader is gone.
  if (lifecycle_listener_) services_.runtime.lifecycle().changed.RemoveListener(lifecycle_listener_);
  // A newer loader may already hold the slot; only the current holder clears it.
  if (instance_ == this) instance_ = nullptr;
}

void GameLoader::QuitGame() {
  // Works without a loader too: the loader's own SDK is preferred, and the shared instance covers
  // both a missing loader and a loader given none.
  SdkProxyController* sdk = instance_ && instance_->services_.sdk ? instance_->services_.sdk
                                                                  : SdkProxyController::Instance();
  if (sdk) sdk->Exit();
}

void GameLoader::Awake() {
  instance_ = this;
  // One finger is tracked in the whole game.
  if (hooks_.setMultiTouch) hooks_.setMultiTouch(false);
  const engine::DeviceInfo& device = services_.runtime.device();
  const bool tablet = IsIPad(device);
  if (hooks_.setLandscapeRotation) hooks_.setLandscapeRotation(tablet);
  engine::LogInfo(std::string("Screen orientation: ") +
                  (device.IsLandscape() ? "landscape" : "portrait"));
  InitABTests(true);
  if (services_.texts)
    services_.texts->Init();
  else
    engine::LogWarning("no localisation front end is wired; texts show their keys");
  services_.menus.OpenMenu(MenuController::kSplashScreen, /*immediately=*/true);
  services_.gameData.CleanPlistIfNeeded();
  // Has to follow OpenMenu, because it looks for the icon on the current screen.
  FixSplashIconSize();
  services_.runtime.set_target_frame_rate(30);
  Invoke(kOpenMainMenuCall, kMainMenuDelay, [this] { OpenMainMenu(); });
  navigation_bar_ = object().AddComponent<SystemNavigationBarController>(services_.menus);
  // A window behind another one is still played: only the background ends an activation.
  lifecycle_listener_ = services_.runtime.lifecycle().changed.AddListener([this](engine::AppState state) {
    if (hooks_.onAppActive) hooks_.onAppActive(state == engine::AppState::Foreground);
  });
}

void GameLoader::Start() {
  if (hooks_.onAppActive) hooks_.onAppActive(true);
}

void GameLoader::InitABTests(bool shouldWait) {
  const bool loaded = hooks_.isConfigLoaded && hooks_.isConfigLoaded();
  // The delayed call passes false, which makes this true whatever the configuration says, so the
  // wait cannot repeat. At normal game speed the menu's 1 s call comes before the 3 s one, so the
  // group may be set with the menu already open.
  if (loaded || !shouldWait) {
    if (hooks_.initCursorAbGroup)
      hooks_.initCursorAbGroup();
    else
      ABCursor::InitAbGroup(services_.gameData);
    return;
  }
  // The configuration gets one chance to arrive; then the group is set up without it.
  Invoke(kInitAbTestsCall, kAbTestWait, [this] { InitABTests(false); }, engine::TimeBase::Real);
}

void GameLoader::OpenMainMenu() { services_.menus.OpenMainMenu(); }

void GameLoader::FixSplashIconSize() {
  if (!IsIPad(services_.runtime.device())) return;
  MenuScreen* splash = services_.menus.CurrentScreen();
  if (!splash) return;
  std::vector<engine::Image*> images;
  splash->object().GetComponentsInChildren(images);
  for (engine::Image* image : images) {
    if (!image->enabled() || image->object().name() != "Icon") continue;
    // The scale goes on the icon's parent, so everything under that holder shrinks with it. It is
    // set to 0.5, not multiplied, so a repeat would not shrink it further.
    if (engine::SceneObject* holder = image->object().parent()) holder->rect().set_scale(0.5f);
  }
}

// ---- SystemNavigationBarController -------------------------------------------------------

bool SystemNavigationBarController::HandleKey(const engine::KeyPress& key) {
  if (key.key != "Escape" || key.ctrl || key.alt || key.shift) return false;
  OnBackKeyDown();
  return true;
}

void SystemNavigationBarController::Update() {
  if (!pressed_) return;
  // Cleared before the call, so several presses in one frame give one back action, and a press
  // noted during the call is kept for the next update.
  pressed_ = false;
  menus_->HandleBackButton();
}

}  // namespace nonogram

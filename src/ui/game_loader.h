// Start-up: GameLoader is the component on the start-up object that brings
// the game up when it is created, in this order:
//   1. remembers itself as the instance;   2. turns multi-touch off;
//   3. lets devices of 7 inches or more turn to both landscape orientations
//      (smaller ones stay in portrait);     4. logs the orientation;
//   5. sets up the cursor A/B group now, or 3 s later (real time) while the
//      remote configuration is not loaded;  6. loads the localisation;
//   7. opens "Splash Screen" at once;      8. runs the attempt transfer;
//   9. halves the splash icon on tablets;  10. sets the frame rate to 30;
//  11. opens the main menu 1 s later (game time), with the tutorial on top
//      on the first launch;                 12. adds SystemNavigationBarController.
// It then lives for the whole run, telling the engagement tracking of every
// activation (its first frame, and each return from the background) and
// every move to the background, and offering the quit operation.
//
// Sections: services and hooks · GameLoader · SystemNavigationBarController.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace engine {
class Runtime;
struct KeyPress;
}  // namespace engine

namespace nonogram {

class GameData;
class LocalizationManager;
class MenuController;
class SdkProxyController;

// ---- Services and hooks ----------------------------------------------------------------
// What the start-up works with; everything outlives the loader.
struct GameLoaderServices {
  engine::Runtime& runtime;           // device facts and the frame rate
  MenuController& menus;              // the screen stack
  GameData& gameData;                 // attempt transfer, tutorial progress
  SdkProxyController* sdk = nullptr;  // the exit dialog; none: the run's instance
  LocalizationManager* texts = nullptr;  // loaded at start-up; none: texts show their keys
};

// Platform calls the engine does not make itself. Empty hooks do nothing,
// and an empty `isConfigLoaded` reads "not loaded".
struct GameLoaderHooks {
  // Tracks one finger (false) or several.
  std::function<void(bool enabled)> setMultiTouch;
  // Allows or forbids automatic rotation to both landscape orientations.
  std::function<void(bool allowed)> setLandscapeRotation;
  // Whether the host's remote configuration has been loaded.
  std::function<bool()> isConfigLoaded;
  // Sets up the cursor A/B group; empty: ABCursor::InitAbGroup on the game data.
  std::function<void()> initCursorAbGroup;
  // The engagement tracking's activation hook: true when the game becomes active (at
  // start and back from the background), false when it goes to the background.
  std::function<void(bool active)> onAppActive;
};

// ---- GameLoader -------------------------------------------------------------------------
class GameLoader : public engine::Component {
 public:
  // How long the splash stays before the main menu (game seconds).
  static constexpr double kMainMenuDelay = 1.0;
  // How long the A/B set-up waits for the remote configuration (real seconds).
  static constexpr double kAbTestWait = 3.0;
  static constexpr const char* kOpenMainMenuCall = "OpenMainMenu";
  static constexpr const char* kInitAbTestsCall = "InitABTests";

  GameLoader(GameLoaderServices services, GameLoaderHooks hooks = {});
  // Frees the instance slot.
  ~GameLoader() override;
  // One start-up object per run: it is never copied.
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

  // The start-up object of the run, or nullptr.
  static GameLoader* Instance() { return instance_; }
  // Asks the publisher SDK for its exit dialog; confirming there ends the application.
  static void QuitGame();

  // The back-key component start-up added (nullptr before it).
  class SystemNavigationBarController* navigationBar() const { return navigation_bar_; }

  // Runs the start-up sequence.
  void Awake() override;
  // The first activation.
  void Start() override;

 private:
  void InitABTests(bool shouldWait);
  void OpenMainMenu();
  void FixSplashIconSize();

  static inline GameLoader* instance_ = nullptr;
  GameLoaderServices services_;
  GameLoaderHooks hooks_;
  class SystemNavigationBarController* navigation_bar_ = nullptr;
  int lifecycle_listener_ = 0;  // 0: not listening
};

// ---- SystemNavigationBarController -------------------------------------------------------
// Turns the device's back key into the current screen's back action, in the
// frame the key went down.
class SystemNavigationBarController : public engine::Component {
 public:
  explicit SystemNavigationBarController(MenuController& menus) : menus_(&menus) {}
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

  // The platform saw the back key go down (acted on in this frame's update).
  void OnBackKeyDown() { pressed_ = true; }
  // For the app's key handler: "Escape" (the back key) counts; true when taken.
  bool HandleKey(const engine::KeyPress& key);

  void Update() override;

 private:
  MenuController* menus_;
  bool pressed_ = false;
};

}  // namespace nonogram

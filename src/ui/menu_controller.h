// The screen stack: the templates by name, the stack of open screens and
// the rules for opening, covering, uncovering and removing them, and the
// generated popups. The interface sounds live in InterfaceSounds, the
// device questions screens lay out by in device_layout.h.
//
// Only the top screen takes input. Screens below it stay alive (blocked),
// so going back is instant and keeps their state, unless a clean-up rule
// removes them. A clean-up can wait for the next screen to finish
// appearing (the pending action); `ParamToOpenScreen` is a one-shot message
// to the screen that becomes active next, cleared at the end of every
// opening.
//
// The app makes one controller for the run, gives it the templates and the
// services below, attaches it to the service graph (which makes it Instance()
// and the analytics front's screen stack), and forwards the back key to
// HandleBackKey().
//
// Sections: nested types · construction · configuration · opening ·
// closing · queries · flows · appearance and clean-up.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "marketing/event_subject.h"
#include "ui/menu_screen.h"
#include "ui/popup_settings.h"
#include "ui/screen_param.h"
#include "ui/screen_templates.h"

namespace engine {
class Runtime;
struct KeyPress;
struct Sprite;
}  // namespace engine

namespace nonogram {

class GameData;
class Marketing;

// What the controller works with; everything outlives it. Missing services
// answer as absent ones would: no tutorial progress, no tracking.
struct MenuServices {
  engine::Runtime& runtime;        // scene, device facts, UI context, frame rate
  ScreenTemplates& templates;      // screen templates by name
  GameData* gameData = nullptr;    // tutorial progress
  Marketing* marketing = nullptr;  // active-screen reports and tracking values
};

// Calls into parts of the game that the screen stack does not own. Empty
// hooks do nothing (a rewarded video then never shows).
struct MenuHooks {
  // Asks the ad placement rules for a rewarded video; true when it is going to show.
  std::function<bool(const std::string& placement, std::function<void()> on_success)> tryShowRewarded;
  // Whether a rewarded video is ready under `placement` (none: never).
  std::function<bool(const std::string& placement)> isRewardedReady;
  // Whether the device has any network connection (none: offline).
  std::function<bool()> isInternetAvailable;
  // Asks the ad placement rules for an interstitial under `placement` (none: no ads).
  std::function<void(const std::string& placement)> tryShowInterstitial;
  // Shows (true) or hides the banner (none: there is no banner).
  std::function<void(bool shown)> setBanner;
  // Asks the ads manager to load the next rewarded video (none: nothing to load).
  std::function<void()> cacheRewarded;
  // Asks the start-up object to quit (the publisher's exit dialog).
  std::function<void()> quitGame;
  // Asks the host for the dark (true) or light system-bar theme.
  std::function<void(bool dark)> setDarkTheme;
};

class MenuController : public ScreenStackFacts {
 public:
  // ---- Nested types -------------------------------------------------------
  // A clean-up carried out when the screen being opened has appeared.
  enum class EBActionOnAppear { No = 0, Disable = 1, RemoveUntil = 2, RemoveAll = 3 };

  // ---- Constants ------------------------------------------------------------
  // Screen names the code opens.
  static constexpr const char* kSplashScreen = "Splash Screen";
  static constexpr const char* kMainMenu = "Main Menu";
  static constexpr const char* kTutorial = "Tutorial";
  static constexpr const char* kGame = "Game";
  static constexpr const char* kWinScreen = "Win Screen";
  static constexpr const char* kNoLives = "No Lives";
  static constexpr const char* kNoHints = "No Hints";
  static constexpr const char* kNoSolution = "No Solution";
  // The rewarded placement of a life bought from the board.
  static constexpr const char* kLifePlacement = "game_life";

  // ---- Construction -----------------------------------------------------------
  // A controller over `services`; the wiring registers it as Instance().
  MenuController(MenuServices services, MenuHooks hooks = {});
  // Stops being the instance; open screens stay in the scene (the scene owns them).
  ~MenuController() override;
  MenuController(const MenuController&) = delete;
  MenuController& operator=(const MenuController&) = delete;

  // The controller of the run, or nullptr.
  static MenuController* Instance() { return instance_; }
  // Registers the controller of the run (null clears it).
  static void SetInstance(MenuController* controller) { instance_ = controller; }

  // ---- Configuration (authored content) -------------------------------------------
  // The generated popups' descriptions, looked up by Name.
  std::vector<PopUpSettings> popUpsSetup;
  // The template name of the generic popup (a screen implementing IConfigurablePopUp).
  std::string popUpTemplate = "PopUp";
  // The one-shot message to the screen that becomes active next.
  ScreenParam ParamToOpenScreen = ScreenParam::None;

  MenuServices& services() { return services_; }
  MenuHooks& hooks() { return hooks_; }
  engine::Runtime& runtime() { return services_.runtime; }
  ScreenTemplates& templates() { return services_.templates; }

  // ---- Opening ------------------------------------------------------------------
  // Opens a copy of the named template; an unknown name is ignored (nullptr).
  MenuScreen* OpenMenu(const std::string& name, bool immediately = false);
  // Opens the first template whose screen is a T (with animation).
  template <class T>
  T* OpenMenu() {
    MenuScreen* tpl = templates().FindScreen<T>();
    return tpl ? dynamic_cast<T*>(OpenTemplate(*tpl, false)) : nullptr;
  }
  // The first template of type T (not an open screen), or nullptr.
  template <class T>
  T* GetMenu() {
    return templates().FindScreen<T>();
  }
  // Generates the named popup description and pushes it; an unknown name is ignored.
  MenuScreen* OpenPopUp(const std::string& name);
  // A configured copy of the popup template (not pushed: PushScreen shows it).
  MenuScreen* GeneratePopUp(const PopUpSettings& settings);
  // The same from the parts of a description (the settings' Name is the caption key).
  MenuScreen* GeneratePopUp(const std::string& caption, const std::string& text,
                            std::optional<engine::Sprite> icon, const std::string& icon_text,
                            const std::string& action_text, const std::string& close_text);
  // Puts an instantiated screen on top: blocks the one below, tracks where
  // the player came from, opens it and reports it. Clears ParamToOpenScreen.
  void PushScreen(MenuScreen& screen, bool immediately = false);

  // ---- Closing ------------------------------------------------------------------
  // Takes the top screen out and hides it (at once when silent); uncovers the next.
  void CloseCurrentScreen(bool silent = false);
  // Closes everything above the named screen (only the top when it is not open).
  void BackToScreen(const std::string& name);
  // Removes, at once, every screen between the top and the named one.
  void CloseScreensUnderCurrent(const std::string& before);
  // Opens `name`; once it has appeared, the screens between it and `cleanUntil` are gone.
  // An unknown name changes nothing.
  void OpenScreenAndCleanQueue(const std::string& name, const std::string& cleanUntil);

  // ---- Queries --------------------------------------------------------------------
  // The top screen, or nullptr.
  MenuScreen* CurrentScreen() const;
  // Whether a screen of that name is anywhere in the stack.
  bool IsScreenOpened(const std::string& name) const;
  // The lowest open screen of that name, or nullptr.
  MenuScreen* GetActiveScreen(const std::string& name) const;
  // The open screens, bottom first.
  const std::vector<MenuScreen*>& screensStack() const { return screens_stack_; }
  // The open screens' names, bottom first.
  std::vector<std::string> ScreenNames() const;
  // For the analytics front.
  bool IsInStack(const std::string& screen_name) const override { return IsScreenOpened(screen_name); }
  std::string TopScreen() const override;
  // The screen the player came from to the one on top (as "fromscreen" tracks it; "" before any).
  const std::string& FromScreen() const { return fromScreen_; }

  // ---- Flows ----------------------------------------------------------------------
  // After the splash: the main menu (on a first launch with the tutorial on top); the rest goes once it appeared.
  void OpenMainMenu();
  // Back to an open "Game", otherwise closes the current screen and opens "Game".
  void StartNewGame();
  // After a long absence: with "Game" and "Main Menu" open, tears the stack down and opens a fresh menu.
  void BackToStartScreenIfNeeded();
  // A rewarded video for one life; on success the board gets "Add Lives".
  void GetLiveByRewarded();
  // Asks the start-up object to quit.
  void QuitGame();
  // The back key: the current screen's HandleBackButton (nothing with no screen).
  void HandleBackButton();
  // For Runtime::on_key: handles "Escape" (the back key); true when handled.
  bool HandleBackKey(const engine::KeyPress& key);

  // ---- Appearance and clean-up ------------------------------------------------------
  // Called by every screen at the end of its appearance: runs the pending
  // action for the screen it belongs to (the first one opened after it was set).
  void OnNewScreenAppeared(MenuScreen& appeared);
  // Sets the pending action (warns when one is already set).
  void SetActionOnAppear(EBActionOnAppear action, const std::string& target = "");
  EBActionOnAppear actionOnAppear() const { return action_on_appear_; }
  const std::string& actionOnAppearTarget() const { return action_on_appear_target_; }
  // Asks the host for the system-bar theme (screens' OnActivate).
  void SetDarkTheme(bool dark);
  // Stores the tracking value "fromscreen" and remembers it for FromScreen.
  void TrackFromScreen(const std::string& name);
  std::string fromScreen_;
  // A screen's object is going away: it leaves the stack (screens call it).
  void OnScreenDestroyed(MenuScreen* screen);

 private:
  MenuScreen* OpenTemplate(const MenuScreen& tpl, bool immediately);
  MenuScreen* Instantiate(const engine::SceneObject& tpl);
  // Takes the screen just below the top out of the stack and hides it at once.
  void RemoveBelowTop();

  static inline MenuController* instance_ = nullptr;
  MenuServices services_;
  MenuHooks hooks_;
  std::vector<MenuScreen*> screens_stack_;
  std::vector<MenuScreen*> instances_;  // every live screen this controller made
  EBActionOnAppear action_on_appear_ = EBActionOnAppear::No;
  std::string action_on_appear_target_;
  // The screen the pending action is for; a screen opened over it before it
  // appears (a popup during the main menu's entrance) does not suffer it.
  MenuScreen* action_owner_ = nullptr;
  void ClearActionOnAppear();
};

}  // namespace nonogram

// The base of every screen: the component on a screen's root object that
// the screen stack opens, blocks, unblocks and hides. A screen's own
// behaviour is a subclass (menus, popups) or another component on the same
// object driven by the events below (the board).
//
// Lifecycle: open and appearing (input off) → active on top (input on) →
// blocked while covered (input off, perhaps deactivated) → active again
// when uncovered (OnActivate runs again) → hidden and destroyed.
//
// Templates are cloned, so fields that point into the screen's own tree
// are Refs, which follow the copy by themselves (subclasses that override
// Awake or OnDestroy call the base). Listeners added to the events or to buttons on
// a template are copied as they are: bind listeners that need the copy's
// objects in Awake (or use ClickAction from widgets.h).
//
// Sections: fields · operations for the controller · operations for
// buttons · overridable steps · layout · component hooks.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_receiver.h"
#include "ui/interface_sounds.h"
#include "ui/screen_services.h"

namespace nonogram {

class MenuController;

class MenuScreen : public engine::Cloneable<MenuScreen> {
 public:
  // Names of the screen's delayed calls (cancelled whenever the screen changes state).
  static constexpr const char* kAppearCall = "OnAppear";
  static constexpr const char* kRemoveCall = "DisableScreen";

  MenuScreen() = default;
  // Copies the authored fields; a copy starts unopened, with no controller.
  MenuScreen(const MenuScreen& other) = default;
  // Leaves its controller's lists, whatever happened before.
  ~MenuScreen() override;

  // ---- Fields (set by the template's builder) -----------------------------
  // The screen's name in the stack; an empty name takes the template object's name.
  std::string Name;
  // The screen's canvas and the input receiver that switches its input.
  engine::Ref<engine::Canvas> canvas{this};
  engine::Ref<engine::InputReceiver> raycaster{this};
  // The main moving panel of popup animations (optional).
  engine::Ref<engine::SceneObject> panel{this};
  // The rectangle fitted to the device's safe area (optional).
  engine::Ref<engine::SceneObject> safeAreaZone{this};
  // Once this screen has appeared, the screen below it is deactivated (kept in the stack).
  bool disableElementUnderIt = false;
  // The screen is left out of the "where the player came from" tracking.
  bool dontTrackParamFrom = false;
  // The screen's buttons get no click sound on pointer down.
  bool dontAddSoundsForEveryButton = false;
  // While this screen is the last to have appeared, the frame rate is 60.
  bool needHighFramerate = false;

  // Hooks: raised when opened, covered, uncovered, hidden, and on the back key.
  engine::Event<> onOpen, onBlock, onUnblock, onHide, onBackButton;

  // ---- Operations for the controller -------------------------------------
  // Activates and shows the screen; without `immediately` its appear animation runs first.
  void Open(bool immediately = false);
  // Hides the screen and destroys it: now, or after its disappear animation.
  void Hide(bool immediately = false);
  // Covers or uncovers the screen; uncovering reactivates it and runs OnActivate again.
  void SetBlocked(bool blocked);
  // Whether the screen is covered now.
  bool blocked() const { return live_.blocked; }
  // The controller that opened this screen (none for a template or once the controller went).
  MenuController* controller() const { return live_.controller; }
  void set_controller(MenuController* controller) { live_.controller = controller; }
  // What the screen uses besides the stack (shared by its template and copies; empty without).
  const ScreenServices& services() const;
  void set_services(std::shared_ptr<const ScreenServices> services) { services_ = std::move(services); }
  // Plays an interface sound with its vibration (nothing without sounds).
  void PlaySound(SoundCode code) const;

  // ---- Operations for buttons --------------------------------------------
  // Opens the named screen (logs "_______ OpenMenu name=<name>").
  void OpenMenu(const std::string& name);
  // Opens the named popup description (logs "_______ OpenPopUp name=<name>").
  void OpenPopUp(const std::string& name);
  // Closes the current screen.
  void CloseMenu();

  // ---- Overridable steps -------------------------------------------------
  // Fills Name, canvas and raycaster when they are empty (the registry calls it once a template is built).
  virtual void OnBeforeSerialize();
  // Runs after a template is built; nothing in the base.
  virtual void OnAfterDeserialize() {}
  // The back key: raises onBackButton.
  virtual void HandleBackButton();
  // Every time the screen opens or is uncovered: asks for the dark system bars.
  virtual void OnActivate();
  // The end of the appearance: frame rate, the controller's clean-up, input on.
  virtual void OnAppear();
  // Starts the appear animation and returns its length in seconds (0: none).
  virtual float AnimateAppear() { return 0; }
  // Starts the disappear animation and returns its length in seconds (0: none).
  virtual float AnimateDisappear() { return 0; }
  // True for the start screen the controller opens after the splash.
  virtual bool IsMainMenu() const { return false; }

  // ---- Layout --------------------------------------------------------------
  // Picks the reference resolution for the device's orientation and class,
  // then refreshes the safe area ("ON TR CH: <name> no scaler" without a scaler).
  void AdaptLayout();
  // Fits safeAreaZone's anchors to the host's safe area.
  void RefreshSafeArea();

  // ---- Component hooks ---------------------------------------------------
  void Awake() override;
  // A screen destroyed while still in the stack leaves it.
  void OnDestroy() override;
  void OnRectTransformDimensionsChange() override { AdaptLayout(); }

 protected:
  // Switches the input receiver (if any).
  void SetInputEnabled(bool on);
  // Attaches the pointer-down click sound to every button under the screen.
  void AttachButtonSounds();

 private:
  void CancelPendingCalls();

  // What an open screen knows about itself; a copy of a screen starts afresh.
  struct LiveState {
    MenuController* controller = nullptr;
    bool blocked = false;
    bool button_sounds_attached = false;
    LiveState() = default;
    LiveState(const LiveState&) {}
    LiveState& operator=(const LiveState&) { return *this; }
  };
  LiveState live_;
  std::shared_ptr<const ScreenServices> services_;
};

}  // namespace nonogram

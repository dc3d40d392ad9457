// The configurable popup: a caption, a description, an icon with a text
// over it, and an action and a cancel button. It is the generic popup the
// screen stack generates from a description (Configure), and the base of
// the win screen, the out-of-lives screen and the cursor-mode popup.
//
// The buttons close the popup around raising their events: by default after
// the event, with closeBeforeAction before it (so an action that opens a
// screen opens it on the screen below the popup), and with dontCloseOnAction
// the action leaves the popup open (its cancel button still closes it).
//
// The popup slides in from below after delayToAppear while its dimmer
// appears; a "No delay" parameter shows it at once.
//
// Sections: button parts · the popup (fields, buttons, configuration,
// appearance, component hooks).
#pragma once

#include <functional>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/menu_screen.h"
#include "ui/popup_settings.h"

namespace nonogram {

// ---- Button parts -------------------------------------------------------------
// The parts of one of the popup's buttons (any part may be missing).
// A member of its popup, so every part follows a clone of it.
struct PopUpButton {
  explicit PopUpButton(engine::Component* owner) : object(owner), button(owner), caption(owner), icon(owner) {}
  engine::Ref<engine::SceneObject> object;  // hidden when the description has no caption for it
  engine::Ref<engine::Button> button;       // its click raises the popup's action or cancel
  engine::Ref<engine::Label> caption;       // a localised caption
  engine::Ref<engine::Image> icon;          // an optional picture beside the caption
};

// ---- The popup ------------------------------------------------------------------
class MenuPoPup : public engine::Cloneable<MenuPoPup, MenuScreen>, public IConfigurablePopUp {
 public:
  // The generated popup whose action needs a ready rewarded video.
  static constexpr const char* kNoLivesName = "No Lives";
  // The rewarded placement that popup's action asks for.
  static constexpr const char* kLifePlacement = "game_life";
  // The gap between the action button's caption and its icon, in layout units.
  static constexpr float kActionIconGap = 36;
  // The extra wait after the delay before the popup counts as appeared (seconds).
  static constexpr float kAppearMargin = 0.05f;

  // A popup without parts (the template's builder fills them in).
  MenuPoPup() = default;
  // Copies the settings and listeners; the copy binds its own buttons when it awakes.
  MenuPoPup(const MenuPoPup& other);
  MenuPoPup& operator=(const MenuPoPup&) = delete;
  ~MenuPoPup() override;

  // ---- Fields (set by the template's builder) ---------------------------------
  engine::Ref<engine::Label> caption{this};      // the title
  engine::Ref<engine::Label> description{this};  // the body text
  engine::Ref<engine::Label> textxOnIcon{this};  // a plain text drawn over the icon
  engine::Ref<engine::Image> icon{this};         // the picture above the text
  PopUpButton buttonAction{this};              // raises onAction
  PopUpButton buttonCancel{this};              // raises onCancel
  // Raised by the action and the cancel button.
  engine::Event<> onAction, onCancel;
  // Seconds before the popup shows.
  float delayToAppear = 0;
  // Close the popup before raising the button's event instead of after.
  bool closeBeforeAction = false;
  // The action button does not close the popup.
  bool dontCloseOnAction = false;

  // Answers whether a rewarded video is ready for a placement; none counts
  // as not ready (no ads manager). The app sets it once for the run.
  static std::function<bool(const std::string& placement)>& RewardedReadyQuery();

  // ---- Buttons ------------------------------------------------------------------
  // The action button: closes the popup before or after raising onAction (or not at all).
  void OnActionButtonPressed();
  // The cancel button: closes the popup before or after raising onCancel;
  // ignored while the cancel button is hidden.
  void OnCancelButtonPressed();

  // ---- Configuration --------------------------------------------------------------
  // Shows what a description asks for: texts, icon, buttons and behaviour.
  // Sizes that depend on the translated texts are fitted when the popup opens.
  void Configure(const PopUpSettings& settings) override;

  // ---- Appearance -----------------------------------------------------------------
  // Fits the texts configured last (first activation), then the base activation;
  // subclasses that add their own activation call this first.
  void OnActivate() override;
  // Dimmer transparent and panel one screen below until delayToAppear has
  // passed; returns delayToAppear + 0.05 (0 without a panel or with "No delay").
  float AnimateAppear() override;
  // The popup goes at once; the panel is let go.
  float AnimateDisappear() override;

  // ---- Component hooks ------------------------------------------------------------
  // Binds the copy's own buttons to OnActionButtonPressed and OnCancelButtonPressed.
  void Awake() override;
  void OnDestroy() override;

 protected:
  // Closes the current screen of the stack (the popup, when it is on top).
  void CloseCurrent();

 private:
  // Layout that needs the translated texts: the description's height and the action icon's place.
  void FitConfiguredTexts();
  void Unbind();

  bool fit_description_ = false;
  bool place_action_icon_ = false;
  engine::Button* bound_action_ = nullptr;
  engine::Button* bound_cancel_ = nullptr;
  int action_listener_ = 0, cancel_listener_ = 0;
};

}  // namespace nonogram

// The game-mode page ("Settings Mode"): one switch between the standard
// mode with lives and the classic mode without them, a description, and a
// block below the description that moves with its height. Switching the
// classic mode off on a page that opened with it on shows "Alert GameMode"
// once per page: a game in progress keeps its mode until the next picture.
//
// The page slides in from the right and back out (see menu_settings_page.h).
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "ui/menu_button_toggle.h"
#include "ui/menu_screen.h"

namespace nonogram {

class MenuSettingsSub : public engine::Cloneable<MenuSettingsSub, MenuScreen> {
 public:
  // The page's screen name.
  static constexpr const char* kName = "Settings Mode";

  // The classic-mode switch.
  engine::Ref<MenuButtonToggle> nonogramMode{this};
  // Seconds the page takes to slide in (half of it to slide out).
  float appearTime = 1;
  // The text under the switch (optional).
  engine::Ref<engine::Label> description1Text{this};
  // The block under the description; it follows the description's height.
  engine::Ref<engine::SceneObject> toggle2Block{this};

  // Whether the page already showed its alert.
  bool alertWasShown() const { return _alertWasShown; }
  // Whether the classic mode was on when the page opened.
  bool classicOnAtOpen() const { return classic_at_open_; }

  // Slides in from the right (none without a panel or with "No delay").
  float AnimateAppear() override;
  // Slides out to the right.
  float AnimateDisappear() override;

  // Creation: remembers the mode, binds the switch, fires "opt_gamemode";
  // the back key closes the page.
  void Awake() override;
  // Once the texts are in: the description as tall as its text, the block below it moved.
  void Start() override;

 private:
  // The switch changed to `classic`.
  void OnModeChanged(bool classic);

  bool _alertWasShown = false;
  bool classic_at_open_ = false;
};

}  // namespace nonogram

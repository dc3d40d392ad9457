/*
 * Opens the game-mode alert by one of two routes: a catalog entry with its name goes through
 * OpenPopUp, otherwise the built-in description is turned into a popup and pushed here.
 */
#include "ui/alert_game_mode.h"

#include <algorithm>

#include "ui/menu_controller.h"

namespace nonogram {

PopUpSettings AlertGameModeDescription() {
  PopUpSettings s;
  s.Name = kAlertGameModeName;
  s.caption = "alert_game_mode_caption";
  s.text = "alert_game_mode_text";
  engine::Sprite heart;
  heart.shape = engine::Shape::Of(engine::Shape::Kind::Heart);
  s.icon = heart;
  s.close_text = "button_got_it";
  s.trackParamFrom = false;
  return s;
}

MenuScreen* OpenAlertGameMode(MenuController& controller) {
  const auto& catalog = controller.popUpsSetup;
  const bool described = std::any_of(catalog.begin(), catalog.end(),
                                     [](const PopUpSettings& s) { return s.Name == kAlertGameModeName; });
  if (described) return controller.OpenPopUp(kAlertGameModeName);
  MenuScreen* popup = controller.GeneratePopUp(AlertGameModeDescription());
  // A null popup is not pushed; it is returned so the caller can tell nothing opened.
  if (popup) controller.PushScreen(*popup);
  return popup;
}

}  // namespace nonogram

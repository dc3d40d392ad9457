/*
 * Holds the parts of a menu button and runs a new-game button with a drop-down of difficulties.
 * Opening swaps the icon, fades the backdrop in and unrolls the list, while choosing a level
 * stores it in the game data and closes the list again. Enabling the button applies the stored
 * difficulty through that same path, and disabling it closes the list.
 */
#include "ui/menu_button.h"

#include "data/game_data.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweens.h"
#include "localization/localized_text.h"
#include "ui/menu_controller.h"
#include "ui/menu_screen.h"

namespace nonogram {

// ---- MenuButton ------------------------------------------------------------------

void MenuButton::SetVisible(bool visible) const {
  if (Root) Root->SetActive(visible);
}

// Reports the root's own flag, so it can be true while a parent is hidden.
bool MenuButton::IsVisible() const { return Root && Root->active_self(); }

void MenuButton::Remap(const engine::CloneMap& map) {
  map.Remap(Root);
  map.Remap(Caption);
  map.Remap(Subtext);
  map.Remap(SubButton);
  map.Remap(Icon);
}

// ---- MenuButtonNewGame -------------------------------------------------------------

void MenuButtonNewGame::Start() {
  if (!back) return;
  // An option's index is its difficulty number, so the order of `options` matters.
  for (size_t i = 0; i < options.size(); ++i)
    if (options[i].Caption) SetLocalizationKey(*options[i].Caption, GameData::DifficultyName(static_cast<int>(i)));
}

void MenuButtonNewGame::OpenSelector() {
  if (!back) return;
  if (Icon) Icon->set_sprite(iconStates[1]);
  if (dropdownList) dropdownList->SetActive(true);
  engine::TweenManager& tweens = scene().tweens();
  // A running animation jumps to its end first, so the fade and the growth
  // always end on the authored look.
  tweens.Kill(back, /*complete=*/true);
  const float alpha = back->color().a;
  back->set_color(back->color().WithAlpha(0));
  engine::FadeTo(back, alpha, kBackFadeTime);
  // The list is found as the parent of the first option. Without one only the backdrop fades.
  engine::SceneObject* list = options.empty() || !options[0].Root ? nullptr : options[0].Root->parent();
  if (!list) return;
  engine::RectTransform& rt = list->rect();
  tweens.Kill(&rt, /*complete=*/true);
  // The height is read after the running growth has been completed and before it is set to zero,
  // because it is the value the new growth ends on.
  const float scale_y = rt.scale().y;
  rt.set_scale(engine::Vec2{rt.scale().x, 0});
  engine::ScaleY(tweens, rt, scale_y, kListGrowTime)->SetEase(engine::Ease::OutBack);
}

void MenuButtonNewGame::CloseSelector() {
  if (!back) return;
  if (Icon) Icon->set_sprite(iconStates[0]);
  if (dropdownList) dropdownList->SetActive(false);
}

void MenuButtonNewGame::SetDifficultyLavel(int level) {
  // The level is stored even when there is no backdrop and so no drop-down to update.
  if (GameData* data = gameData) data->SetDifficulty(level);
  if (!back) return;
  for (const MenuButton& option : options) {
    if (option.Caption) option.Caption->set_color(engine::Color{0, 0, 0, 0.8f});
    if (option.Icon) option.Icon->object().SetActive(false);
  }
  CloseSelector();
}

void MenuButtonNewGame::OnEnable() {
  if (GameData* data = gameData) SetDifficultyLavel(data->Difficulty());
}

void MenuButtonNewGame::OnDisable() { CloseSelector(); }

void MenuButtonNewGame::RemapReferences(const engine::CloneMap& map) {
  // MenuButton is a plain struct (it also lives in vectors), so its parts are remapped here.
  MenuButton::Remap(map);
  // The options have pointers of their own, so remapping the button's parts alone would leave a
  // copy working on the source's list.
  for (MenuButton& option : options) option.Remap(map);
}

}  // namespace nonogram

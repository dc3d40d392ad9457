// The menus' buttons: MenuButton, the parts of one menu entry that code
// changes (its texts, the button, its icon), and MenuButtonNewGame, a
// new-game button with a drop-down that picks the difficulty in place.
//
// Sections: MenuButton · MenuButtonNewGame.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace engine {
class Button;
class CloneMap;
class Label;
}  // namespace engine

namespace nonogram {

class GameData;

// ---- MenuButton ------------------------------------------------------------------
// The parts of one menu entry; any part may be missing.
struct MenuButton {
  engine::SceneObject* Root = nullptr;    // the entry's root, shown or hidden as a whole
  engine::Label* Caption = nullptr;       // the first line
  engine::Label* Subtext = nullptr;       // the second line
  engine::Button* SubButton = nullptr;    // what the player presses
  engine::Image* Icon = nullptr;          // a picture beside the caption

  // Shows or hides the whole entry (nothing without an object).
  void SetVisible(bool visible) const;
  // Whether the entry is shown.
  bool IsVisible() const;
  // Points every part at the copy's own objects.
  void Remap(const engine::CloneMap& map);
};

// ---- MenuButtonNewGame -------------------------------------------------------------
// A new-game button whose drop-down lists one option per difficulty. Without
// `back` the selector parts do nothing, but choosing a difficulty still
// stores it.
class MenuButtonNewGame : public engine::Cloneable<MenuButtonNewGame>, public MenuButton {
 public:
  // How long the drop-down's backdrop fades in and its list grows, in seconds.
  static constexpr float kBackFadeTime = 0.6f;
  static constexpr float kListGrowTime = 0.4f;

  engine::Ref<engine::Image> back{this};                   // the drop-down's backdrop
  engine::Ref<engine::SceneObject> dropdownList{this};     // the list shown while open
  std::vector<MenuButton> options;                 // one per difficulty, index = difficulty value
  std::array<engine::Sprite, 2> iconStates;        // the button's icon: 0 closed, 1 open
  // Where the difficulty is stored (set by whoever builds the button; none: nowhere).
  GameData* gameData = nullptr;

  // Opens the drop-down: the backdrop fades in and the list grows out of its top.
  void OpenSelector();
  // Closes the drop-down.
  void CloseSelector();
  // Stores `level` as the difficulty, then resets the options' look and closes the drop-down.
  void SetDifficultyLavel(int level);

  // Names the options after their difficulties (only with a backdrop).
  void Start() override;
  // Shows the stored difficulty and closes the drop-down.
  void OnEnable() override;
  // Closes the drop-down.
  void OnDisable() override;
  void RemapReferences(const engine::CloneMap& map) override;

};

}  // namespace nonogram

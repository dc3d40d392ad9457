// The new-game sheet ("New Game"): a sheet that rises from the bottom over
// the screen below, with one option per difficulty (its name, a line about
// it and how far the player has come in its pictures), and a cancel
// button. Choosing an option starts a fresh picture of that difficulty in
// "Game". A second variant of its content offers restarting the current
// picture; the sheet always opens without it.
//
//   New Game              canvas (above pages), input receiver, MenuActionSheet
//     Dimmer
//       ButtonOutside     a tap beside the sheet cancels
//       Panel             the part that rises
//         Sheet           the card, its lower corners below the screen's edge
//           Handle, Title
//           MenuWithNoRestart   "Choose a difficulty"
//           MenuWithRestart     ButtonRestart
//           Options             ButtonDifficulty0, ButtonDifficulty1, ButtonDifficulty3
//           ButtonCancel
#pragma once

#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "ui/menu_button.h"
#include "ui/menu_screen.h"

namespace nonogram {

class GameData;
class Marketing;
class ScreenTemplates;

class MenuActionSheet : public engine::Cloneable<MenuActionSheet, MenuScreen> {
 public:
  // Below this many pixels on the screen's shorter side the sheet draws pixel-perfect.
  static constexpr int kPixelPerfectBelow = 720;
  // How long the sheet takes to rise and to fall, in seconds.
  static constexpr float kRiseTime = 0.32f;
  static constexpr float kFallTime = 0.2f;

  // One option of the sheet: its button and the progress it shows.
  struct Option {
    MenuButton button;
    int difficulty = 0;                          // what choosing it starts
    engine::Label* progressText = nullptr;       // "12 / 100"
    engine::SceneObject* progressFill = nullptr; // the bar's filled part, anchored from the left
  };

  engine::Ref<engine::SceneObject> menuWithRestart{this};    // the variant with the restart button
  engine::Ref<engine::SceneObject> menuWithNoRestart{this};  // the variant the sheet opens in
  std::vector<Option> _options;

  // Starts a fresh picture of `difficulty` (its saved game, if it is the one to continue, is dropped).
  void StartNewGame(int difficulty);
  // Starts the current picture again.
  void RestartGame();
  // Closes the sheet.
  void OnCancel();
  // Scales every option by `factor` while keeping its children's size and its centre.
  void Multiply(float factor);
  // Shows each option's progress in its level set.
  void RefreshProgress();
  // Phones: a sheet along the bottom edge; tablets: a larger card in the middle.
  void ArrangeSheet();

  // Never a basic picture from the menu; the variant without restart; sharp on small screens; the progress.
  void OnActivate() override;
  // The dimmer fades in while the sheet rises from below the screen.
  float AnimateAppear() override;
  // The sheet drops out of sight while the dimmer fades.
  float AnimateDisappear() override;

  // Binds the back key to OnCancel on this copy.
  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Fire(const char* event);
  // How far below its place the panel starts so the card is out of sight.
  float SlideDistance() const;

  int back_listener_ = 0;
};

// Registers the "New Game" template.
void RegisterNewGameSheet(ScreenTemplates& templates);

}  // namespace nonogram

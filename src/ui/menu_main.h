// The main menu ("Main Menu"), the start screen: the game's emblem and
// name, the settings button, and four entries whose visibility follows the
// stored progress:
//   entry 0  "ButtonBasics"    while the 5x5 basics are not finished
//   entry 1  "ButtonNewGame"   with a saved game to continue (opens "New Game")
//   entry 2  "ButtonContinue"  with a saved game; its second line names the difficulty
//   entry 3  "ButtonPlay"      without a saved game (opens "New Game")
// The back key opens the quit popup.
#pragma once

#include <array>
#include <string>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "ui/menu_button.h"
#include "ui/menu_screen.h"

namespace nonogram {

class GameData;
class Marketing;
class ScreenTemplates;

class MenuMain : public engine::Cloneable<MenuMain, MenuScreen> {
 public:
  // The screens its entries open.
  static constexpr const char* kNewGameScreen = "New Game";
  static constexpr const char* kSettingsScreen = "Settings";
  // The start-screen report follows each activation after this many seconds.
  static constexpr double kStartScreenReportDelay = 0.2;
  static constexpr const char* kStartScreenReportCall = "StartScreenReport";

  // The four entries, in the order above.
  std::array<MenuButton, 4> buttons;
  // The screen the back key opens (the quit popup's name).
  std::string backKeyScreen;
  // The emblem and the column of entries, placed for the screen's shape (optional).
  engine::Ref<engine::SceneObject> hero{this};
  engine::Ref<engine::SceneObject> entries{this};
  engine::Ref<engine::SceneObject> settings{this};  // the settings button

  // Opens the new-game sheet.
  void TryToStartNewGame();
  // Continues the saved game of the difficulty to continue.
  void ContinueSavedGame();
  // Back to an open "Game", otherwise opens "Game" with the current difficulty.
  void StartNewGame();
  // Plays the next 5x5 basic picture.
  void StartBasics();
  // Whether the tutorial is still pending (the game data's flag).
  bool HasTutorial() const;
  void SetHasTutorial(bool pending);

  // Shows the entries the progress calls for and schedules the start-screen report.
  void OnActivate() override;
  // The emblem's dots pop in and the entries rise into place.
  float AnimateAppear() override;
  bool IsMainMenu() const override { return true; }
  // Places the emblem and the entries: stacked in portrait, side by side in landscape.
  void ArrangeLayout();

  // Binds the back key to backKeyScreen on this copy.
  void Awake() override;
  void OnDestroy() override;
  // A player coming back to the menu from another app counts as a new visit.
  void OnApplicationFocus(bool focused) override;
  // A new screen size: the reference resolution, then the layout.
  void OnRectTransformDimensionsChange() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  int back_listener_ = 0;
};

// Registers the "Main Menu" template.
void RegisterMainMenu(ScreenTemplates& templates);

}  // namespace nonogram

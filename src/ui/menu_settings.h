// The settings screen: switches for sound, vibration and cursor control,
// sliders for the cursor's speed and long-press time, the game-mode page,
// how to play (the tutorial again), and the publisher's terms, privacy,
// help and more-games pages. Every change is written at once to the game
// data.
//
// Rows sit in groups (cards) that are siblings in one column. A row that
// does not apply is hidden and its gap closed: the group becomes one row
// (144 units) lower, later rows of the group whose names start with
// "Option" move up one row, and every later group moves up one row — and
// by the group gap (88) more when its group has lost all its rows.
//
// Sections: constants · fields · buttons · row hiding · component hooks.
#pragma once

#include <vector>

#include "ui/menu_screen.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace nonogram {

class MenuButtonToggle;
class SliderExt;

class MenuSettings : public engine::Cloneable<MenuSettings, MenuScreen> {
 public:
  // ---- Constants -------------------------------------------------------------
  // The height of one row and the gap a group leaves below it, in layout units.
  static constexpr float kRowHeight = 144;
  static constexpr float kGroupGap = 88;
  // Rows start with this name; only they close up when a row above is hidden.
  static constexpr const char* kRowPrefix = "Option";
  // The screens it opens.
  static constexpr const char* kGameModePage = "Settings Mode";
  // The mode label's keys.
  static constexpr const char* kModeClassicKey = "settings_mode_classic";
  static constexpr const char* kModeEasyKey = "settings_mode_easy";

  // ---- Fields (set by the template's builder; each may be missing) --------------
  MenuButtonToggle* soundOption = nullptr;
  MenuButtonToggle* vibrationOption = nullptr;
  MenuButtonToggle* cursorOption = nullptr;
  // Names the current game mode.
  engine::Label* nonogramMode = nullptr;
  SliderExt* cursorSpeed = nullptr;
  SliderExt* cursorLongTap = nullptr;
  // The rows of the buttons the publisher's configuration may hide.
  engine::SceneObject* moreGameButton = nullptr;
  engine::SceneObject* helpButton = nullptr;
  engine::SceneObject* privacyButton = nullptr;
  // Rows that some devices do not offer; entry 0 is the vibration row.
  std::vector<engine::SceneObject*> optionalButtons;
  // The rows of the cursor mode, hidden while this installation cannot offer it.
  std::vector<engine::SceneObject*> cursorRows;
  // The how-to-play row, hidden while the game has no tutorial screen.
  engine::SceneObject* howToPlayButton = nullptr;
  // The scrolled column that holds the groups (optional): once rows are
  // hidden, the last row of each group loses its divider and the column
  // becomes as tall as what is left.
  engine::SceneObject* column = nullptr;
  // Space kept under the last group, in layout units.
  float columnBottomPadding = 96;

  // ---- Buttons ---------------------------------------------------------------
  // Replays the tutorial: it opens over the main menu and this screen goes once it appeared.
  // Without a tutorial screen nothing happens.
  void OnClickHowToPlay();
  // The publisher's terms of use.
  void OnClickTerms();
  // The publisher's privacy policy.
  void OnClickPrivacy();
  // Does nothing (the rate dialog has its own rules).
  void OnClickRateUs() {}
  // The publisher's help page.
  void OnClickHelp();
  // Opens the game-mode page.
  void OnClickGameMode();
  // The publisher's other games.
  void OnClickMoreGames();
  // Does nothing; kept for authored debug buttons.
  void DebugToggleCtrl() {}

  // ---- Row hiding --------------------------------------------------------------
  // Hides `row` and closes its gap in its group and in the column (see above).
  static void HideRowAndCloseGap(engine::SceneObject& row);

  // ---- Component hooks -----------------------------------------------------------
  // The base activation, then the mode label follows the classic-mode setting.
  void OnActivate() override;
  // Creation: "settings_screen", the widgets bound, rows that do not apply
  // hidden, a click sound on every button; the back key closes the screen.
  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // Whether the game has a tutorial screen to open.
  bool HasTutorial() const;
  void BindWidgets();
  void HideRowsThatDoNotApply();
  void AddClickSounds();
  void TidyColumn();
};

}  // namespace nonogram

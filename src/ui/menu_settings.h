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

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "ui/menu_button_toggle.h"
#include "ui/menu_screen.h"
#include "ui/slider_ext.h"

namespace nonogram {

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
  engine::Ref<MenuButtonToggle> soundOption{this};
  engine::Ref<MenuButtonToggle> vibrationOption{this};
  engine::Ref<MenuButtonToggle> cursorOption{this};
  // Names the current game mode.
  engine::Ref<engine::Label> nonogramMode{this};
  engine::Ref<SliderExt> cursorSpeed{this};
  engine::Ref<SliderExt> cursorLongTap{this};
  // The rows of the buttons the publisher's configuration may hide.
  engine::Ref<engine::SceneObject> moreGameButton{this};
  engine::Ref<engine::SceneObject> helpButton{this};
  engine::Ref<engine::SceneObject> privacyButton{this};
  // Rows that some devices do not offer; entry 0 is the vibration row.
  engine::RefList<engine::SceneObject> optionalButtons{this};
  // The rows of the cursor mode, hidden while this installation cannot offer it.
  engine::RefList<engine::SceneObject> cursorRows{this};
  // The how-to-play row, hidden while the game has no tutorial screen.
  engine::Ref<engine::SceneObject> howToPlayButton{this};
  // The scrolled column that holds the groups (optional): once rows are
  // hidden, the last row of each group loses its divider and the column
  // becomes as tall as what is left.
  engine::Ref<engine::SceneObject> column{this};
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
  // Shows a row hidden that way again and opens its gap (its group still showing).
  static void ShowRowAndOpenGap(engine::SceneObject& row);
  // Shows or hides the cursor's speed and long-press rows (they follow the cursor switch).
  void ShowCursorTuning(bool shown);

  // ---- Component hooks -----------------------------------------------------------
  // The base activation, then the mode label follows the classic-mode setting.
  void OnActivate() override;
  // Creation: "settings_screen", the widgets bound, rows that do not apply
  // hidden, a click sound on every button; the back key closes the screen.
  void Awake() override;

 private:
  // Whether the game has a tutorial screen to open.
  bool HasTutorial() const;
  void BindWidgets();
  void HideRowsThatDoNotApply();
  void AddClickSounds();
  void TidyColumn();
};

}  // namespace nonogram

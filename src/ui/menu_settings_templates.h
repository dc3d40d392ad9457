// The templates of the settings screens, built in code:
//
//   Settings                 MenuSettings: header, then a scrolled column of cards
//     SafeArea/Header        title, ButtonBack
//     SafeArea/Body/Scroll/Column
//       GroupGame            OptionSound (ToggleSound), OptionVibration (ToggleVibration),
//                            OptionGameMode (ButtonGameMode, the mode's name), OptionHowToPlay
//                            (ButtonHowToPlay), OptionRules (ButtonRules: the help page)
//       GroupControls        OptionCursor (ToggleCursor), OptionCursorSpeed (SliderCursorSpeed),
//                            OptionCursorLongTap (SliderCursorLongTap)
//       GroupSupport         OptionHelp (ButtonHelp), OptionMoreGames (ButtonMoreGames)
//       GroupAbout           OptionPrivacy (ButtonPrivacy), OptionTerms (ButtonTerms)
//       Footer               the app's name and version
//   Settings Mode            MenuSettingsSub: a sheet sliding in from the right with
//                            ToggleClassicMode, the description and the two modes side by side
//   Settings Help            MenuSettingsHelp: the same sheet with the rules in a card
#pragma once

namespace nonogram {

class ScreenTemplates;

// The settings screen's name (the main menu's settings button opens it).
inline constexpr char kSettingsScreenName[] = "Settings";
// Seconds the settings pages take to slide in.
inline constexpr float kSettingsPageAppearTime = 0.35f;

// Registers "Settings", "Settings Mode" and "Settings Help". The game-mode
// alert is a generated popup: the stack also needs the popup template
// (RegisterPopUpTemplate) and, preferably, the shipped popup catalog.
void RegisterSettingsScreens(ScreenTemplates& templates);

}  // namespace nonogram

// The authored popup descriptions: read from JSON (the shipped ones are in
// assets/ui/popups.json) into the screen stack's popUpsSetup.
//
//   {"popups": [{"Name": "No Solution", "caption": "no_solution_caption", "text": "...",
//                "icon": {"shape": "Ring", "thickness": 16}, "icon_text": "!",
//                "action_text": "...", "close_text": "...", "action_icon": {"image": "ui/video.png"},
//                "delay": 0.25, "closeBeforeAction": false, "dontCloseOnAction": false,
//                "trackParamFrom": false, "onAction": ["param:Restart"], "onClose": []}]}
//
// Every field but "Name" may be left out (empty texts, no pictures, no
// delay, all switches off). Texts are localisation keys, except icon_text.
// A picture is a vector shape ({"shape": kind, "radius", "thickness",
// "round_caps"}) or an image file under the asset folder ({"image": path,
// "pixels_per_unit", "smooth"}). onAction and onClose name what the
// buttons do besides closing, one action text or a list of them:
//   "open_menu:NAME"  "open_popup:NAME"  "param:VALUE" (the next screen's
//   parameter)  "get_life_by_rewarded"  "quit_game".
// Broken entries, unknown shapes, unreadable images and unknown actions are
// logged and left out; the rest of the catalog still loads.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ui/popup_settings.h"

namespace nonogram {

class MenuController;

// Where the shipped catalog lies under the asset folder.
inline constexpr char kPopUpsFile[] = "ui/popups.json";

// Turns an action text into what it does; an empty function for an unknown action.
using PopUpActionResolver = std::function<std::function<void()>(const std::string& action)>;

// The actions above, carried out on `controller` (which must outlive the descriptions).
PopUpActionResolver ControllerActions(MenuController& controller);

// Descriptions from JSON text; `asset_dir` is where image paths start.
// Without a resolver, actions are ignored.
std::vector<PopUpSettings> ParsePopUps(const std::string& json_text, const std::filesystem::path& asset_dir,
                                       const PopUpActionResolver& actions = {});
// The same from a file (a missing or unreadable file gives no descriptions).
std::vector<PopUpSettings> LoadPopUps(const std::filesystem::path& file, const std::filesystem::path& asset_dir,
                                      const PopUpActionResolver& actions = {});

// Loads the shipped catalog into the controller's popUpsSetup, bound to its
// actions; returns how many descriptions were added.
size_t InstallPopUps(MenuController& controller, const std::filesystem::path& asset_dir);

}  // namespace nonogram

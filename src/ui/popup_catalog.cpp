// Sections: pictures · actions · descriptions · files.
#include "ui/popup_catalog.h"

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/gfx/image_data.h"
#include "engine/storage/atomic_file.h"
#include "ui/menu_controller.h"

namespace nonogram {

namespace {

using nlohmann::json;
using Kind = engine::Shape::Kind;

// ---- Pictures ------------------------------------------------------------------------

constexpr std::pair<std::string_view, Kind> kShapes[] = {
    {"Rect", Kind::Rect},         {"RoundedRect", Kind::RoundedRect},   {"Ellipse", Kind::Ellipse},
    {"Frame", Kind::Frame},       {"RoundedFrame", Kind::RoundedFrame}, {"Ring", Kind::Ring},
    {"Cross", Kind::Cross},       {"Check", Kind::Check},               {"Heart", Kind::Heart},
    {"Triangle", Kind::Triangle}, {"Star", Kind::Star},                 {"Plus", Kind::Plus},
    {"Minus", Kind::Minus},       {"Diamond", Kind::Diamond},           {"Chevron", Kind::Chevron},
    {"Arrow", Kind::Arrow},       {"Pie", Kind::Pie},                   {"Arc", Kind::Arc},
};

void Warn(const std::string& where, const std::string& what) { engine::LogWarning("[PopUps] " + where + ": " + what); }

// Null means no picture and passes silently; a picture that cannot be used is reported and also
// gives nullopt. "image" wins when "shape" is present too.
std::optional<engine::Sprite> ReadSprite(const json& j, const std::filesystem::path& asset_dir,
                                         const std::string& where) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_object()) {
    Warn(where, "a picture must be an object with \"shape\" or \"image\"");
    return std::nullopt;
  }
  engine::Sprite sprite;
  if (j.contains("image")) {
    // The path is taken relative to asset_dir.
    std::filesystem::path path = asset_dir / j.value("image", std::string());
    auto picture = std::make_shared<engine::ImageData>();
    std::string error;
    if (!engine::LoadImageFile(path.string(), picture.get(), &error)) {
      Warn(where, "cannot read " + path.string() + ": " + error);
      return std::nullopt;
    }
    sprite.picture = std::move(picture);
    // value() returns the default for a missing key but throws when the field has the wrong type;
    // ParsePopUps catches that and drops the whole description.
    sprite.pixels_per_unit = j.value("pixels_per_unit", 100.f);
    sprite.smooth = j.value("smooth", true);
    return sprite;
  }
  const std::string name = j.value("shape", std::string());
  for (const auto& [shape_name, kind] : kShapes)
    if (shape_name == name) {
      sprite.shape.kind = kind;
      sprite.shape.radius = j.value("radius", 0.f);
      sprite.shape.thickness = j.value("thickness", 0.f);
      sprite.shape.round_caps = j.value("round_caps", false);
      sprite.shape.sweep = j.value("sweep", 1.f);
      return sprite;
    }
  Warn(where, "unknown shape \"" + name + "\"");
  return std::nullopt;
}

// ---- Actions ---------------------------------------------------------------------------

void BindActions(const json& j, engine::Event<>& event, const PopUpActionResolver& actions, const std::string& where) {
  // A single name and a list of names are both accepted. List items that are not strings are
  // skipped, and a value of another type binds nothing, without a warning.
  if (j.is_null()) return;
  std::vector<std::string> names;
  if (j.is_string()) {
    names.push_back(j.get<std::string>());
  } else if (j.is_array()) {
    for (const json& a : j)
      if (a.is_string()) names.push_back(a.get<std::string>());
  }
  // Without a resolver the names cannot be turned into functions, so the description loads with no
  // listeners and no warnings.
  if (!actions) return;
  for (const std::string& name : names) {
    std::function<void()> fn = actions(name);
    if (fn)
      event.AddListener(std::move(fn));
    else
      Warn(where, "unknown action \"" + name + "\"");
  }
}

// ---- Descriptions -------------------------------------------------------------------------

std::optional<PopUpSettings> ReadDescription(const json& j, const std::filesystem::path& asset_dir,
                                             const PopUpActionResolver& actions) {
  // Checked first for the handler in ParsePopUps as well: once a later field throws, "Name" is
  // known to be a string and can be read for the warning without throwing again.
  if (!j.is_object() || !j.contains("Name") || !j["Name"].is_string()) {
    Warn("catalog", "a description without a \"Name\" is left out");
    return std::nullopt;
  }
  PopUpSettings s;
  s.Name = j["Name"].get<std::string>();
  s.caption = j.value("caption", std::string());
  s.text = j.value("text", std::string());
  // A missing key becomes null, which ReadSprite takes as no picture. A picture that fails to load
  // leaves the icon unset, and the description is still kept.
  s.icon = ReadSprite(j.value("icon", json()), asset_dir, s.Name);
  s.icon_text = j.value("icon_text", std::string());
  s.action_text = j.value("action_text", std::string());
  s.close_text = j.value("close_text", std::string());
  s.action_icon = ReadSprite(j.value("action_icon", json()), asset_dir, s.Name);
  s.delay = j.value("delay", 0.f);
  s.closeBeforeAction = j.value("closeBeforeAction", false);
  s.dontCloseOnAction = j.value("dontCloseOnAction", false);
  s.trackParamFrom = j.value("trackParamFrom", false);
  BindActions(j.value("onAction", json()), s.onAction, actions, s.Name);
  BindActions(j.value("onClose", json()), s.onClose, actions, s.Name);
  return s;
}

// `rest` is written only on a match: "open_menu:Settings" with the prefix "open_menu:" leaves
// "Settings". A text shorter than the prefix simply compares unequal.
bool StartsWith(const std::string& text, std::string_view prefix, std::string* rest) {
  if (text.compare(0, prefix.size(), prefix) != 0) return false;
  *rest = text.substr(prefix.size());
  return true;
}

}  // namespace

// The resolver and the functions it returns hold a plain pointer, so the controller must outlive
// them and the events they are added to.
PopUpActionResolver ControllerActions(MenuController& controller) {
  MenuController* c = &controller;
  return [c](const std::string& action) -> std::function<void()> {
    std::string arg;
    if (StartsWith(action, "open_menu:", &arg)) return [c, arg] { c->OpenMenu(arg); };
    if (StartsWith(action, "open_popup:", &arg)) return [c, arg] { c->OpenPopUp(arg); };
    // The parameter is parsed when the action is bound, not when it runs, so an unreadable one
    // returns an empty function and BindActions reports it at loading. The resulting function sets
    // the parameter and opens nothing itself.
    if (StartsWith(action, "param:", &arg)) {
      const std::optional<ScreenParam> param = ParseScreenParam(arg);
      if (!param) return {};
      return [c, value = *param] { c->ParamToOpenScreen = value; };
    }
    if (action == "get_life_by_rewarded") return [c] { c->GetLiveByRewarded(); };
    if (action == "quit_game") return [c] { c->QuitGame(); };
    // The empty function tells BindActions that the name is unknown.
    return {};
  };
}

std::vector<PopUpSettings> ParsePopUps(const std::string& json_text, const std::filesystem::path& asset_dir,
                                       const PopUpActionResolver& actions) {
  std::vector<PopUpSettings> out;
  // With exceptions off, malformed text gives a discarded value, which the next check turns into a
  // warning and an empty list.
  json doc = json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("popups") || !doc["popups"].is_array()) {
    Warn("catalog", "expected an object with a \"popups\" list");
    return out;
  }
  for (const json& entry : doc["popups"]) {
    // The try block stands inside the loop, so one bad entry does not end the reading of the
    // others.
    try {
      if (auto s = ReadDescription(entry, asset_dir, actions)) out.push_back(std::move(*s));
    } catch (const json::exception& e) {
      // A field of the wrong type: this description is left out, the others load.
      Warn(entry.is_object() ? entry.value("Name", std::string("catalog")) : std::string("catalog"), e.what());
    }
  }
  return out;
}

// ---- Files -----------------------------------------------------------------------------------

std::vector<PopUpSettings> LoadPopUps(const std::filesystem::path& file, const std::filesystem::path& asset_dir,
                                      const PopUpActionResolver& actions) {
  std::string text, why;
  // An unreadable file is reported with its reason and counts as an empty catalog, so callers need
  // no error handling of their own.
  if (!engine::ReadWholeFile(file.string(), &text, nullptr, &why)) {
    Warn(file.string(), "cannot be read (" + why + ")");
    return {};
  }
  return ParsePopUps(text, asset_dir, actions);
}

size_t InstallPopUps(MenuController& controller, const std::filesystem::path& asset_dir) {
  std::vector<PopUpSettings> loaded = LoadPopUps(asset_dir / kPopUpsFile, asset_dir, ControllerActions(controller));
  // Appends to the descriptions already there and does not look for equal names, so a second call
  // adds the catalog again.
  for (PopUpSettings& s : loaded) controller.popUpsSetup.push_back(std::move(s));
  // The number read from this file, not the controller's total; moving the elements out leaves the
  // vector's size as it was.
  return loaded.size();
}

}  // namespace nonogram

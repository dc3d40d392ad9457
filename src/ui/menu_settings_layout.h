// The pieces the settings screens are built from, on top of the widget kit:
// a column of grouped cards with captions, rows with switches, sliders and
// chevrons, a page frame that slides as a whole, and two small components
// (a column that keeps a readable width on wide screens, and a label that
// shows a slider's value).
//
// Sizes are layout units of the phone reference (y up). Row objects are
// named "Option…" and each is kRowHeight tall, as the row hiding expects.
//
// Sections: components · column and groups · rows · page frames.
#pragma once

#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/slider_ext.h"
#include "ui/widgets.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace nonogram {

class MenuButtonToggle;
class MenuScreen;
struct TemplateContext;

// ---- Components ------------------------------------------------------------------
// Keeps its object as wide as its parent less two margins, but never wider than maxWidth.
class ColumnWidth : public engine::Cloneable<ColumnWidth> {
 public:
  float margin = theme::kSpaceL;
  float maxWidth = 1280;

  // Fits now.
  void Fit();
  void OnEnable() override { Fit(); }
  // Cheap: refits only when the parent's width changed.
  void Update() override;

 private:
  float fitted_for_ = -1;
};

// Shows the slider's formatted value in the label on its own object, at once and after every change.
class SliderValueText : public engine::Cloneable<SliderValueText> {
 public:
  engine::Ref<SliderExt> slider{this};

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Show(const std::string& text);
  SliderExt* bound_ = nullptr;
  int listener_ = 0;
};

// Shows "<app name> <version>" from the publisher's SDK in the label on its
// own object (empty without the SDK).
class AppVersionText : public engine::Cloneable<AppVersionText> {
 public:
  void OnEnable() override;
};

// ---- Column and groups --------------------------------------------------------------
// Space above each card, where its caption sits (the row hiding's group gap).
inline constexpr float kGroupGap = 88;

// A group: a white card `rows` rows tall, its top `from_top` below the column's
// top, with a caption key above it (empty: none). Rows go in with the row builders.
engine::SceneObject* MakeSettingsGroup(engine::SceneObject& column, const std::string& name,
                                       const std::string& caption_key, int rows, float from_top);
// Where the next group starts below `group` (its bottom plus the gap).
float NextGroupTop(const engine::SceneObject& group);

// ---- Rows -----------------------------------------------------------------------------
// A row holding a switch bound through a MenuButtonToggle; the whole row is the button.
struct ToggleRowParts {
  engine::SceneObject* row = nullptr;  // "Option…"
  RowParts parts;                      // the button row inside it, named `button_name`
  MenuButtonToggle* toggle = nullptr;
};
ToggleRowParts MakeToggleRow(engine::SceneObject& group, int index, const std::string& row_name,
                             const std::string& button_name, const std::string& title_key, Icon icon);

// A row that is a button with a chevron (and, optionally, a value text before the chevron).
struct LinkRowParts {
  engine::SceneObject* row = nullptr;  // "Option…"
  RowParts parts;                      // the button row, named `button_name`
  LocalizedText* value = nullptr;      // "Value" (only with a value text)
};
LinkRowParts MakeLinkRow(engine::SceneObject& group, int index, const std::string& row_name,
                         const std::string& button_name, const std::string& title_key, Icon icon,
                         bool with_value = false);

// A row with a title, a slider between `min` and `max`, and the value after it.
struct SliderRowParts {
  engine::SceneObject* row = nullptr;  // "Option…"
  SliderExt* slider = nullptr;         // on `slider_name`
  engine::Label* value = nullptr;      // "Value"
};
SliderRowParts MakeSliderRow(engine::SceneObject& group, int index, const std::string& row_name,
                             const std::string& slider_name, const std::string& title_key, Icon icon, float min,
                             float max);

// ---- Page frames ----------------------------------------------------------------------------
// The parts of a settings page.
struct SettingsPageParts {
  PageParts page;
  engine::SceneObject* panel = nullptr;   // "Panel": the page's opaque sheet, the part that slides
  HeaderParts header;                     // its back button closes the page
  engine::SceneObject* body = nullptr;    // "Body": everything below the header
};
// A full page with a header (title key, back button that closes the screen)
// and a body; with `sliding` the page is a sheet that slides over the screen
// below (the screen's panel) instead of a fixed background.
SettingsPageParts BuildSettingsPage(MenuScreen& screen, const TemplateContext& context, const std::string& title_key,
                                    bool sliding);

}  // namespace nonogram

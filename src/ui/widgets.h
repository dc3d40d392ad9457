// Builders for the pieces every screen is made of, in the theme's look:
// screen pages and popup frames, cards with a soft shadow, texts, primary,
// secondary and text buttons, round icon buttons with vector icons, the
// header bar, the popup dimmer, list rows with switches — and ClickAction,
// the button binding that survives template cloning.
//
// Every builder that shows text takes a localisation key (resolved when
// the label is enabled; an empty key leaves the text empty). Objects are
// named for what they do ("ButtonSettings", "ButtonBack"), so scripts and
// tests find them. Sizes and positions are layout units (y up) of the
// 1125-wide phone reference.
//
// Sections: placement · screen frames · cards and dimmer · texts · icons ·
// buttons · header bar · list rows and switches · click bindings.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "ui/theme.h"

namespace engine {
class Button;
class Canvas;
class Image;
class InputReceiver;
class UiContext;
}  // namespace engine

namespace nonogram {

class LocalizedText;
class MenuScreen;
struct TemplateContext;

// ---- Placement -------------------------------------------------------------------
// Anchors `obj` at `anchor` of its parent (pivot the same point unless given),
// offset by `pos`, with a fixed `size`.
void Place(engine::SceneObject& obj, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
           std::optional<engine::Vec2> pivot = std::nullopt);
// A band across the parent's full width, `height` tall, its top `from_top` below the parent's top.
void PlaceBandFromTop(engine::SceneObject& obj, float from_top, float height, float side_margin = 0);

// ---- Screen frames -----------------------------------------------------------------
// The parts of a full-screen page.
struct PageParts {
  engine::Canvas* canvas = nullptr;
  engine::InputReceiver* raycaster = nullptr;
  engine::SceneObject* background = nullptr;  // "Background": fills the screen, catches stray taps
  engine::SceneObject* content = nullptr;     // "SafeArea": fitted to the safe area; put content here
};
// Makes the screen's root a page: a scaled canvas (phone reference, matched
// by width), its input receiver, a background filling the screen and the
// safe-area zone; fills the screen's canvas, raycaster and safeAreaZone.
PageParts BuildScreenPage(MenuScreen& screen, const TemplateContext& context, engine::Color background = theme::kPage);

// The parts of a popup.
struct PopupParts {
  PageParts page;                           // page.background is null: the dimmer covers the screen
  engine::SceneObject* dimmer = nullptr;    // "Dimmer": darkens the screens below, swallows taps
  engine::SceneObject* panel = nullptr;     // "Panel": the moving part (the screen's panel)
  engine::SceneObject* card = nullptr;      // "Card": the white card in the panel
};
// Makes the screen's root a popup: a canvas above the pages, a dimmer, a
// moving panel (the screen's panel, a child of the dimmer) and a card of
// `card_size` in its middle.
PopupParts BuildPopupFrame(MenuScreen& screen, const TemplateContext& context, engine::Vec2 card_size);

// ---- Overlay canvases ------------------------------------------------------------------
// A root canvas scaled like the screens (width-matched to the reference size), drawn at
// `sort_order`: overlays above the screens keep the popups' proportions.
engine::Canvas* MakeScreenCanvas(engine::SceneObject& root, engine::UiContext* ui, int sort_order);

// ---- Cards and dimmer ----------------------------------------------------------------
// A white card with a soft shadow: children "Shadow" and "Surface" first,
// then whatever the caller adds. Centred in the parent unless placed again.
engine::SceneObject* MakeCard(engine::SceneObject& parent, const std::string& name, engine::Vec2 size,
                              float radius = theme::kRadiusCard, engine::Color fill = theme::kCard);
// A dimmer over the whole parent that swallows taps.
engine::SceneObject* MakeDimmer(engine::SceneObject& parent, const std::string& name = "Dimmer");
// A filled rounded box (tiles, chips, separators); it does not catch the pointer.
engine::Image* MakeBox(engine::SceneObject& parent, const std::string& name, engine::Vec2 size, engine::Color color,
                       float radius = 0);

// ---- Texts -----------------------------------------------------------------------------
// A localised text of a role, `size` big, centred in the parent until placed.
LocalizedText* MakeText(engine::SceneObject& parent, const std::string& name, const std::string& key,
                        theme::TextRole role, engine::Vec2 size);

// ---- Icons -----------------------------------------------------------------------------
// The vector icons of the interface.
enum class Icon {
  Gear, Back, Close, Question, Sound, SoundOff, Vibration, Heart, Star, Check, Plus,
  Hint, Restart, Play, Home, Video, Lock, Chevron,
};
// "Gear", "Back", ... (for object names).
const char* IconName(Icon icon);
// An icon holder of `size` × `size` named "Icon" (or `name`), drawn from shapes in `color`.
engine::SceneObject* MakeIcon(engine::SceneObject& parent, Icon icon, engine::Color color, float size,
                              const std::string& name = "Icon");
// Sets every shape of an icon (every image under `icon`) to `color`.
void RecolorIcon(engine::SceneObject& icon, engine::Color color);

// ---- Buttons ----------------------------------------------------------------------------
// How a button looks.
enum class ButtonStyle {
  Primary,    // navy capsule, white caption
  Secondary,  // pale tinted capsule, navy caption
  Text,       // no fill, navy caption
  Danger,     // red capsule, white caption
  Round,      // a white circle with a shadow (icon buttons on pages)
  Ghost,      // no fill (icon buttons in bars)
};
// The parts of a built button.
struct ButtonParts {
  engine::SceneObject* object = nullptr;
  engine::Button* button = nullptr;
  engine::Image* background = nullptr;  // "Fill", the tinted fill (the transparent hit area for Text and Ghost)
  LocalizedText* caption = nullptr;     // "Text"; null on icon-only buttons
  engine::SceneObject* icon = nullptr;  // "Icon"; null without an icon
};
// A button with a caption key and, optionally, an icon left of the caption.
ButtonParts MakeButton(engine::SceneObject& parent, const std::string& name, const std::string& key, ButtonStyle style,
                       engine::Vec2 size = {theme::kButtonWidth, theme::kButtonHeight},
                       std::optional<Icon> icon = std::nullopt);
// Keeps an icon and a caption centred as one pair on the caption's line:
// the icon, a gap, then the caption's text as wide as it is drawn. It
// re-measures when the caption's text or size changes (a new language).
class IconCaptionRow : public engine::Cloneable<IconCaptionRow> {
 public:
  engine::Ref<engine::SceneObject> icon{this};
  engine::Ref<engine::Label> caption{this};
  float gap = theme::kSpaceM;

  // Places both now.
  void Arrange();
  void OnEnable() override { Arrange(); }
  void Update() override;

 private:
  std::string arranged_text_;
  float arranged_size_ = -1;
};

// The three caption buttons.
ButtonParts MakePrimaryButton(engine::SceneObject& parent, const std::string& name, const std::string& key,
                              engine::Vec2 size = {theme::kButtonWidth, theme::kButtonHeight});
ButtonParts MakeSecondaryButton(engine::SceneObject& parent, const std::string& name, const std::string& key,
                                engine::Vec2 size = {theme::kButtonWidth, theme::kButtonHeight});
ButtonParts MakeTextButton(engine::SceneObject& parent, const std::string& name, const std::string& key,
                           engine::Vec2 size = {theme::kButtonWidth, theme::kButtonHeight * 0.8f});
// A round icon-only button of `size` (diameter).
ButtonParts MakeIconButton(engine::SceneObject& parent, const std::string& name, Icon icon,
                           ButtonStyle style = ButtonStyle::Round, float size = theme::kIconButtonSize,
                           engine::Color icon_color = theme::kNavy);

// ---- Header bar --------------------------------------------------------------------------
// The parts of a header bar.
struct HeaderParts {
  engine::SceneObject* bar = nullptr;  // "Header": a band along the parent's top
  ButtonParts back;                    // "ButtonBack" (object null without one)
  LocalizedText* title = nullptr;      // "Title"
};
// A header bar along the top of `parent` with a title key and, optionally, a back button on the left.
HeaderParts MakeHeaderBar(engine::SceneObject& parent, const std::string& title_key, bool with_back = true);

// ---- List rows and switches --------------------------------------------------------------
// An on/off switch: a track and a knob that slides between two places.
struct SwitchParts {
  engine::SceneObject* object = nullptr;  // "Switch"
  engine::Image* track = nullptr;         // coloured kGreen when on, kSwitchOff when off
  engine::SceneObject* knob = nullptr;    // "Knob", moved between knob_on and knob_off
  engine::Vec2 knob_on, knob_off;         // the knob's anchored positions
};
// A switch of the theme's size; ShowSwitch paints a state.
SwitchParts MakeSwitch(engine::SceneObject& parent, const std::string& name = "Switch");
// Paints a switch on or off at once.
void ShowSwitch(const SwitchParts& parts, bool on);

// What sits at the right end of a row.
enum class RowAccessory { None, Chevron, Switch };
// The parts of a list row.
struct RowParts {
  engine::SceneObject* row = nullptr;   // `name`, kRowHeight tall across the parent
  engine::Button* button = nullptr;     // the whole row is a button
  engine::SceneObject* icon = nullptr;  // "Icon" at the left (null without one)
  LocalizedText* title = nullptr;       // "Title"
  SwitchParts toggle;                   // when the accessory is a switch
  engine::SceneObject* chevron = nullptr;
};
// A row `from_top` below the parent's top: icon, title key, accessory, and a hairline under it.
RowParts MakeListRow(engine::SceneObject& parent, const std::string& name, const std::string& title_key,
                     std::optional<Icon> icon, RowAccessory accessory, float from_top);

// ---- Click bindings ----------------------------------------------------------------------
// A button's click action that is copied with the template: on the copy it
// is bound, when the copy awakes, to the Button on its own object, and is
// called with that object (so it can find its screen).
class ClickAction : public engine::Cloneable<ClickAction> {
 public:
  // What the click does; called with the button's object.
  std::function<void(engine::SceneObject& self)> action;

  void Awake() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
  engine::Button* bound_ = nullptr;
};
// Adds a ClickAction to a button's object.
void OnClick(engine::SceneObject& button, std::function<void(engine::SceneObject& self)> action);
// A button that opens the named screen, opens the named popup description,
// or closes the current screen, through the screen it is on.
void BindOpenMenu(engine::SceneObject& button, const std::string& screen_name);
void BindOpenPopUp(engine::SceneObject& button, const std::string& popup_name);
void BindCloseMenu(engine::SceneObject& button);

}  // namespace nonogram

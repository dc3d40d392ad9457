// The settings screens' pieces (see the header). Sections as there.
#include "ui/menu_settings_layout.h"

#include <algorithm>
#include <vector>

#include "engine/gfx/shape.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/localized_text.h"
#include "services/sdk_proxy_controller.h"
#include "ui/menu_button_toggle.h"
#include "ui/menu_screen.h"
#include "ui/screen_templates.h"
#include "ui/slider_ext.h"

namespace nonogram {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Shape;
using engine::Vec2;

// MenuSettings closes gaps in steps of its own kRowHeight of 144, so this height has to match it.
constexpr float kRow = theme::kRowHeight;
constexpr float kTileSize = 84;       // the coloured tile behind a row's icon
constexpr float kTileRadius = 24;
constexpr float kTitleLeft = theme::kPageMargin + kTileSize + theme::kSpaceM + theme::kSpaceXS;
constexpr float kValueWidth = 120;    // a slider's value text
constexpr float kHandleSize = 56;     // a slider's knob
constexpr float kTrackHeight = 12;
constexpr float kCaptionHeight = 44;

// The tile colour of each icon: a few calm colours from the palette, so the
// rows read at a glance without turning into a rainbow.
Color TileColor(Icon icon) {
  switch (icon) {
    case Icon::Heart: return theme::kRed;
    case Icon::Play:
    case Icon::Question: return theme::kGreen;
    case Icon::Star:
    case Icon::Hint: return theme::kGold;
    case Icon::Lock:
    case Icon::Check: return theme::kMuted;
    default: return theme::kNavy;
  }
}

// Puts the row's icon, in white, on a rounded tile of the icon's colour, and moves the title past the tile.
void AddIconTile(RowParts& parts, Icon icon) {
  if (!parts.icon) return;
  engine::Image* tile = MakeBox(*parts.row, "IconTile", {kTileSize, kTileSize}, TileColor(icon), kTileRadius);
  Place(tile->object(), {0, 0.5f}, {theme::kPageMargin, 0}, {kTileSize, kTileSize}, Vec2{0, 0.5f});
  // Drawn under the icon: the tile goes just before it.
  tile->object().SetSiblingIndex(parts.icon->sibling_index());
  // The sibling index above had to be read while the icon was still the row's child. From here on
  // the icon hangs in the tile, so Place centres it there.
  parts.icon->SetParent(&tile->object());
  // Sized at its nominal kIconSize; the scale below then shows it at 84 * 0.62, about 52 units,
  // which leaves about 16 units of tile on each side.
  Place(*parts.icon, {0.5f, 0.5f}, {0, 0}, {theme::kIconSize, theme::kIconSize});
  RecolorIcon(*parts.icon, theme::kOnPrimary);
  // The icon's shapes have fixed sizes: the holder is scaled to fit the tile.
  parts.icon->rect().set_scale(kTileSize * 0.62f / theme::kIconSize);
  if (parts.title) {
    engine::RectTransform& rt = parts.title->object().rect();
    // The title loses as much width as it moves right, so with a left pivot its right edge stays
    // put: moved from 100 to 160, a title 600 wide becomes 540 wide and still ends at 700.
    const float moved = kTitleLeft - rt.anchored_position().x;
    rt.set_anchored_position({kTitleLeft, 0});
    rt.set_size_delta(rt.size_delta() - Vec2{moved, 0});
  }
}

// A row object "Option…" `index` rows below the group's top.
SceneObject* MakeRowObject(SceneObject& group, const std::string& name, int index) {
  SceneObject* row = group.AddChild(name);
  // Rows count from 0, so index 2 puts the top two row heights below the group's top, at 288 for
  // rows of 144.
  PlaceBandFromTop(*row, static_cast<float>(index) * kRow, kRow);
  return row;
}

}  // namespace

// ---- Components ---------------------------------------------------------------------

void ColumnWidth::Fit() {
  const float parent = object().rect().ParentSize().x;
  // A parent without a width gives nothing to fit to. Leaving fitted_for_ unchanged makes Update
  // try again until there is one.
  if (parent <= 0) return;
  fitted_for_ = parent;
  engine::RectTransform& rt = object().rect();
  // With a margin of 40, a parent 1000 wide gives 920, and one 1400 wide gives 1320, cut to the
  // default maxWidth of 1280.
  const float width = std::min(parent - 2 * margin, maxWidth);
  if (rt.size().x != width) rt.SetSizeWithCurrentAnchors(0, width);
}

void ColumnWidth::Update() {
  // Only the parent's width is watched: after changing margin or maxWidth, call Fit, or the old
  // width stays until the parent's width changes or the component is enabled again.
  if (object().rect().ParentSize().x != fitted_for_) Fit();
}

void SliderValueText::Awake() {
  // The plain pointer remembers which slider holds the listener, so OnDestroy removes it from that
  // one even if `slider` is set to another later.
  bound_ = slider;
  if (!bound_) return;
  listener_ = bound_->onValueChangedTxt.AddListener([this](const std::string& text) { Show(text); });
}

void SliderValueText::OnEnable() {
  // The slider may have been set before this text was listening.
  if (bound_) Show(bound_->FormattedValue());
}

void SliderValueText::OnDestroy() {
  // The listener captures this object, so it has to go before the text does, or the slider's next
  // change would call into a destroyed component. A slider already destroyed is left alone.
  if (bound_ && !bound_->destroyed()) bound_->onValueChangedTxt.RemoveListener(listener_);
  bound_ = nullptr;
}

void SliderValueText::Show(const std::string& text) {
  if (auto* label = object().GetComponent<engine::Label>()) label->SetText(text);
}

void AppVersionText::OnEnable() {
  auto* label = object().GetComponent<engine::Label>();
  SdkProxyController* sdk = SdkProxyController::Instance();
  // Without the SDK the label keeps whatever text it already has.
  if (!label || !sdk) return;
  std::string text = sdk->GetAppName();
  const std::string version = sdk->GetVersionName();
  // The space goes in only between two parts: "Game" and "1.2" give "Game 1.2", an empty name
  // gives "1.2", and an empty version leaves the name alone.
  if (!version.empty()) text += (text.empty() ? "" : " ") + version;
  label->SetText(text);
}

// ---- Column and groups ---------------------------------------------------------------------

SceneObject* MakeSettingsGroup(SceneObject& column, const std::string& name, const std::string& caption_key, int rows,
                               float from_top) {
  SceneObject* group = MakeCard(column, name, {0, static_cast<float>(rows) * kRow});
  // Anchored at its top, so a group that loses rows shrinks from the bottom.
  PlaceBandFromTop(*group, from_top, static_cast<float>(rows) * kRow);
  if (!caption_key.empty()) {
    LocalizedText* caption = MakeText(*group, "Caption", "", theme::TextRole::Caption, {0, kCaptionHeight});
    engine::RectTransform& rt = caption->object().rect();
    // Pinned by its bottom left corner to the card's top edge, the caption stands in the gap above
    // the card. As the card's child it moves along when the group does.
    rt.set_anchors({0, 1}, {1, 1});
    rt.set_pivot({0, 0});
    rt.set_anchored_position({theme::kSpaceL, theme::kSpaceM - theme::kSpaceXS});
    rt.set_size_delta({-2 * theme::kSpaceL, kCaptionHeight});
    caption->set_alignment(engine::HAlign::Left, engine::VAlign::Bottom);
    caption->set_bold(true);
    LocalizedTextOptions options = caption->options();
    options.set_to_upper = true;
    caption->set_options(options);
    caption->SetLocalizationKey(caption_key);
  }
  return group;
}

float NextGroupTop(const SceneObject& group) {
  const engine::RectTransform& rt = group.rect();
  // The group's y is negative below the column's top, so it is negated first: a group of three
  // rows of 144 whose top is at 88 gives 88 + 432 + 88 = 608.
  return -rt.anchored_position().y + rt.size().y + kGroupGap;
}

// ---- Rows ------------------------------------------------------------------------------------

ToggleRowParts MakeToggleRow(SceneObject& group, int index, const std::string& row_name, const std::string& button_name,
                             const std::string& title_key, Icon icon) {
  ToggleRowParts out;
  out.row = MakeRowObject(group, row_name, index);
  out.parts = MakeListRow(*out.row, button_name, title_key, icon, RowAccessory::Switch, 0);
  AddIconTile(out.parts, icon);
  const SwitchParts& sw = out.parts.toggle;
  out.toggle = out.parts.row->AddComponent<MenuButtonToggle>();
  out.toggle->colorsOnOff = {theme::kGreen, theme::kSwitchOff};
  out.toggle->anchorsOnOff = {sw.knob_on, sw.knob_off};
  out.toggle->targets = {sw.track, sw.knob ? sw.knob->GetComponent<engine::Image>() : nullptr};
  // The handler finds the toggle on the object that was clicked instead of capturing a pointer, so
  // a copied row would flip its own switch and not the first row's.
  OnClick(*out.parts.row, [](SceneObject& self) {
    if (auto* toggle = self.GetComponent<MenuButtonToggle>()) toggle->OnToggle();
  });
  return out;
}

LinkRowParts MakeLinkRow(SceneObject& group, int index, const std::string& row_name, const std::string& button_name,
                         const std::string& title_key, Icon icon, bool with_value) {
  LinkRowParts out;
  out.row = MakeRowObject(group, row_name, index);
  out.parts = MakeListRow(*out.row, button_name, title_key, icon, RowAccessory::Chevron, 0);
  AddIconTile(out.parts, icon);
  if (with_value) {
    const float right = theme::kPageMargin + theme::kIconSize + theme::kSpaceXS;
    const float width = 340;
    out.value = MakeText(*out.parts.row, "Value", "", theme::TextRole::Body, {width, kRow});
    Place(out.value->object(), {1, 0.5f}, {-right, 0}, {width, kRow}, Vec2{1, 0.5f});
    out.value->set_alignment(engine::HAlign::Right, engine::VAlign::Middle);
    out.value->set_color(theme::kMuted);
    if (out.parts.title) {
      engine::RectTransform& rt = out.parts.title->object().rect();
      rt.set_size_delta(rt.size_delta() - Vec2{width - theme::kIconSize, 0});
    }
  }
  return out;
}

SliderRowParts MakeSliderRow(SceneObject& group, int index, const std::string& row_name, const std::string& slider_name,
                             const std::string& title_key, Icon icon, float min, float max) {
  SliderRowParts out;
  out.row = MakeRowObject(group, row_name, index);
  // The same look as the other rows, without a button: the slider takes the pointer.
  RowParts parts = MakeListRow(*out.row, "Row", title_key, icon, RowAccessory::None, 0);
  AddIconTile(parts, icon);
  if (parts.button) parts.row->RemoveComponent(parts.button);
  if (auto* hit = parts.row->GetComponent<engine::Image>()) hit->set_raycast_target(false);

  const float title_width = 330;
  // The slider takes what the title on the left and the value on the right leave over. These two
  // are distances from the row's left and right edges.
  const float slider_left = kTitleLeft + title_width + theme::kSpaceM;
  const float slider_right = theme::kPageMargin + kValueWidth + theme::kSpaceM;
  if (parts.title) {
    engine::RectTransform& rt = parts.title->object().rect();
    rt.set_anchors({0, 0}, {0, 1});
    rt.set_size_delta({title_width, 0});
  }

  SceneObject* obj = parts.row->AddChild(slider_name);
  engine::RectTransform& srt = obj->rect();
  srt.set_anchors({0, 0.5f}, {1, 0.5f});
  srt.set_pivot({0, 0.5f});
  srt.set_anchored_position({slider_left, 0});
  // With the anchors on both edges, the size is what is added to the row's width: a left of 500
  // and a right of 200 make the slider 300 wide in a row of 1000.
  srt.set_size_delta({-(slider_left + slider_right), kRow - 2 * theme::kSpaceM});
  // The whole band catches the pointer, not only the thin track.
  engine::AddShapeImage(*obj, Shape::Box(), Color::Clear(), /*raycast=*/true);

  SceneObject* track = obj->AddChild("Track");
  track->rect().set_anchors({0, 0.5f}, {1, 0.5f});
  // Shorter by one knob, 28 units at each end when centred, so the knob of 56 stays inside the
  // slider's area at both ends of the range.
  track->rect().set_size_delta({-kHandleSize, kTrackHeight});
  engine::AddShapeImage(*track, Shape::Rounded(theme::kRadiusCapsule), theme::kTint);
  SceneObject* fill = track->AddChild("Fill");
  fill->rect().Stretch();
  engine::AddShapeImage(*fill, Shape::Rounded(theme::kRadiusCapsule), theme::kNavy);
  SceneObject* handle = track->AddChild("Handle");
  handle->rect().set_anchors({0, 0}, {0, 1});
  // The handle is stretched to the track's height, so only the difference is added: 12 + 44 gives
  // a knob 56 tall, the same as its width.
  handle->rect().set_size_delta({kHandleSize, kHandleSize - kTrackHeight});
  SceneObject* shadow = handle->AddChild("Shadow");
  shadow->rect().Stretch(-3);
  shadow->rect().set_anchored_position({0, -4});
  engine::AddShapeImage(*shadow, Shape::Of(Shape::Kind::Ellipse), Color::Hex(0x1B2A4A, 0.18f));
  SceneObject* knob = handle->AddChild("Knob");
  knob->rect().Stretch();
  engine::AddShapeImage(*knob, Shape::Of(Shape::Kind::Ellipse), theme::kCard);
  SceneObject* ring = handle->AddChild("Ring");
  ring->rect().Stretch();
  engine::AddShapeImage(*ring, Shape::Of(Shape::Kind::Ring, 3), theme::kLine);

  out.slider = obj->AddComponent<SliderExt>();
  out.slider->set_min_value(min);
  out.slider->set_max_value(max);
  out.slider->set_fill_rect(fill);
  out.slider->set_handle_rect(handle);

  LocalizedText* value = MakeText(*parts.row, "Value", "", theme::TextRole::Body, {kValueWidth, kRow});
  Place(value->object(), {1, 0.5f}, {-theme::kPageMargin, 0}, {kValueWidth, kRow}, Vec2{1, 0.5f});
  value->set_alignment(engine::HAlign::Right, engine::VAlign::Middle);
  value->set_color(theme::kMuted);
  auto* shows = value->object().AddComponent<SliderValueText>();
  shows->slider = out.slider;
  out.value = value;
  return out;
}

// ---- Page frames ------------------------------------------------------------------------------------

SettingsPageParts BuildSettingsPage(MenuScreen& screen, const TemplateContext& context, const std::string& title_key,
                                    bool sliding) {
  SettingsPageParts out;
  // A sliding page's root keeps a transparent background: it still swallows
  // stray taps while the sheet slides over the screen below.
  out.page = BuildScreenPage(screen, context, sliding ? Color::Clear() : theme::kPage);
  SceneObject* content = out.page.content;
  if (sliding) {
    out.panel = screen.object().AddChild("Panel");
    out.panel->rect().Stretch();
    engine::AddShapeImage(*out.panel, Shape::Box(), theme::kPage, /*raycast=*/true);
    // The content moves into the sheet, and the header and body are added to that same content
    // afterwards, so the whole page slides as one.
    content->SetParent(out.panel);
    // SlidePageIn and SlidePageOut move the screen's panel and skip the animation when it is null,
    // so a sliding page depends on this line.
    screen.panel = out.panel;
  }
  out.header = MakeHeaderBar(*content, title_key, /*with_back=*/true);
  if (out.header.back.object) BindCloseMenu(*out.header.back.object);
  out.body = content->AddChild("Body");
  engine::RectTransform& rt = out.body->rect();
  rt.set_anchors({0, 0}, {1, 1});
  // The body fills the content less the header: with a header of 160 in a content 2000 tall it is
  // 1840 tall, and moving its centre down by 80 puts its top right under the header.
  rt.set_size_delta({0, -theme::kHeaderHeight});
  rt.set_anchored_position({0, -theme::kHeaderHeight / 2});
  return out;
}

}  // namespace nonogram

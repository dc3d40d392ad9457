// Widget builders (icons are in icons.cpp). Sections as in widgets.h.
#include "ui/widgets.h"

#include <algorithm>

#include "engine/gfx/shape.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_receiver.h"
#include "engine/ui/label.h"
#include "localization/localized_text.h"
#include "ui/menu_screen.h"
#include "ui/screen_templates.h"

namespace nonogram {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Shape;
using engine::Vec2;

// Popups draw above pages whatever the pages' own nested canvases do.
constexpr int kPopupSortOrder = 10;

// MakeScreenCanvas sets the same scaling for callers that hold only a UiContext. Change both
// together, or canvases built by one will scale differently from those built by the other.
engine::Canvas* AddScreenCanvas(SceneObject& root, const TemplateContext& context, int sort_order) {
  auto* canvas = root.AddComponent<engine::Canvas>(context.ui);
  canvas->set_scale_mode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
  canvas->set_reference_resolution({theme::kReferenceWidth, theme::kReferenceHeight});
  // Matched by width: the theme's sizes keep their share of the screen's width.
  canvas->set_match(0);
  canvas->set_sort_order(sort_order);
  return canvas;
}

// Text and Ghost are clear here, and MakeButtonFrame adds no fill object for them at all. A new
// filled style needs a case here, and also one in CaptionRoleOf if its caption should be white.
Color FillOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary: return theme::kNavy;
    case ButtonStyle::Secondary: return theme::kTint;
    case ButtonStyle::Danger: return theme::kRed;
    case ButtonStyle::Round: return theme::kCard;
    case ButtonStyle::Text:
    case ButtonStyle::Ghost: return Color::Clear();
  }
  return theme::kNavy;
}

// White captions go on the navy and red fills; the pale and transparent styles get navy text.
// MakeButton also takes its icon's colour from this role.
theme::TextRole CaptionRoleOf(ButtonStyle style) {
  return style == ButtonStyle::Primary || style == ButtonStyle::Danger ? theme::TextRole::OnPrimary
                                                                       : theme::TextRole::Button;
}

// The button component with the kit's feel: a tint while pressed and a slight shrink.
engine::Button* AddButton(SceneObject& obj, engine::Image* target, ButtonStyle style) {
  auto* button = obj.AddComponent<engine::Button>();
  button->set_target_graphic(target);
  button->set_press_scale(theme::kPressScale);
  engine::Button::ColorBlock colors;
  // A transparent button has nothing to tint; its caption would not darken,
  // so it only shrinks. Filled ones darken a little.
  colors.pressed = Color::Hex(0xD6DAE2);
  colors.highlighted = Color::White();
  button->set_colors(colors);
  // Both styles have no fill, so their target graphic is the clear hit area, and the press scale
  // is the only feedback left.
  if (style == ButtonStyle::Text || style == ButtonStyle::Ghost) button->set_transition(engine::Button::Transition::None);
  return button;
}

// A shadow copy of a shape under a sibling, dropped and spread a little.
void AddShadow(SceneObject& parent, const std::string& name, Vec2 size, float radius) {
  SceneObject* shadow = parent.AddChild(name);
  // The spread applies to each side, so it counts twice: a round button of 120 gets a shadow of
  // 132. The radius grows by one spread, from 60 to 66, which keeps the shadow a full circle.
  shadow->rect().SetFixedSize(size + Vec2{theme::kShadowSpread, theme::kShadowSpread} * 2);
  shadow->rect().set_anchored_position({0, -theme::kShadowOffset});
  engine::AddShapeImage(*shadow, Shape::Rounded(radius + theme::kShadowSpread), theme::kShadow);
}

// A button's object: a transparent hit area of the whole size, then (for
// filled styles) a shadow and the fill as children, so the shadow draws
// under the fill; the caption and icon the caller adds draw over both.
ButtonParts MakeButtonFrame(SceneObject& parent, const std::string& name, ButtonStyle style, Vec2 size,
                            const Shape& shape) {
  ButtonParts parts;
  parts.object = parent.AddChild(name);
  parts.object->rect().SetFixedSize(size);
  // This image stays the background for Text and Ghost buttons. It carries the button's own shape
  // and takes the taps for the whole button.
  engine::Image* hit = engine::AddShapeImage(*parts.object, shape, Color::Clear(), /*raycast=*/true);
  parts.background = hit;
  bool filled = style != ButtonStyle::Text && style != ButtonStyle::Ghost;
  // Only Round buttons get a shadow; the other filled styles have the fill alone. Half the shorter
  // side is the radius that makes a square button's shadow round.
  if (style == ButtonStyle::Round) AddShadow(*parts.object, "Shadow", size, std::min(size.x, size.y) / 2);
  if (filled) {
    SceneObject* fill = parts.object->AddChild("Fill");
    fill->rect().Stretch();
    // The fill replaces the hit area as the background, so that the press tint set up by AddButton
    // falls on something visible.
    parts.background = engine::AddShapeImage(*fill, shape, FillOf(style));
  }
  parts.button = AddButton(*parts.object, parts.background, style);
  return parts;
}

}  // namespace

// ---- Placement ----------------------------------------------------------------------

void Place(SceneObject& obj, Vec2 anchor, Vec2 pos, Vec2 size, std::optional<Vec2> pivot) {
  engine::RectTransform& rt = obj.rect();
  // With both anchors on one point the size delta is the object's actual size, not an offset from
  // the parent's.
  rt.set_anchors(anchor, anchor);
  // By default the pivot follows the anchor, so the position is measured between matching points:
  // anchor and pivot {1, 0.5} with position {-60, 0} put the right edge 60 inside the parent's
  // right edge.
  rt.set_pivot(pivot.value_or(anchor));
  rt.set_anchored_position(pos);
  rt.set_size_delta(size);
}

// The anchors span the parent's top edge, so the width follows the parent and only the height is
// fixed. A side margin of 60 in a parent 1125 wide gives a band of 1005, and a from_top of 144
// puts its top 144 below the parent's.
void PlaceBandFromTop(SceneObject& obj, float from_top, float height, float side_margin) {
  engine::RectTransform& rt = obj.rect();
  rt.set_anchors({0, 1}, {1, 1});
  rt.set_pivot({0.5f, 1});
  rt.set_anchored_position({0, -from_top});
  rt.set_size_delta({-2 * side_margin, height});
}

// ---- Screen frames ----------------------------------------------------------------------

PageParts BuildScreenPage(MenuScreen& screen, const TemplateContext& context, Color background) {
  SceneObject& root = screen.object();
  PageParts parts;
  parts.canvas = AddScreenCanvas(root, context, 0);
  parts.raycaster = root.AddComponent<engine::InputReceiver>();
  // Added before the content, because later siblings draw over earlier ones.
  parts.background = root.AddChild("Background");
  parts.background->rect().Stretch();
  // It catches taps, so nothing below a full page reacts through its gaps.
  engine::AddShapeImage(*parts.background, Shape::Box(), background, /*raycast=*/true);
  parts.content = root.AddChild("SafeArea");
  parts.content->rect().Stretch();
  // The screen keeps its own references to these parts; a builder that leaves them out would give
  // a screen without its canvas or safe area zone.
  screen.canvas = parts.canvas;
  screen.raycaster = parts.raycaster;
  screen.safeAreaZone = parts.content;
  return parts;
}

PopupParts BuildPopupFrame(MenuScreen& screen, const TemplateContext& context, Vec2 card_size) {
  SceneObject& root = screen.object();
  PopupParts parts;
  // The higher sort order puts popups (10) above pages (0), while the toast overlay (100) stays
  // above both.
  parts.page.canvas = AddScreenCanvas(root, context, kPopupSortOrder);
  parts.page.raycaster = root.AddComponent<engine::InputReceiver>();
  parts.dimmer = MakeDimmer(root);
  // The panel is the dimmer's child: the popup animation fades the dimmer
  // (the panel's parent) and slides the panel.
  parts.panel = parts.dimmer->AddChild("Panel");
  parts.panel->rect().Stretch();
  // The panel serves as the popup's content, so what a caller adds to page.content lies beside the
  // card, not in it. No page background is set here; the dimmer covers the screen instead.
  parts.page.content = parts.panel;
  parts.card = MakeCard(*parts.panel, "Card", card_size);
  screen.canvas = parts.page.canvas;
  screen.raycaster = parts.page.raycaster;
  screen.panel = parts.panel;
  // Popups name no safe area zone; their panel stretches over the whole dimmer.
  screen.safeAreaZone = nullptr;
  return parts;
}

// ---- Cards and dimmer ----------------------------------------------------------------------

SceneObject* MakeCard(SceneObject& parent, const std::string& name, Vec2 size, float radius, Color fill) {
  SceneObject* card = parent.AddChild(name);
  card->rect().SetFixedSize(size);
  // The card's own object carries no picture: the shadow must draw first, and
  // children draw after their parent.
  SceneObject* shadow = card->AddChild("Shadow");
  // The negative margin makes the shadow larger than the card: 6 more on each side, so a card 900
  // wide has a shadow of 912. Dropped by 12, it shows 18 below the card, and its top edge lies 6
  // under the card's.
  shadow->rect().Stretch(-theme::kShadowSpread);
  shadow->rect().set_anchored_position({0, -theme::kShadowOffset});
  // The corner radius grows with the spread, 40 to 46 for instance, so the rim keeps an even width
  // around the corners.
  engine::AddShapeImage(*shadow, Shape::Rounded(radius + theme::kShadowSpread), theme::kShadow);
  SceneObject* surface = card->AddChild("Surface");
  surface->rect().Stretch();
  // The surface catches taps so a tap on the card does not reach a dimmer behind it.
  engine::AddShapeImage(*surface, Shape::Rounded(radius), fill, /*raycast=*/true);
  return card;
}

// The caller may change the reference resolution and match afterwards, as the toast overlay does
// for landscape.
engine::Canvas* MakeScreenCanvas(engine::SceneObject& root, engine::UiContext* ui, int sort_order) {
  auto* canvas = root.AddComponent<engine::Canvas>(ui);
  canvas->set_scale_mode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
  canvas->set_reference_resolution({theme::kReferenceWidth, theme::kReferenceHeight});
  canvas->set_match(0);
  canvas->set_sort_order(sort_order);
  return canvas;
}

// The image takes taps over its whole area, so they do not reach what lies beneath. Content meant
// to stay above it can be its child, as the popup's panel is.
SceneObject* MakeDimmer(SceneObject& parent, const std::string& name) {
  SceneObject* dimmer = parent.AddChild(name);
  dimmer->rect().Stretch();
  engine::AddShapeImage(*dimmer, Shape::Box(), theme::kDimmer, /*raycast=*/true);
  return dimmer;
}

engine::Image* MakeBox(SceneObject& parent, const std::string& name, Vec2 size, Color color, float radius) {
  SceneObject* o = parent.AddChild(name);
  o->rect().SetFixedSize(size);
  // A radius of 0 or less gives square corners.
  return engine::AddShapeImage(*o, radius > 0 ? Shape::Rounded(radius) : Shape::Box(), color);
}

// ---- Texts ------------------------------------------------------------------------------------

LocalizedText* MakeText(SceneObject& parent, const std::string& name, const std::string& key, theme::TextRole role,
                        Vec2 size) {
  SceneObject* o = parent.AddChild(name);
  // Callers that want the text to stretch with its parent pass a size of {0, 0} and set the
  // anchors and size delta after this call.
  o->rect().SetFixedSize(size);
  auto* text = o->AddComponent<LocalizedText>();
  // The role's size is the largest the text gets; best fit may take it down to 60 percent of that,
  // so a Title ranges from 84 to 50.4.
  theme::TextStyle style = theme::StyleFor(role);
  text->set_font_size(style.size);
  text->set_bold(style.bold);
  text->set_color(style.color);
  text->set_alignment(style.h_align, style.v_align);
  text->set_raycast_target(false);
  // Translations vary in length: a text that does not fit shrinks rather than overflows.
  text->set_best_fit_range(style.size * 0.6f, style.size);
  LocalizedTextOptions options;
  options.allow_became_best_fit = true;
  text->set_options(options);
  // With an empty key the text is bound to no translation, which leaves its content to the caller.
  if (!key.empty()) text->SetLocalizationKey(key);
  return text;
}

// ---- Buttons ----------------------------------------------------------------------------------

ButtonParts MakeButton(SceneObject& parent, const std::string& name, const std::string& key, ButtonStyle style, Vec2 size,
                       std::optional<Icon> icon) {
  // Half the height as corner radius gives fully rounded ends.
  ButtonParts parts = MakeButtonFrame(parent, name, style, size, Shape::Rounded(size.y / 2));
  theme::TextRole role = CaptionRoleOf(style);
  // A button 760 wide leaves 760 - 96 = 664 for its caption. An icon takes another 64 + 24,
  // leaving 576, so that the pair fits between the side margins.
  float text_width = size.x - 2 * theme::kSpaceL;
  if (icon) {
    parts.icon = MakeIcon(*parts.object, *icon, theme::StyleFor(role).color, theme::kIconSize);
    text_width -= theme::kIconSize + theme::kSpaceM;
  }
  parts.caption = MakeText(*parts.object, "Text", key, role, {text_width, size.y});
  if (icon) {
    auto* row = parts.object->AddComponent<IconCaptionRow>();
    row->icon = parts.icon;
    row->caption = parts.caption;
    // Places the pair straight away; from then on the row's Update repeats this when the caption
    // changes. Both references must be set first, or Arrange returns without doing anything.
    row->Arrange();
  }
  return parts;
}

ButtonParts MakePrimaryButton(SceneObject& parent, const std::string& name, const std::string& key, Vec2 size) {
  return MakeButton(parent, name, key, ButtonStyle::Primary, size);
}

ButtonParts MakeSecondaryButton(SceneObject& parent, const std::string& name, const std::string& key, Vec2 size) {
  return MakeButton(parent, name, key, ButtonStyle::Secondary, size);
}

ButtonParts MakeTextButton(SceneObject& parent, const std::string& name, const std::string& key, Vec2 size) {
  return MakeButton(parent, name, key, ButtonStyle::Text, size);
}

ButtonParts MakeIconButton(SceneObject& parent, const std::string& name, Icon icon, ButtonStyle style, float size,
                           Color icon_color) {
  ButtonParts parts = MakeButtonFrame(parent, name, style, {size, size}, Shape::Of(Shape::Kind::Ellipse));
  // On the navy and red fills the colour passed in is ignored in favour of white.
  if (style == ButtonStyle::Primary || style == ButtonStyle::Danger) icon_color = theme::kOnPrimary;
  // The icon takes 56 percent of the button: 67.2 in a button of 120.
  parts.icon = MakeIcon(*parts.object, icon, icon_color, size * 0.56f);
  return parts;
}

// ---- Icon and caption pairs ------------------------------------------------------------------

void IconCaptionRow::Arrange() {
  // Centres icon, gap and text as one group. With an icon of 64, a gap of 24 and a text of 212 the
  // total is 300: the icon's centre goes to -150 + 32 = -118 and the text starts at -62. In a
  // caption box of 576 that puts the box's centre at -62 + 288 = 226.
  if (!icon || !caption) return;
  const float icon_width = icon->rect().size().x;
  const float box = caption->object().rect().size().x;
  // Without fonts (or before the text is known) the pair is laid out as if
  // the text filled its box.
  float text = caption->preferred_width();
  // A text wider than its box counts as the box's width, so the group never gets wider than icon,
  // gap and box together.
  if (text <= 0 || text > box) text = box;
  const float total = icon_width + gap + text;
  icon->rect().set_anchored_position({-total / 2 + icon_width / 2, icon->rect().anchored_position().y});
  // The text must start at the left edge of its box, since the position below is worked out from
  // that edge; centred text would drift away from the icon.
  caption->set_alignment(engine::HAlign::Left, caption->v_align());
  engine::RectTransform& rt = caption->object().rect();
  rt.set_anchored_position({-total / 2 + icon_width + gap + box / 2, rt.anchored_position().y});
  // Remembered so that Update lays the pair out again only after a change.
  arranged_text_ = caption->text();
  arranged_size_ = caption->font_size();
}

// Catches a new text, such as after a language change, or a new font size. A change of the icon's
// size, the gap or the box is not noticed here; call Arrange after one.
void IconCaptionRow::Update() {
  if (caption && (caption->text() != arranged_text_ || caption->font_size() != arranged_size_)) Arrange();
}

// ---- Header bar ---------------------------------------------------------------------------------

HeaderParts MakeHeaderBar(SceneObject& parent, const std::string& title_key, bool with_back) {
  HeaderParts parts;
  parts.bar = parent.AddChild("Header");
  PlaceBandFromTop(*parts.bar, 0, theme::kHeaderHeight);
  const float button = theme::kIconButtonSize;
  if (with_back) {
    parts.back = MakeIconButton(*parts.bar, "ButtonBack", Icon::Back, ButtonStyle::Ghost, button, theme::kInk);
    // The button starts 36 from the edge, inside the page margin of 60. Its icon is 67.2 wide in a
    // button of 120, so the icon's box begins 26.4 further in, at 62.4, nearly in line with the
    // page's content.
    Place(*parts.back.object, {0, 0.5f}, {theme::kPageMargin - theme::kSpaceM, 0}, {button, button}, Vec2{0, 0.5f});
  }
  // The title keeps clear of the back button on both sides, so it stays centred.
  float side = theme::kPageMargin + button;
  parts.title = MakeText(*parts.bar, "Title", title_key, theme::TextRole::Heading, {0, 0});
  engine::RectTransform& rt = parts.title->object().rect();
  rt.set_anchors({0, 0}, {1, 1});
  // The title spans the bar less 180 on each side, 765 of 1125. This must follow MakeText, which
  // gives the text a fixed size.
  rt.set_size_delta({-2 * side, 0});
  return parts;
}

// ---- List rows and switches -------------------------------------------------------------------------

SwitchParts MakeSwitch(SceneObject& parent, const std::string& name) {
  SwitchParts parts;
  parts.object = parent.AddChild(name);
  parts.object->rect().SetFixedSize({theme::kSwitchWidth, theme::kSwitchHeight});
  parts.track = engine::AddShapeImage(*parts.object, Shape::Rounded(theme::kSwitchHeight / 2), theme::kSwitchOff);
  const float inset = 6;
  // Leaves 6 above and below the knob: 76 - 12 = 64.
  const float knob = theme::kSwitchHeight - 2 * inset;
  // How far the knob's centre moves from the middle: (132 - 76) / 2 = 28. Its edge then reaches 28
  // + 32 = 60 of the track's half width of 66, which leaves the same inset of 6 at the end.
  float travel = (theme::kSwitchWidth - theme::kSwitchHeight) / 2;
  parts.knob_on = {travel, 0};
  parts.knob_off = {-travel, 0};
  parts.knob = parts.object->AddChild("Knob");
  parts.knob->rect().SetFixedSize({knob, knob});
  engine::AddShapeImage(*parts.knob, Shape::Of(Shape::Kind::Ellipse), theme::kCard);
  // A new switch shows off; the caller sets the real state with ShowSwitch.
  ShowSwitch(parts, false);
  return parts;
}

// Changes only the look, at once and without a tween. The state is not stored here, so the caller
// keeps it and calls this after each change.
void ShowSwitch(const SwitchParts& parts, bool on) {
  if (parts.track) parts.track->set_color(on ? theme::kGreen : theme::kSwitchOff);
  if (parts.knob) parts.knob->rect().set_anchored_position(on ? parts.knob_on : parts.knob_off);
}

RowParts MakeListRow(SceneObject& parent, const std::string& name, const std::string& title_key, std::optional<Icon> icon,
                     RowAccessory accessory, float from_top) {
  RowParts parts;
  parts.row = parent.AddChild(name);
  PlaceBandFromTop(*parts.row, from_top, theme::kRowHeight);
  // The whole row is the hit area; it stays transparent until pressed.
  auto* hit = engine::AddShapeImage(*parts.row, Shape::Box(), Color::Clear(), /*raycast=*/true);
  parts.button = parts.row->AddComponent<engine::Button>();
  parts.button->set_target_graphic(hit);
  parts.button->set_transition(engine::Button::Transition::None);
  // left and right add up the space taken at each side, and the title gets the rest. With an icon
  // left is 60 + 64 + 24 = 148; with a switch right is 60 + 132 + 24 = 216, so in a row of 1125
  // the title is 761 wide.
  float left = theme::kPageMargin;
  if (icon) {
    parts.icon = MakeIcon(*parts.row, *icon, theme::kNavy, theme::kIconSize);
    // Anchored and pivoted at the left middle, so left is the distance from the row's edge to the
    // icon's edge.
    Place(*parts.icon, {0, 0.5f}, {left, 0}, {theme::kIconSize, theme::kIconSize}, engine::Vec2{0, 0.5f});
    left += theme::kIconSize + theme::kSpaceM;
  }
  float right = theme::kPageMargin;
  if (accessory == RowAccessory::Switch) {
    parts.toggle = MakeSwitch(*parts.row);
    Place(*parts.toggle.object, {1, 0.5f}, {-right, 0}, {theme::kSwitchWidth, theme::kSwitchHeight}, Vec2{1, 0.5f});
    right += theme::kSwitchWidth + theme::kSpaceM;
  } else if (accessory == RowAccessory::Chevron) {
    parts.chevron = MakeIcon(*parts.row, Icon::Chevron, theme::kMuted, theme::kIconSize, "Chevron");
    Place(*parts.chevron, {1, 0.5f}, {-right, 0}, {theme::kIconSize, theme::kIconSize}, Vec2{1, 0.5f});
    right += theme::kIconSize + theme::kSpaceM;
  }
  parts.title = MakeText(*parts.row, "Title", title_key, theme::TextRole::Body, {0, 0});
  engine::RectTransform& rt = parts.title->object().rect();
  rt.set_anchors({0, 0}, {1, 1});
  // With the pivot on the left edge the title starts exactly at left, and its width shrinks by
  // left + right; a centred pivot would need the difference of the two sides worked in.
  rt.set_pivot({0, 0.5f});
  rt.set_anchored_position({left, 0});
  rt.set_size_delta({-(left + right), 0});
  // Replaces the centred alignment that the Body role brings.
  parts.title->set_alignment(engine::HAlign::Left, engine::VAlign::Middle);
  SceneObject* line = parts.row->AddChild("Separator");
  line->rect().set_anchors({0, 0}, {1, 0});
  line->rect().set_pivot({0.5f, 0});
  line->rect().set_anchored_position({0, 0});
  line->rect().set_size_delta({-2 * theme::kPageMargin, 2});
  engine::AddShapeImage(*line, Shape::Box(), theme::kLine);
  return parts;
}

// ---- Click bindings ------------------------------------------------------------------------------------

void ClickAction::Awake() {
  // The Button must be on the same object by the time this runs; otherwise nothing is bound and
  // the action never fires.
  bound_ = object().GetComponent<engine::Button>();
  if (!bound_) return;
  SceneObject* self = &object();
  // The action is read when clicked, so a later change to it takes effect.
  listener_ = bound_->onClick.AddListener([this, self] {
    if (action) action(*self);
  });
}

void ClickAction::OnDestroy() {
  // The button may be destroyed before this component, so it is checked first. Removing the
  // listener matters because it captures this component and would otherwise outlive it.
  if (bound_ && !bound_->destroyed()) bound_->onClick.RemoveListener(listener_);
  bound_ = nullptr;
}

void OnClick(SceneObject& button, std::function<void(SceneObject& self)> action) {
  auto* click = button.AddComponent<ClickAction>();
  // Set after the component is added, which works because the listener reads the action only at
  // the click; an empty action is skipped.
  click->action = std::move(action);
}

namespace {
// Looked up at each click by walking up from the button, so the bindings below hold no screen
// pointer. Without a MenuScreen above the button a click does nothing.
MenuScreen* ScreenOf(SceneObject& obj) { return obj.GetComponentInParent<MenuScreen>(); }
}  // namespace

void BindOpenMenu(SceneObject& button, const std::string& screen_name) {
  // The name is captured by value, since the listener outlives the caller's string.
  OnClick(button, [screen_name](SceneObject& self) {
    if (MenuScreen* s = ScreenOf(self)) s->OpenMenu(screen_name);
  });
}

void BindOpenPopUp(SceneObject& button, const std::string& popup_name) {
  OnClick(button, [popup_name](SceneObject& self) {
    if (MenuScreen* s = ScreenOf(self)) s->OpenPopUp(popup_name);
  });
}

void BindCloseMenu(SceneObject& button) {
  OnClick(button, [](SceneObject& self) {
    if (MenuScreen* s = ScreenOf(self)) s->CloseMenu();
  });
}

}  // namespace nonogram

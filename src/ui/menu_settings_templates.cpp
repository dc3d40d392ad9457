// The settings screens' trees (see the header). Positions are layout units
// from the top of the column, y up.
#include "ui/menu_settings_templates.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/gfx/shape.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "localization/localized_text.h"
#include "ui/menu_button_toggle.h"
#include "ui/menu_settings.h"
#include "ui/menu_settings_help.h"
#include "ui/menu_settings_layout.h"
#include "ui/menu_settings_sub.h"
#include "ui/screen_templates.h"
#include "ui/slider_ext.h"

namespace nonogram {

namespace {

using engine::SceneObject;
using engine::Shape;
using engine::Vec2;

// The slider ranges: the cursor's speed factor and the long press in seconds.
constexpr float kSpeedMin = 0.5f, kSpeedMax = 2.0f;
constexpr float kLongTapMin = 0.2f, kLongTapMax = 1.0f;

// Binds a button to one of the settings screen's operations.
void OnSettingsClick(SceneObject& button, void (MenuSettings::*op)()) {
  // The screen is looked up from the clicked button's parents at click time, so the handler stores
  // no pointer to it; a button outside a MenuSettings does nothing.
  OnClick(button, [op](SceneObject& self) {
    if (auto* screen = self.GetComponentInParent<MenuSettings>()) (screen->*op)();
  });
}

// A column `from_top` below the top of `parent`, as wide as ColumnWidth allows.
SceneObject* MakeColumn(SceneObject& parent, float from_top, float height) {
  SceneObject* column = parent.AddChild("Column");
  // Anchored to the middle of the parent's top edge. y points up, so the distance from the top
  // goes in negated.
  Place(*column, {0.5f, 1}, {0, -from_top}, {theme::kReferenceWidth - 2 * theme::kSpaceL, height});
  column->AddComponent<ColumnWidth>();
  return column;
}

// A scroll view over the whole of `parent`; returns its column.
SceneObject* MakeScrolledColumn(SceneObject& parent) {
  SceneObject* scroll = parent.AddChild("Scroll");
  scroll->rect().Stretch();
  // Drags anywhere in the view scroll it, also between the cards.
  engine::AddShapeImage(*scroll, Shape::Box(), engine::Color::Clear(), /*raycast=*/true);
  scroll->AddComponent<engine::RectMask>();
  SceneObject* column = MakeColumn(*scroll, 0, 2000);
  auto* view = scroll->AddComponent<engine::ScrollRect>();
  view->set_content(column);
  // Movement is left to the vertical axis, since the column takes its width from ColumnWidth.
  view->set_horizontal(false);
  view->set_vertical(true);
  return column;
}

// ---- Settings -------------------------------------------------------------------------

void BuildSettings(SceneObject& root, const TemplateContext& context) {
  // The component goes on the root, above all rows, which is what lets the handlers of
  // OnSettingsClick find it through the button's parents.
  auto* screen = root.AddComponent<MenuSettings>();
  // The screen adds the click sound to every click itself.
  screen->dontAddSoundsForEveryButton = true;
  screen->disableElementUnderIt = true;
  SettingsPageParts frame = BuildSettingsPage(*screen, context, "settings_caption", /*sliding=*/false);
  SceneObject* column = MakeScrolledColumn(*frame.body);
  screen->column = column;

  // `top` runs down the column as a distance from its upper edge. NextGroupTop works it out from
  // the group just built, so a group has to be complete before the next one is placed.
  float top = kGroupGap;
  // The 5 is the number of rows made below, with indexes 0 to 4. Adding a row means raising this
  // count and giving the row the next free index; the groups below then shift through
  // NextGroupTop.
  SceneObject* game = MakeSettingsGroup(*column, "GroupGame", "settings_section_game", 5, top);
  screen->soundOption = MakeToggleRow(*game, 0, "OptionSound", "ToggleSound", "settings_sound", Icon::Sound).toggle;
  ToggleRowParts vibration =
      MakeToggleRow(*game, 1, "OptionVibration", "ToggleVibration", "settings_vibration", Icon::Vibration);
  screen->vibrationOption = vibration.toggle;
  // The whole row is handed over beside its switch, so the screen can reach the icon and caption
  // along with the control.
  screen->optionalButtons = {vibration.row};
  LinkRowParts mode =
      MakeLinkRow(*game, 2, "OptionGameMode", "ButtonGameMode", "settings_game_mode", Icon::Heart, /*with_value=*/true);
  // Here nonogramMode is the row's value part, made because of with_value, and shows the mode's
  // name. The member of the same name in MenuSettingsSub is the switch itself.
  screen->nonogramMode = mode.value;
  OnSettingsClick(*mode.parts.row, &MenuSettings::OnClickGameMode);
  LinkRowParts how = MakeLinkRow(*game, 3, "OptionHowToPlay", "ButtonHowToPlay", "settings_how_to_play", Icon::Play);
  OnSettingsClick(*how.parts.row, &MenuSettings::OnClickHowToPlay);
  screen->howToPlayButton = how.row;
  LinkRowParts rules = MakeLinkRow(*game, 4, "OptionRules", "ButtonRules", "settings_rules", Icon::Hint);
  // This row opens the help page by name and does not pass through an operation of MenuSettings.
  // The name has to be the one under which RegisterSettingsScreens registers the page.
  BindOpenMenu(*rules.parts.row, MenuSettingsHelp::kName);

  top = NextGroupTop(*game);
  SceneObject* controls = MakeSettingsGroup(*column, "GroupControls", "settings_section_controls", 3, top);
  ToggleRowParts cursor = MakeToggleRow(*controls, 0, "OptionCursor", "ToggleCursor", "settings_cursor", Icon::Plus);
  screen->cursorOption = cursor.toggle;
  SliderRowParts speed = MakeSliderRow(*controls, 1, "OptionCursorSpeed", "SliderCursorSpeed",
                                       "settings_cursor_speed", Icon::Play, kSpeedMin, kSpeedMax);
  screen->cursorSpeed = speed.slider;
  SliderRowParts long_tap = MakeSliderRow(*controls, 2, "OptionCursorLongTap", "SliderCursorLongTap",
                                          "settings_cursor_long_tap", Icon::Restart, kLongTapMin, kLongTapMax);
  screen->cursorLongTap = long_tap.slider;
  // The switch's row comes first and the two slider rows follow, in the order they stand in the
  // card.
  screen->cursorRows = {cursor.row, speed.row, long_tap.row};

  top = NextGroupTop(*controls);
  SceneObject* support = MakeSettingsGroup(*column, "GroupSupport", "settings_section_support", 2, top);
  LinkRowParts help = MakeLinkRow(*support, 0, "OptionHelp", "ButtonHelp", "settings_help", Icon::Question);
  OnSettingsClick(*help.parts.row, &MenuSettings::OnClickHelp);
  screen->helpButton = help.row;
  LinkRowParts more = MakeLinkRow(*support, 1, "OptionMoreGames", "ButtonMoreGames", "settings_more_games", Icon::Star);
  OnSettingsClick(*more.parts.row, &MenuSettings::OnClickMoreGames);
  screen->moreGameButton = more.row;

  top = NextGroupTop(*support);
  SceneObject* about = MakeSettingsGroup(*column, "GroupAbout", "settings_section_about", 2, top);
  LinkRowParts privacy = MakeLinkRow(*about, 0, "OptionPrivacy", "ButtonPrivacy", "settings_privacy", Icon::Lock);
  OnSettingsClick(*privacy.parts.row, &MenuSettings::OnClickPrivacy);
  screen->privacyButton = privacy.row;
  LinkRowParts terms = MakeLinkRow(*about, 1, "OptionTerms", "ButtonTerms", "settings_terms", Icon::Check);
  // Only the click is bound: the screen gets no reference to this row, unlike the privacy row
  // above.
  OnSettingsClick(*terms.parts.row, &MenuSettings::OnClickTerms);

  // NextGroupTop already includes the gap between groups. Taking kGroupGap off gives the lower
  // edge of the last card, and the footer then keeps kSpaceL from it.
  top = NextGroupTop(*about) - kGroupGap + theme::kSpaceL;
  LocalizedText* footer = MakeText(*column, "Footer", "", theme::TextRole::Caption, {0, 60});
  PlaceBandFromTop(footer->object(), top, 60);
  footer->object().AddComponent<AppVersionText>();
}

// ---- Settings Mode -----------------------------------------------------------------------

// One of the two modes side by side: a card with the mode's name, its
// picture and a frame shown while the mode is the chosen one.
SceneObject* MakeModeCard(SceneObject& block, const std::string& name, const std::string& key, bool left,
                          const std::function<void(SceneObject&)>& picture, SceneObject** selected) {
  // The size is zero here because the anchors and the size delta below decide it.
  SceneObject* card = MakeCard(block, name, {0, 0});
  engine::RectTransform& rt = card->rect();
  rt.set_anchors({left ? 0.f : 0.5f, 0}, {left ? 0.5f : 1.f, 1});
  rt.set_pivot({0.5f, 0.5f});
  // Each card is anchored to its half of the block, made kSpaceM narrower and pushed outward by
  // half of that. With a spacing of 20 in a block 800 wide, the cards are 380 wide and span 0 to
  // 380 and 420 to 800: flush with the block's sides, with twice the spacing between them.
  rt.set_size_delta({-theme::kSpaceM, 0});
  rt.set_anchored_position({left ? -theme::kSpaceM / 2 : theme::kSpaceM / 2, 0});
  SceneObject* art = card->AddChild("Picture");
  // Raised 40 above the card's centre to leave the lower part to the mode's name.
  Place(*art, {0.5f, 0.5f}, {0, 40}, {300, 120});
  picture(*art);
  LocalizedText* caption = MakeText(*card, "Name", key, theme::TextRole::Heading, {0, 80});
  // This call supplies the band's height and its side margins. The three lines after it move the
  // band to the card's bottom edge by changing the vertical anchors, the pivot and the offset,
  // while the size stays.
  PlaceBandFromTop(caption->object(), 0, 80, theme::kSpaceM);
  caption->object().rect().set_anchors({0, 0}, {1, 0});
  caption->object().rect().set_pivot({0.5f, 0});
  caption->object().rect().set_anchored_position({0, theme::kSpaceL});
  *selected = card->AddChild("Selected");
  (*selected)->rect().Stretch();
  engine::AddShapeImage(**selected, Shape::Outline(6, theme::kRadiusCard), theme::kNavy);
  SceneObject* badge = MakeIcon(**selected, Icon::Check, theme::kOnPrimary, 40, "Badge");
  engine::Image* dot = MakeBox(**selected, "BadgeDot", {64, 64}, theme::kNavy, 32);
  // The negative offsets pull the dot inward from the card's top right corner.
  Place(dot->object(), {1, 1}, {-theme::kSpaceM, -theme::kSpaceM}, {64, 64});
  // The dot is made after the tick and would cover it as a later sibling. As the dot's child, the
  // tick is drawn over it and moves with it.
  badge->SetParent(&dot->object());
  // Placed again because the anchors now refer to the dot and no longer to the frame.
  Place(*badge, {0.5f, 0.5f}, {0, 0}, {40, 40});
  return card;
}

// The standard mode's picture. i - 1 runs over -1, 0 and 1, so the hearts stand at x = -100, 0 and
// 100; at 84 wide they leave 16 between them.
void AddHearts(SceneObject& art) {
  for (int i = 0; i < 3; ++i) {
    SceneObject* heart = MakeIcon(art, Icon::Heart, theme::kRed, 84, "Heart" + std::to_string(i));
    heart->rect().set_anchored_position({static_cast<float>(i - 1) * 100.f, 0});
  }
}

// The classic mode's picture. The 96 wide icon spans x = -108 to -12 and the 72 wide one 34 to
// 106, so the pair looks centred although the icons differ in size.
void AddUndo(SceneObject& art) {
  SceneObject* undo = MakeIcon(art, Icon::Restart, theme::kNavy, 96, "Undo");
  undo->rect().set_anchored_position({-60, 0});
  SceneObject* mistakes = MakeIcon(art, Icon::Close, theme::kMuted, 72, "Mistakes");
  mistakes->rect().set_anchored_position({70, 0});
}

void BuildSettingsMode(SceneObject& root, const TemplateContext& context) {
  auto* page = root.AddComponent<MenuSettingsSub>();
  // Replaces the page's default of 1 second by 0.35; sliding out then takes half of that, 0.175.
  page->appearTime = kSettingsPageAppearTime;
  page->disableElementUnderIt = true;
  SettingsPageParts frame = BuildSettingsPage(*page, context, "settings_mode_caption", /*sliding=*/true);
  // The column sits straight in the page's body without a scroll view, so what does not fit the
  // body cannot be scrolled to.
  SceneObject* column = MakeColumn(*frame.body, 0, 1600);

  SceneObject* group = MakeSettingsGroup(*column, "GroupMode", "", 1, theme::kSpaceL);
  ToggleRowParts toggle =
      MakeToggleRow(*group, 0, "OptionClassicMode", "ToggleClassicMode", "settings_mode_toggle", Icon::Heart);
  page->nonogramMode = toggle.toggle;
  // The card's only row needs no divider.
  if (SceneObject* line = toggle.parts.row->Find("Separator")) line->SetActive(false);

  const float description_top = NextGroupTop(*group) - kGroupGap + theme::kSpaceL;
  // A provisional height. MenuSettingsSub::Start fits the rectangle to the text and moves the
  // block below by the difference: a text that needs 260 gains 60 and lowers the block by 60, so
  // the kSpaceL between them stays.
  constexpr float kDescriptionHeight = 200;
  LocalizedText* description =
      MakeText(*column, "Description", "", theme::TextRole::Body, {0, kDescriptionHeight});
  PlaceBandFromTop(description->object(), description_top, kDescriptionHeight, theme::kSpaceL);
  description->set_wrap(true);
  // The rectangle is to follow the text's height, so the font must not shrink to fit the
  // provisional one.
  description->set_best_fit(false);
  // The options are copied, changed in one field and set back whole, which keeps the others as
  // MakeText left them.
  LocalizedTextOptions options = description->options();
  options.allow_became_best_fit = false;
  description->set_options(options);
  description->set_alignment(engine::HAlign::Left, engine::VAlign::Top);
  description->set_color(theme::kMuted);
  description->SetLocalizationKey("settings_mode_description");
  // Start reads this reference and toggle2Block. Without the description it does nothing; without
  // the block it still fits the text.
  page->description1Text = description;

  SceneObject* block = column->AddChild("ModesBlock");
  PlaceBandFromTop(*block, description_top + kDescriptionHeight + theme::kSpaceL, 360);
  SceneObject* classic_selected = nullptr;
  SceneObject* standard_selected = nullptr;
  // MakeModeCard returns the card and hands its "Selected" frame back through the last argument;
  // the frames are needed further down for the switch.
  SceneObject* standard = MakeModeCard(*block, "ModeStandard", "settings_mode_easy", true, AddHearts, &standard_selected);
  SceneObject* classic = MakeModeCard(*block, "ModeClassic", "settings_mode_classic", false, AddUndo, &classic_selected);
  // A tap on a mode's card chooses it, as the switch would.
  for (auto [card, classic_mode] : {std::pair{standard, false}, std::pair{classic, true}}) {
    ButtonParts tap = MakeButton(*card, classic_mode ? "ButtonModeClassic" : "ButtonModeStandard", "", ButtonStyle::Ghost,
                                 {0, 0});
    tap.object->rect().Stretch();
    // Under the card's picture and name, over its surface.
    tap.object->SetSiblingIndex(2);
    // The init capture copies the flag, because a C++17 lambda cannot capture a structured binding
    // by name. SetToggle receives the wanted mode and not a flip, so a tap on the chosen card asks
    // for the mode it already has.
    OnClick(*tap.object, [mode = classic_mode](SceneObject& self) {
      if (auto* sub = self.GetComponentInParent<MenuSettingsSub>())
        if (sub->nonogramMode) sub->nonogramMode->SetToggle(mode);
    });
  }
  // The order matters: the switch is on in the classic mode, so the classic frame comes first and
  // the standard one second. The switch must have been assigned above, as it is used here without
  // a check.
  page->nonogramMode->targetsOnOff = {classic_selected, standard_selected};
  page->toggle2Block = block;
}

// ---- Settings Help -------------------------------------------------------------------------

void BuildSettingsHelp(SceneObject& root, const TemplateContext& context) {
  auto* page = root.AddComponent<MenuSettingsHelp>();
  page->appearTime = kSettingsPageAppearTime;
  page->disableElementUnderIt = true;
  SettingsPageParts frame = BuildSettingsPage(*page, context, "settings_rules", /*sliding=*/true);
  SceneObject* column = MakeColumn(*frame.body, 0, 1600);

  constexpr float kPadding = 60;
  constexpr float kTextHeight = 400;
  // The card is the text plus the padding above and below: 400 + 2 × 60 = 520. The text starts 60
  // below the card's top and has the same margin at its sides.
  SceneObject* card = MakeCard(*column, "Card", {0, kTextHeight + 2 * kPadding});
  PlaceBandFromTop(*card, theme::kSpaceL, kTextHeight + 2 * kPadding);
  LocalizedText* text = MakeText(*card, "Description", "", theme::TextRole::Body, {0, kTextHeight});
  PlaceBandFromTop(text->object(), kPadding, kTextHeight, kPadding);
  text->set_wrap(true);
  text->set_best_fit(false);
  LocalizedTextOptions options = text->options();
  // Set for the same reason as on the game-mode page: the text keeps its font size whatever the
  // rectangle's height.
  options.allow_became_best_fit = false;
  text->set_options(options);
  text->set_alignment(engine::HAlign::Left, engine::VAlign::Top);
  text->set_line_spacing(1.25f);
  text->SetLocalizationKey("help_text");
  page->description1Text = text;
  page->descriptionCard = card;
}

}  // namespace

// The builders are passed as functions and not run here. The names are what the rest of the menu
// opens the screens by, so a renamed screen has to change through its constant.
void RegisterSettingsScreens(ScreenTemplates& templates) {
  templates.Register(kSettingsScreenName, BuildSettings);
  templates.Register(MenuSettingsSub::kName, BuildSettingsMode);
  templates.Register(MenuSettingsHelp::kName, BuildSettingsHelp);
}

}  // namespace nonogram

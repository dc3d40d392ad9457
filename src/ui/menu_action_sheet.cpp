// The new-game sheet's behaviour, then its template (tree in the header).
#include "ui/menu_action_sheet.h"

#include <algorithm>
#include <string>

#include "data/game_data.h"
#include "engine/gfx/shape.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweens.h"
#include "localization/localized_text.h"
#include "marketing/marketing.h"
#include "ui/device_layout.h"
#include "ui/menu_controller.h"
#include "ui/screen_templates.h"
#include "ui/widgets.h"

namespace nonogram {

namespace {

using engine::SceneObject;
using engine::Shape;
using engine::Vec2;

constexpr const char* kTabEvent = "g_gamenewmenu_tab";

// The sheet's geometry, in layout units.
constexpr float kSheetWidth = theme::kReferenceWidth;
constexpr float kInner = kSheetWidth - 2 * theme::kPageMargin;
constexpr float kOptionHeight = 204;
constexpr float kOptionGap = 24;
constexpr float kBadgeSize = 128;
// 44 + 128 + 40 = 212: the badge's left margin, the badge and the gap after it.
constexpr float kTextLeft = 44 + kBadgeSize + 40;  // where an option's texts start
constexpr float kBarHeight = 14;
constexpr float kTitleTop = 76;
constexpr float kOptionsTop = 250;
constexpr float kCancelHeight = 136;
constexpr float kTabletScale = 1.3f;

// The options the sheet offers: the difficulty, its line and its accent.
struct OptionKind {
  int difficulty;
  const char* sub_key;
  engine::Color accent;
};
// The order here is the order on the sheet. The difficulty numbers are not consecutive, so an
// option's place in the list must not be used as its difficulty.
constexpr OptionKind kOptionKinds[] = {
    {0, "new_game_easy_sub", theme::kGreen},
    {1, "new_game_medium_sub", theme::kNavy},
    {kDifficultyExtra, "new_game_hard_sub", theme::kRed},
};

// The three options take 3 * 204 + 2 * 24 = 660 units, and the sheet is 250 + 660 + 136 = 1046
// plus the two spacings. The template stacks its parts by the same constants, so a change in one
// place has to be matched in the other.
float SheetHeight() {
  const float options = std::size(kOptionKinds) * kOptionHeight + (std::size(kOptionKinds) - 1) * kOptionGap;
  return kOptionsTop + options + theme::kSpaceL + kCancelHeight + theme::kSpaceXL;
}

// Places `obj` with its top-left corner at (x, -y) from its parent's top-left.
void PlaceTopLeft(SceneObject& obj, float x, float y, Vec2 size) { Place(obj, {0, 1}, {x, -y}, size, Vec2{0, 1}); }

LocalizedText* MakeLeftText(SceneObject& parent, const std::string& name, const std::string& key, theme::TextRole role,
                            Vec2 size) {
  LocalizedText* text = MakeText(parent, name, key, role, size);
  text->set_alignment(engine::HAlign::Left, engine::VAlign::Middle);
  return text;
}

// The badge at an option's left: the accent's square with the board size on it.
void MakeBadge(SceneObject& row, const OptionKind& kind) {
  engine::Image* badge = MakeBox(row, "Badge", {kBadgeSize, kBadgeSize}, kind.accent, 32);
  Place(badge->object(), {0, 0.5f}, {44, 0}, {kBadgeSize, kBadgeSize}, Vec2{0, 0.5f});
  // A 3 × 3 dot pattern under the size, like a tiny board.
  SceneObject* dots = badge->object().AddChild("Dots");
  Place(*dots, {0.5f, 0.5f}, {0, 22}, {60, 60});
  for (int i = 0; i < 9; ++i) {
    // Even indices are the four corners and the centre, which gives a chequered pattern.
    const bool filled = (i % 2 == 0);
    engine::Image* dot = MakeBox(*dots, "Dot " + std::to_string(i), {16, 16},
                                 theme::kOnPrimary.WithAlpha(filled ? 0.95f : 0.35f), 4);
    // Dot 0 lands at (-22, 22) and dot 5 at (22, 0). With dots 16 wide the pattern spans 44 + 16 =
    // 60, the size of its parent.
    dot->object().rect().set_anchored_position({(i % 3 - 1) * 22.f, (1 - i / 3) * 22.f});
  }
  LocalizedText* size = MakeText(badge->object(), "Size", "", theme::TextRole::OnPrimary, {kBadgeSize - 12, 40});
  size->set_font_size(30);
  size->set_best_fit_range(20, 30);
  std::string text = DifficultySize(kind.difficulty);
  // "10x10" reads better with a real multiplication sign.
  if (size_t x = text.find('x'); x != std::string::npos) text.replace(x, 1, "\xC3\x97");
  size->SetText(text);
  size->object().rect().set_anchored_position({0, -34});
}

// Builds one row and returns pointers to the parts that are updated later. The bar starts empty
// and the progress text blank until RefreshProgress fills them.
MenuActionSheet::Option MakeOption(SceneObject& parent, const OptionKind& kind, float top) {
  MenuActionSheet::Option option;
  option.difficulty = kind.difficulty;
  ButtonParts parts = MakeButton(parent, "ButtonDifficulty" + std::to_string(kind.difficulty), "",
                                 ButtonStyle::Secondary, {kInner, kOptionHeight});
  // An option is a soft tile, not a capsule: the fill takes the tile's corners.
  for (engine::Image* img : {parts.background, parts.object->GetComponent<engine::Image>()}) {
    if (!img) continue;
    // The sprite is copied, given the new shape and set back, so its other properties stay as the
    // button style made them.
    engine::Sprite tile = img->sprite();
    tile.shape = Shape::Rounded(theme::kRadiusCard);
    img->set_sprite(tile);
  }
  parts.background->set_color(theme::kPage);
  // The row's own caption is not used: the texts are laid out below.
  if (parts.caption) parts.caption->object().SetActive(false);
  PlaceTopLeft(*parts.object, 0, top, {kInner, kOptionHeight});
  SceneObject& row = *parts.object;
  MakeBadge(row, kind);
  // The texts run from 212 to 40 units before the row's right edge. The name gives up 220 of that
  // width to the progress text, so the two meet without overlapping.
  const float text_width = kInner - kTextLeft - 40;
  LocalizedText* name = MakeLeftText(row, "Name", GameData::DifficultyName(kind.difficulty), theme::TextRole::Body,
                                     {text_width - 220, 60});
  name->set_bold(true);
  PlaceTopLeft(name->object(), kTextLeft, 30, {text_width - 220, 60});
  LocalizedText* progress = MakeText(row, "Progress", "", theme::TextRole::Caption, {220, 60});
  progress->set_alignment(engine::HAlign::Right, engine::VAlign::Middle);
  progress->set_bold(true);
  PlaceTopLeft(progress->object(), kInner - 40 - 220, 30, {220, 60});
  LocalizedText* sub = MakeLeftText(row, "Subtext", kind.sub_key, theme::TextRole::Caption, {text_width, 50});
  PlaceTopLeft(sub->object(), kTextLeft, 92, {text_width, 50});
  engine::Image* track = MakeBox(row, "ProgressBar", {text_width, kBarHeight}, theme::kLine, kBarHeight / 2);
  PlaceTopLeft(track->object(), kTextLeft, 158, {text_width, kBarHeight});
  engine::Image* fill = MakeBox(track->object(), "Fill", {0, kBarHeight}, kind.accent, kBarHeight / 2);
  // Anchored to the track's left edge and to its full height, the fill has its width set by the
  // size delta alone, and the left pivot makes it grow to the right.
  fill->object().rect().set_anchors({0, 0}, {0, 1});
  fill->object().rect().set_pivot({0, 0.5f});
  fill->object().rect().set_anchored_position({0, 0});
  // The height has to be zero as well: with stretched anchors it is added to the track's height,
  // and the 14 units given at creation would double it.
  fill->object().rect().set_size_delta({0, 0});
  option.button.Root = parts.object;
  option.button.SubButton = parts.button;
  option.button.Caption = name;
  option.button.Subtext = sub;
  option.progressText = progress;
  option.progressFill = &fill->object();
  return option;
}

// Looks the sheet up from the clicked button at click time instead of holding a pointer to it, so
// the buttons of a copied sheet act on that copy. `fn` is stored by value and outlives the call,
// so it must not capture references to locals.
template <class Fn>
void OnSheetClick(SceneObject& button, Fn fn) {
  OnClick(button, [fn](SceneObject& self) {
    if (MenuActionSheet* sheet = self.GetComponentInParent<MenuActionSheet>()) fn(*sheet);
  });
}

}  // namespace

// ---- Operations ----------------------------------------------------------------------

void MenuActionSheet::Fire(const char* event) {
  // Without the marketing service the event is dropped, and the action that raised it goes on.
  if (Marketing* m = services().marketing) m->FireAutoEvent(event);
}

void MenuActionSheet::StartNewGame(int difficulty) {
  if (GameData* data = services().gameData) {
    // The difficulty is set first, so CanContinueGame is asked with the chosen one already in
    // place.
    data->SetDifficulty(difficulty);
    // Choosing the difficulty of the saved game means a fresh picture, not the old one.
    if (data->CanContinueGame()) data->SetStartedGame("");
  }
  Fire(kTabEvent);
  // Missing game data does not stop the start, but without a controller there is nothing to open
  // the game.
  if (MenuController* c = controller()) c->StartNewGame();
}

void MenuActionSheet::RestartGame() {
  // The extra parameter is set before the event is fired; OnCancel keeps the same order with its
  // own value.
  if (Marketing* m = services().marketing) m->SetEventExtraParam("restart");
  Fire(kTabEvent);
  // The data is prepared before the controller starts the game. Unlike StartNewGame, this leaves
  // the difficulty as it is.
  if (GameData* data = services().gameData) data->PrepareForRestart();
  if (MenuController* c = controller()) c->StartNewGame();
}

// The shared way out for the cancel button, a tap beside the sheet and the back key, so all three
// report the same event.
void MenuActionSheet::OnCancel() {
  if (Marketing* m = services().marketing) m->SetEventExtraParam("cancel");
  Fire(kTabEvent);
  CloseMenu();
}

// The effect accumulates: a call with 2 followed by one with 0.5 restores the scales and anchors.
// Zero is refused because the children's scale and the anchors are divided by the factor.
void MenuActionSheet::Multiply(float factor) {
  if (factor == 0) return;
  for (Option& option : _options) {
    SceneObject* button = option.button.SubButton ? &option.button.SubButton->object() : option.button.Root;
    if (!button) continue;
    for (size_t i = 0; i < button->child_count(); ++i) {
      engine::RectTransform& child = button->child(i)->rect();
      // The inverse scale cancels the parent's: at factor 2 a child goes from 1 to 0.5 and still
      // appears at its old size.
      child.set_scale(child.scale() / factor);
    }
    engine::RectTransform& rt = button->rect();
    rt.set_scale(rt.scale() * factor);
    const Vec2 center = (rt.anchor_min() + rt.anchor_max()) / 2;
    // The anchor span shrinks around its middle: anchors 0.2 to 0.6 at factor 2 become 0.3 to 0.5.
    // An option anchored to a single point has a span of zero and keeps its anchors.
    const Vec2 half = (rt.anchor_max() - rt.anchor_min()) / 2 / factor;
    rt.set_anchors(center - half, center + half);
  }
}

void MenuActionSheet::RefreshProgress() {
  GameData* data = services().gameData;
  for (Option& option : _options) {
    const int count = data ? data->Set(DifficultySet(option.difficulty)).Count() : 0;
    // Clamped so that progress beyond the number of pictures neither shows more than the total nor
    // pushes the bar past its track. Without game data both numbers are zero.
    const int done = data ? std::clamp(data->GetProgressForLevel(option.difficulty), 0, count) : 0;
    // Without pictures there is nothing to count.
    if (option.progressText) {
      option.progressText->object().SetActive(count > 0);
      option.progressText->SetText(std::to_string(done) + " / " + std::to_string(count));
    }
    if (option.progressFill) {
      SceneObject* track = option.progressFill->parent();
      // The whole track is hidden, not just the fill, so an empty set leaves no bare bar behind.
      if (track) track->SetActive(count > 0);
      const float width = track ? track->rect().size_delta().x : 0;
      // With a track 600 wide and 12 of 100 pictures done, the fill is 72 wide. The check on the
      // count also avoids a division by zero.
      option.progressFill->rect().set_size_delta({count > 0 ? width * done / count : 0, 0});
    }
  }
}

// Used for both the rise and the fall, so the panel leaves to the same depth it came from. The
// sheet's own height is the lower bound when the panel is missing or its rectangle is smaller.
float MenuActionSheet::SlideDistance() const {
  // The panel covers the screen: one panel height down, any card is out of sight.
  return panel ? std::max(panel->rect().size().y, SheetHeight()) : SheetHeight();
}

// ---- Activation and appearance --------------------------------------------------------------

void MenuActionSheet::OnActivate() {
  MenuScreen::OnActivate();
  // While the game screen is open a basic difficulty is left alone; otherwise it becomes 0, the
  // first option of the sheet.
  MenuController* c = controller();
  GameData* data = services().gameData;
  // Basics are started from their own entry, never from this sheet.
  if (data && c && !c->IsScreenOpened(MenuController::kGame) && data->Difficulty() == kDifficultyBasic)
    data->SetDifficulty(0);
  if (menuWithNoRestart) menuWithNoRestart->SetActive(true);
  if (menuWithRestart) menuWithRestart->SetActive(false);
  if (c && canvas) {
    const engine::Vec2i px = c->runtime().device().pixel_size;
    // A screen of 640 x 1136 pixels qualifies, one of 720 x 1280 does not. The setting is only
    // switched on here, not off again.
    if (std::min(px.x, px.y) < kPixelPerfectBelow) canvas->set_pixel_perfect(true);
  }
  RefreshProgress();
  ArrangeSheet();
}

void MenuActionSheet::ArrangeSheet() {
  // The lookup relies on the names the template gives: "Sheet", "Body" and "Handle". Without the
  // card nothing is arranged.
  SceneObject* card = panel ? panel->Find("Sheet") : nullptr;
  if (!card) return;
  MenuController* c = controller();
  const bool tablet = c && IsIPad(c->runtime().device());
  const float height = SheetHeight();
  // Phones get a sheet along the bottom edge, its lower corners below the
  // screen; tablets a larger card in the middle, rounded all round.
  if (tablet) {
    Place(*card, {0.5f, 0.5f}, {0, 0}, {kSheetWidth, height});
    card->rect().set_scale(kTabletScale);
  } else {
    // The card is a corner radius taller and sits as much lower, so the part above the screen's
    // edge is still `height`.
    Place(*card, {0.5f, 0}, {0, -theme::kRadiusCard}, {kSheetWidth, height + theme::kRadiusCard}, Vec2{0.5f, 0});
    // The scale is written in both branches, so a card last arranged for a tablet does not stay
    // enlarged on the phone layout.
    card->rect().set_scale(1.f);
  }
  if (SceneObject* body = card->Find("Body")) {
    const float below = tablet ? 0 : theme::kRadiusCard;
    // On phones the body is one radius shorter than the card and moved up by half of that. Its top
    // stays at the card's top and its bottom meets the screen's edge, so positions measured from
    // the top hold for both layouts.
    body->rect().set_size_delta({-2 * theme::kPageMargin, -below});
    body->rect().set_anchored_position({0, below / 2});
  }
  if (SceneObject* handle = card->Find("Handle")) handle->SetActive(!tablet);
}

// Returns the length of the animation in seconds, or 0 when there is no panel to move.
float MenuActionSheet::AnimateAppear() {
  engine::TweenManager& tweens = scene().tweens();
  if (!panel) return 0;
  if (SceneObject* dimmer = panel->parent())
    if (auto* image = dimmer->GetComponent<engine::Image>()) {
      // A fade still running is brought to its end before the alpha is read. Otherwise a half-way
      // value would be taken as the target and the dimmer would stay too light.
      tweens.Kill(image, /*complete=*/true);
      const float alpha = image->color().a;
      image->set_color(image->color().WithAlpha(0));
      // The dimmer takes 0.8 * 0.32 = 0.256 seconds and is done before the sheet has settled.
      engine::FadeTo(image, alpha, kRiseTime * 0.8f);
    }
  engine::RectTransform& rt = panel->rect();
  tweens.Kill(&rt, /*complete=*/true);
  // The panel is put below the screen before the tween is made, so the tween starts from there.
  // The end is a fixed (0, 0), so an interrupted move cannot shift the resting place.
  rt.set_anchored_position({0, -SlideDistance()});
  engine::MoveAnchored(tweens, rt, {0, 0}, kRiseTime)->SetEase(engine::Ease::OutCubic);
  return kRiseTime;
}

float MenuActionSheet::AnimateDisappear() {
  engine::TweenManager& tweens = scene().tweens();
  if (!panel) return 0;
  if (SceneObject* dimmer = panel->parent())
    if (auto* image = dimmer->GetComponent<engine::Image>()) engine::FadeTo(image, 0, kFallTime);
  // The fall speeds up as it goes, the reverse of the rise, and lasts as long as the dimmer's
  // fade.
  engine::MoveAnchored(tweens, panel->rect(), {0, -SlideDistance()}, kFallTime)->SetEase(engine::Ease::InCubic);
  return kFallTime;
}

// ---- Component hooks ----------------------------------------------------------------------

void MenuActionSheet::Awake() {
  MenuScreen::Awake();
  // The listener captures this object, so its number is kept for OnDestroy to take it off again.
  back_listener_ = onBackButton.AddListener([this] { OnCancel(); });
}

void MenuActionSheet::OnDestroy() {
  onBackButton.RemoveListener(back_listener_);
  MenuScreen::OnDestroy();
}

// Unless remapped, the plain pointers in the options of a copied sheet would still lead to the
// source's labels and bars, and RefreshProgress would update those instead.
void MenuActionSheet::RemapReferences(const engine::CloneMap& map) {
  // The options live in a vector, so their parts are remapped here.
  for (Option& option : _options) {
    option.button.Remap(map);
    map.Remap(option.progressText);
    map.Remap(option.progressFill);
  }
}

// ---- Template ---------------------------------------------------------------------------------

void RegisterNewGameSheet(ScreenTemplates& templates) {
  templates.Register("New Game", [](SceneObject& root, const TemplateContext& context) {
    auto* sheet = root.AddComponent<MenuActionSheet>();
    sheet->Name = "New Game";
    const float height = SheetHeight();
    PopupParts frame = BuildPopupFrame(*sheet, context, {kSheetWidth, height});

    SceneObject* outside = frame.dimmer->AddChild("ButtonOutside");
    outside->rect().Stretch();
    // First among the dimmer's children, so the panel lies over it and a tap on the card does not
    // count as one outside.
    outside->SetSiblingIndex(0);
    // The image is fully transparent but takes raycasts, which gives the button an area to hit
    // without drawing anything.
    engine::Image* hit = engine::AddShapeImage(*outside, Shape::Box(), engine::Color::Clear(), /*raycast=*/true);
    auto* outside_button = outside->AddComponent<engine::Button>();
    outside_button->set_target_graphic(hit);
    outside_button->set_transition(engine::Button::Transition::None);
    OnSheetClick(*outside, [](MenuActionSheet& s) { s.OnCancel(); });

    // The card reaches one corner radius below the screen, so only its upper corners show.
    SceneObject& card = *frame.card;
    // This is the phone placement. ArrangeSheet sets it again on activation and switches to the
    // tablet one where that applies.
    Place(card, {0.5f, 0}, {0, -theme::kRadiusCard}, {kSheetWidth, height + theme::kRadiusCard}, Vec2{0.5f, 0});
    card.set_name("Sheet");
    SceneObject* body = card.AddChild("Body");
    body->rect().set_anchors({0, 0}, {1, 1});
    body->rect().set_size_delta({-2 * theme::kPageMargin, -theme::kRadiusCard});
    body->rect().set_anchored_position({0, theme::kRadiusCard / 2});

    engine::Image* handle = MakeBox(card, "Handle", {120, 12}, theme::kLine, 6);
    Place(handle->object(), {0.5f, 1}, {0, -28}, {120, 12});
    LocalizedText* title = MakeText(*body, "Title", "new_game_caption", theme::TextRole::Heading, {kInner, 90});
    PlaceTopLeft(title->object(), 0, kTitleTop, {kInner, 90});

    sheet->menuWithNoRestart = body->AddChild("MenuWithNoRestart");
    sheet->menuWithNoRestart->rect().Stretch();
    LocalizedText* choose = MakeText(*sheet->menuWithNoRestart, "Subtitle", "new_game_choose", theme::TextRole::Caption,
                                     {kInner, 56});
    // The subtitle covers 168 to 224 from the top and the restart button 161 to 231. Both variants
    // end above the options at 250, so switching between them moves nothing else.
    PlaceTopLeft(choose->object(), 0, kTitleTop + 92, {kInner, 56});
    sheet->menuWithRestart = body->AddChild("MenuWithRestart");
    sheet->menuWithRestart->rect().Stretch();
    ButtonParts restart = MakeButton(*sheet->menuWithRestart, "ButtonRestart", "new_game_restart", ButtonStyle::Text,
                                     {kInner, 70}, Icon::Restart);
    PlaceTopLeft(*restart.object, 0, kTitleTop + 85, {kInner, 70});
    OnSheetClick(*restart.object, [](MenuActionSheet& s) { s.RestartGame(); });
    sheet->menuWithRestart->SetActive(false);

    SceneObject* options = body->AddChild("Options");
    options->rect().Stretch();
    // The options start at 250, 478 and 706, each step being 204 + 24.
    float top = kOptionsTop;
    for (const OptionKind& kind : kOptionKinds) {
      MenuActionSheet::Option option = MakeOption(*options, kind, top);
      // A copy of the number goes into the handler, which runs long after the loop.
      const int difficulty = kind.difficulty;
      OnSheetClick(*option.button.Root, [difficulty](MenuActionSheet& s) { s.StartNewGame(difficulty); });
      sheet->_options.push_back(option);
      top += kOptionHeight + kOptionGap;
    }
    ButtonParts cancel = MakeSecondaryButton(*body, "ButtonCancel", "button_cancel", {kInner, kCancelHeight});
    // After the loop `top` is 934 and includes a gap after the last option. Taking that off gives
    // 910, the options' lower edge, from which the spacing is measured.
    PlaceTopLeft(*cancel.object, 0, top - kOptionGap + theme::kSpaceL, {kInner, kCancelHeight});
    OnSheetClick(*cancel.object, [](MenuActionSheet& s) { s.OnCancel(); });
  });
}

}  // namespace nonogram

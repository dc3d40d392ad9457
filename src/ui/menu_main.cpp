// The main menu's behaviour, then its template:
//
//   Main Menu            canvas, input receiver, MenuMain
//     Background
//     SafeArea
//       ButtonSettings   the gear, top right
//       Hero             the emblem: a solved heart nonogram, the name and a tagline
//         Motif
//         Title
//         Tagline
//       Entries          the entries, visible ones stacked from the top
//         ButtonContinue   entry 2: "Continue" over the difficulty's name and size
//         ButtonNewGame    entry 1
//         ButtonPlay       entry 3
//         ButtonBasics     entry 0: "Basics" over a line about the 5x5 pictures
#include "ui/menu_main.h"

#include <algorithm>

#include "data/game_data.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "localization/localized_text.h"
#include "marketing/marketing.h"
#include "ui/device_layout.h"
#include "ui/menu_controller.h"
#include "ui/nonogram_motif.h"
#include "ui/popup_templates.h"
#include "ui/screen_templates.h"
#include "ui/widgets.h"

namespace nonogram {

namespace {

using engine::SceneObject;
using engine::Vec2;

// Entry indices, as the screen's data fixes them.
constexpr size_t kEntryBasics = 0, kEntryNewGame = 1, kEntryContinue = 2, kEntryPlay = 3;

constexpr float kEntryHeight = theme::kButtonHeight;
constexpr float kTwoLineHeight = 184;  // an entry with a second line
constexpr float kEntryGap = 36;
constexpr float kTitleHeight = 120;
constexpr float kTaglineHeight = 60;
constexpr float kHeroToEntries = theme::kSpaceXXL;
// The settings button keeps this much of the top free in portrait.
constexpr float kTopBar = theme::kIconButtonSize + 2 * theme::kSpaceL;

constexpr float kLandscapeGap = 280;  // between the emblem and the entries side by side
constexpr float kTabletScale = theme::kTabletContentScale;

constexpr float kAppearTime = 0.45f;
constexpr float kRise = 60;  // how far the entries rise while appearing

// A menu entry: a capsule with a caption and, with a `sub_key`, a second line under it.
MenuButton MakeEntry(SceneObject& parent, const std::string& name, const std::string& key, const std::string& sub_key,
                     ButtonStyle style, std::optional<Icon> icon = std::nullopt) {
  const bool two_lines = !sub_key.empty();
  const Vec2 size{theme::kButtonWidth, two_lines ? kTwoLineHeight : kEntryHeight};
  ButtonParts parts = MakeButton(parent, name, key, style, size, icon);
  MenuButton entry;
  entry.Root = parts.object;
  entry.SubButton = parts.button;
  entry.Caption = parts.caption;
  if (two_lines) {
    // The caption moves up to make room; both lines sit as one block in the middle.
    engine::RectTransform& caption = parts.caption->object().rect();
    caption.set_size_delta({caption.size_delta().x, 70});
    caption.set_anchored_position({caption.anchored_position().x, 26});
    const bool on_primary = style == ButtonStyle::Primary || style == ButtonStyle::Danger;
    LocalizedText* sub = MakeText(*parts.object, "Subtext", sub_key, theme::TextRole::Caption,
                                  {size.x - 2 * theme::kSpaceL, 50});
    sub->object().rect().set_anchored_position({0, -34});
    sub->set_color(on_primary ? theme::kOnPrimary.WithAlpha(0.75f) : theme::kMuted);
    entry.Subtext = sub;
  }
  return entry;
}

// Calls `fn` on the menu that owns the pressed button.
void OnMenuClick(SceneObject& button, void (MenuMain::*fn)()) {
  OnClick(button, [fn](SceneObject& self) {
    if (MenuMain* menu = self.GetComponentInParent<MenuMain>()) (menu->*fn)();
  });
}

void BuildHero(MenuMain& menu, SceneObject& content) {
  MotifPicture motif = HeartMotif();
  const Vec2 motif_size = MotifSize(motif);
  const float height = motif_size.y + theme::kSpaceL + kTitleHeight + kTaglineHeight;
  SceneObject* hero = content.AddChild("Hero");
  hero->rect().SetFixedSize({theme::kButtonWidth, height});
  SceneObject* card = MakeNonogramMotif(*hero, "Motif", motif);
  Place(*card, {0.5f, 1}, {0, 0}, motif_size);
  LocalizedText* title = MakeText(*hero, "Title", "splash_title", theme::TextRole::Title,
                                  {theme::kReferenceWidth - 2 * theme::kPageMargin, kTitleHeight});
  Place(title->object(), {0.5f, 1}, {0, -(motif_size.y + theme::kSpaceL)}, title->object().rect().size_delta());
  LocalizedText* tagline = MakeText(*hero, "Tagline", "splash_tagline", theme::TextRole::Caption,
                                    {theme::kReferenceWidth - 2 * theme::kPageMargin, kTaglineHeight});
  Place(tagline->object(), {0.5f, 1}, {0, -(motif_size.y + theme::kSpaceL + kTitleHeight)},
        tagline->object().rect().size_delta());
  menu.hero = hero;
}

void BuildEntries(MenuMain& menu, SceneObject& content) {
  SceneObject* column = content.AddChild("Entries");
  column->rect().SetFixedSize({theme::kButtonWidth, 0});
  // Built in the order they stand; the array keeps the screen's entry order.
  MenuButton cont = MakeEntry(*column, "ButtonContinue", "main_menu_continue", "action_bar_difficulty_1",
                              ButtonStyle::Primary);
  OnMenuClick(*cont.Root, &MenuMain::ContinueSavedGame);
  MenuButton new_game = MakeEntry(*column, "ButtonNewGame", "main_menu_new_game", "", ButtonStyle::Secondary, Icon::Plus);
  OnMenuClick(*new_game.Root, &MenuMain::TryToStartNewGame);
  MenuButton play = MakeEntry(*column, "ButtonPlay", "main_menu_play", "", ButtonStyle::Primary, Icon::Play);
  OnMenuClick(*play.Root, &MenuMain::TryToStartNewGame);
  MenuButton basics = MakeEntry(*column, "ButtonBasics", "main_menu_basics", "main_menu_basics_sub",
                                ButtonStyle::Secondary);
  OnMenuClick(*basics.Root, &MenuMain::StartBasics);
  menu.buttons[kEntryBasics] = basics;
  menu.buttons[kEntryNewGame] = new_game;
  menu.buttons[kEntryContinue] = cont;
  menu.buttons[kEntryPlay] = play;
  menu.entries = column;
}

}  // namespace

// ---- Operations ----------------------------------------------------------------------

void MenuMain::TryToStartNewGame() { OpenMenu(kNewGameScreen); }

void MenuMain::ContinueSavedGame() {
  if (GameData* data = services().gameData) data->SetDifficulty(data->GameToContinue());
  OpenMenu(MenuController::kGame);
}

void MenuMain::StartNewGame() {
  MenuController* c = controller();
  if (!c) return;
  if (c->IsScreenOpened(MenuController::kGame)) {
    c->BackToScreen(MenuController::kGame);
    return;
  }
  OpenMenu(MenuController::kGame);
}

void MenuMain::StartBasics() {
  if (GameData* data = services().gameData) data->SetDifficulty(kDifficultyBasic);
  StartNewGame();
}

bool MenuMain::HasTutorial() const {
  GameData* data = services().gameData;
  return data && data->HasTutorial();
}

void MenuMain::SetHasTutorial(bool pending) {
  if (GameData* data = services().gameData) data->SetHasTutorial(pending);
}

// ---- Activation and layout --------------------------------------------------------------

void MenuMain::OnActivate() {
  MenuScreen::OnActivate();
  if (GameData* data = services().gameData) {
    const int to_continue = data->GameToContinue();
    const bool saved = data->HasStartedGame(to_continue);
    buttons[kEntryPlay].SetVisible(!saved);
    buttons[kEntryContinue].SetVisible(saved);
    buttons[kEntryNewGame].SetVisible(saved);
    buttons[kEntryBasics].SetVisible(data->HasBasics());
    if (buttons[kEntryContinue].Subtext)
      SetLocalizationKey(*buttons[kEntryContinue].Subtext, GameData::DifficultyNameAndSize(to_continue));
  }
  CancelInvoke(kStartScreenReportCall);
  Invoke(kStartScreenReportCall, kStartScreenReportDelay, [this] {
    if (Marketing* m = services().marketing) m->FireAutoEvent("g_startscreen");
  });
  ArrangeLayout();
}

void MenuMain::ArrangeLayout() {
  if (!entries) return;
  // The visible entries, top down in the column's own order.
  float column_height = 0;
  std::vector<SceneObject*> shown;
  for (size_t i = 0; i < entries->child_count(); ++i) {
    SceneObject* e = entries->child(i);
    if (!e->active_self()) continue;
    if (!shown.empty()) column_height += kEntryGap;
    shown.push_back(e);
    column_height += e->rect().size_delta().y;
  }
  float y = 0;
  for (SceneObject* e : shown) {
    Place(*e, {0.5f, 1}, {0, -y}, e->rect().size_delta());
    y += e->rect().size_delta().y + kEntryGap;
  }
  entries->rect().set_size_delta({theme::kButtonWidth, column_height});

  SceneObject* parent = entries->parent();
  if (!parent) return;
  const Vec2 area = parent->rect().size();
  // Tablets show the same layout a little larger: the reference resolution
  // alone would leave it at a phone's physical size on a much bigger screen.
  MenuController* c = controller();
  const float k = c && IsIPad(c->runtime().device()) ? kTabletScale : 1.f;
  for (SceneObject* part : {hero.get(), entries.get(), settings.get()}) if (part) part->rect().set_scale(k);
  const float hero_height = hero ? hero->rect().size_delta().y * k : 0;
  // Landscape screens put the emblem and the entries side by side as one
  // centred group; portrait ones stack them as one block a little above
  // the middle, clear of the settings button.
  if (area.x > area.y * 1.15f) {
    const float offset = k * (theme::kButtonWidth / 2 + kLandscapeGap / 2);
    if (hero) Place(*hero, {0.5f, 0.5f}, {-offset, 0}, hero->rect().size_delta());
    Place(*entries, {0.5f, 0.5f}, {offset, 0}, entries->rect().size_delta());
    return;
  }
  const float top_bar = kTopBar * k;
  const float block = hero_height + k * (kHeroToEntries + column_height);
  const float free = std::max(0.f, area.y - top_bar - block);
  // Two fifths of the free height above the block, three fifths below.
  const float top = area.y / 2 - top_bar - free * 0.4f;
  if (hero) Place(*hero, {0.5f, 0.5f}, {0, top}, hero->rect().size_delta(), Vec2{0.5f, 1});
  Place(*entries, {0.5f, 0.5f}, {0, top - hero_height - k * kHeroToEntries}, entries->rect().size_delta(),
        Vec2{0.5f, 1});
}

float MenuMain::AnimateAppear() {
  engine::TweenManager& tweens = scene().tweens();
  float end = kAppearTime;
  if (hero)
    if (SceneObject* motif = hero->Find("Motif")) end = std::max(end, PlayMotifIntro(*motif, tweens, 0.05f));
  if (entries) {
    engine::RectTransform& rt = entries->rect();
    tweens.Kill(&rt, /*complete=*/true);
    const Vec2 at = rt.anchored_position();
    rt.set_anchored_position({at.x, at.y - kRise});
    engine::MoveAnchored(tweens, rt, at, kAppearTime)->SetEase(engine::Ease::OutCubic);
  }
  return end;
}

// ---- Component hooks --------------------------------------------------------------------

void MenuMain::Awake() {
  MenuScreen::Awake();
  // Bound on the copy, so the listener is this screen's own.
  back_listener_ = onBackButton.AddListener([this] {
    if (!backKeyScreen.empty()) OpenMenu(backKeyScreen);
  });
}

void MenuMain::OnDestroy() {
  onBackButton.RemoveListener(back_listener_);
  MenuScreen::OnDestroy();
}

void MenuMain::OnApplicationFocus(bool focused) {
  if (!focused || !object().active_in_hierarchy()) return;
  Marketing* m = services().marketing;
  if (!m) return;
  m->data().SetText("fromscreen", "wakeup");
  m->FireAutoEvent("g_startscreen");
}

void MenuMain::OnRectTransformDimensionsChange() {
  MenuScreen::OnRectTransformDimensionsChange();
  ArrangeLayout();
}

void MenuMain::RemapReferences(const engine::CloneMap& map) {
  // MenuButton is a plain struct (it also lives in vectors), so its parts are remapped here.
  for (MenuButton& b : buttons) b.Remap(map);
}

// ---- Template ---------------------------------------------------------------------------

void RegisterMainMenu(ScreenTemplates& templates) {
  templates.Register(MenuController::kMainMenu, [](SceneObject& root, const TemplateContext& context) {
    auto* menu = root.AddComponent<MenuMain>();
    menu->Name = MenuController::kMainMenu;
    menu->backKeyScreen = kQuitPopupName;
    // The menu covers everything: whatever lies below stops drawing.
    menu->disableElementUnderIt = true;
    PageParts page = BuildScreenPage(*menu, context);
    BuildHero(*menu, *page.content);
    BuildEntries(*menu, *page.content);
    ButtonParts settings = MakeIconButton(*page.content, "ButtonSettings", Icon::Gear);
    Place(*settings.object, {1, 1}, {-theme::kSpaceL, -theme::kSpaceL}, {theme::kIconButtonSize, theme::kIconButtonSize});
    BindOpenMenu(*settings.object, MenuMain::kSettingsScreen);
    menu->settings = settings.object;
    menu->ArrangeLayout();
  });
}

}  // namespace nonogram

// The settings screen (see the header). Sections: widgets · row hiding ·
// buttons · component hooks.
#include "ui/menu_settings.h"

#include <algorithm>
#include <string_view>

#include "data/game_data.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "localization/localized_text.h"
#include "marketing/marketing.h"
#include "services/sdk_proxy_controller.h"
#include "ui/menu_button_toggle.h"
#include "ui/menu_controller.h"
#include "ui/menu_settings_page.h"
#include "ui/slider_ext.h"

namespace nonogram {

namespace {

bool IsRow(const engine::SceneObject& obj) {
  // Rows are told apart from a card's other children by name alone, so a row built without the
  // prefix is neither moved when a gap closes nor counted when dividers are set.
  return std::string_view(obj.name()).starts_with(MenuSettings::kRowPrefix);
}

// The first object named `name` under `obj`, depth first.
engine::SceneObject* FindBelow(const engine::SceneObject& obj, const std::string& name) {
  // Inactive children are searched too; TidyColumn relies on this to find a divider it switched
  // off on an earlier pass.
  for (size_t i = 0; i < obj.child_count(); ++i) {
    engine::SceneObject* c = obj.child(i);
    if (c->name() == name) return c;
    if (engine::SceneObject* found = FindBelow(*c, name)) return found;
  }
  return nullptr;
}

}  // namespace

// ---- Widgets --------------------------------------------------------------------

void MenuSettings::BindWidgets() {
  // The callbacks below keep this raw pointer, so the game data has to outlive the widgets.
  // Without it every widget stays unconfigured.
  GameData* data = services().gameData;
  if (!data) return;
  if (soundOption) {
    soundOption->Configure([data] { return data->IsSoundEnabled(); },
                           [this, data](bool on) {
                             // Stored before the event goes out, so whatever reads the setting
                             // during the event gets the new value.
                             data->SetSoundEnabled(on);
                             FireSettingsEvent(*this, "opt_setting_changed");
                           });
  }
  if (vibrationOption) {
    vibrationOption->Configure([data] { return data->IsVibrationEnabled(); },
                               [data](bool on) { data->SetVibrationEnabled(on); });
  }
  if (cursorOption) {
    cursorOption->Configure([data] { return data->IsCursorOn(); },
                            [this, data](bool on) {
                              data->SetCursorOn(on);
                              FireSettingsEvent(*this, on ? "opt_cursor_on" : "opt_cursor_off");
                              // An even count: the board introduces the cursor again at its next activation.
                              if (on) data->SetCursorTutorShown(2);
                              // Follows the value read back from the game data, not `on`, so the
                              // rows match what was really stored.
                              ShowCursorTuning(data->IsCursorOn());
                            });
  }
  if (cursorSpeed) {
    cursorSpeed->Configure([data] { return data->ControlModeCursorSpeed(); },
                           [data](float v) { data->SetControlModeCursorSpeed(v); });
  }
  if (cursorLongTap) {
    cursorLongTap->Configure([data] { return data->ControlModeCursorLongTap(); },
                             [data](float v) { data->SetControlModeCursorLongTap(v); });
  }
}

// ---- Row hiding -------------------------------------------------------------------

void MenuSettings::HideRowAndCloseGap(engine::SceneObject& row) {
  // The row must still be visible: nothing here checks, and a second call for the same row would
  // take its height off the card twice.
  row.SetActive(false);
  engine::SceneObject* group = row.parent();
  if (!group) return;
  engine::RectTransform& g = group->rect();
  const float height = std::max(0.f, g.size().y - kRowHeight);
  g.SetSizeWithCurrentAnchors(1, height);
  // Siblings are expected in top-to-bottom order, so the later ones are those below. Y grows
  // upwards, so adding kRowHeight lifts them: with rows A, B, C and B hidden, C takes B's place
  // and the card is one row shorter. Hidden rows move as well, which keeps them in line for being
  // shown again.
  for (size_t i = static_cast<size_t>(row.sibling_index()) + 1; i < group->child_count(); ++i) {
    engine::SceneObject* later = group->child(i);
    if (!IsRow(*later)) continue;
    engine::RectTransform& rt = later->rect();
    rt.set_anchored_position(rt.anchored_position() + engine::Vec2{0, kRowHeight});
  }
  // Half a unit of tolerance absorbs float rounding left over from repeated subtraction.
  const bool group_gone = height <= 0.5f;
  const float shift = kRowHeight + (group_gone ? kGroupGap : 0);
  // A group with no rows left takes its caption and card with it.
  if (group_gone) group->SetActive(false);
  engine::SceneObject* column_obj = group->parent();
  if (!column_obj) return;
  // Cards below rise by one row, or by a row plus kGroupGap when this card vanished, so no double
  // gap remains between its neighbours.
  for (size_t i = static_cast<size_t>(group->sibling_index()) + 1; i < column_obj->child_count(); ++i) {
    engine::RectTransform& rt = column_obj->child(i)->rect();
    rt.set_anchored_position(rt.anchored_position() + engine::Vec2{0, shift});
  }
}

// The inverse of HideRowAndCloseGap, for a card that is still on. A card that was switched off
// with its last row is not brought back, which is why kGroupGap plays no part here. An already
// visible row is left alone, so repeated calls do not stretch the card.
void MenuSettings::ShowRowAndOpenGap(engine::SceneObject& row) {
  engine::SceneObject* group = row.parent();
  if (row.active_self() || !group || !group->active_self()) return;
  row.SetActive(true);
  engine::RectTransform& g = group->rect();
  g.SetSizeWithCurrentAnchors(1, g.size().y + kRowHeight);
  for (size_t i = static_cast<size_t>(row.sibling_index()) + 1; i < group->child_count(); ++i) {
    engine::SceneObject* later = group->child(i);
    if (!IsRow(*later)) continue;
    engine::RectTransform& rt = later->rect();
    rt.set_anchored_position(rt.anchored_position() - engine::Vec2{0, kRowHeight});
  }
  engine::SceneObject* column_obj = group->parent();
  if (!column_obj) return;
  for (size_t i = static_cast<size_t>(group->sibling_index()) + 1; i < column_obj->child_count(); ++i) {
    engine::RectTransform& rt = column_obj->child(i)->rect();
    rt.set_anchored_position(rt.anchored_position() - engine::Vec2{0, kRowHeight});
  }
}

void MenuSettings::ShowCursorTuning(bool shown) {
  // The speed and long-press rows follow the switch; shown again in the reverse order they were hidden.
  if (cursorRows.size() < 3) return;
  if (shown) {
    // Entry 0 is the switch itself and is never touched. Stopping at 1 also keeps the unsigned
    // index from wrapping below zero.
    for (size_t i = cursorRows.size() - 1; i >= 1; --i)
      if (cursorRows[i]) ShowRowAndOpenGap(*cursorRows[i]);
  } else {
    // The rows may already be hidden, by Awake or an earlier switch-off; the active check keeps
    // their height from being removed again.
    for (size_t i = 1; i < cursorRows.size(); ++i)
      if (cursorRows[i] && cursorRows[i]->active_self()) HideRowAndCloseGap(*cursorRows[i]);
  }
  // Showing and hiding rows shifts cards but leaves the dividers and the column's own height
  // stale.
  TidyColumn();
}

void MenuSettings::HideRowsThatDoNotApply() {
  GameData* data = services().gameData;
  SdkProxyController* sdk = SdkProxyController::Instance();
  // Without the publisher's SDK none of its pages are offered.
  const bool help = sdk && sdk->IsHelp();
  const bool more = sdk && sdk->IsMore();
  const bool privacy = sdk && (sdk->IsPrivacy() || sdk->IsProtocol());
  // The vibration row goes when the device cannot vibrate, and also when there is no game data to
  // ask.
  if (!optionalButtons.empty() && optionalButtons[0] && !(data && data->IsVibrationPossible()))
    HideRowAndCloseGap(*optionalButtons[0]);
  if (howToPlayButton && !HasTutorial()) HideRowAndCloseGap(*howToPlayButton);
  // The cursor's switch is there for every player the mode is offered to, so it can be turned back on;
  // its speed and long-press rows only while the mode is on.
  for (size_t i = 0; i < cursorRows.size(); ++i) {
    // With the mode possible but off, row 0 stays and the others go; without game data all of them
    // go.
    const bool shown = data && (i == 0 ? data->IsCursorPossible() : data->IsCursorOn());
    if (cursorRows[i] && !shown) HideRowAndCloseGap(*cursorRows[i]);
  }
  if (helpButton && !help) HideRowAndCloseGap(*helpButton);
  if (moreGameButton && !more) HideRowAndCloseGap(*moreGameButton);
  if (privacyButton && !privacy) HideRowAndCloseGap(*privacyButton);
}

void MenuSettings::TidyColumn() {
  if (!column) return;
  float bottom = 0;
  for (size_t i = 0; i < column->child_count(); ++i) {
    engine::SceneObject* group = column->child(i);
    if (!group->active_self()) continue;
    const engine::RectTransform& g = group->rect();
    // The distance from the column's top to the card's lower edge, for cards anchored at the top.
    // A card at y -300, 200 high, ends at 500 with pivot y 1 and at 400 with pivot y 0.5.
    bottom = std::max(bottom, -g.anchored_position().y + g.size().y * g.pivot().y);
    // The lowest row left in a card needs no divider under it.
    engine::SceneObject* last = nullptr;
    for (size_t j = 0; j < group->child_count(); ++j) {
      engine::SceneObject* row = group->child(j);
      if (!IsRow(*row) || !row->active_self()) continue;
      // Switched on for each visible row first, because the row that was last on the previous pass
      // may now have another below it.
      if (engine::SceneObject* line = FindBelow(*row, "Separator")) line->SetActive(true);
      // The lowest row is found by position, not by sibling order.
      if (!last || row->rect().anchored_position().y < last->rect().anchored_position().y) last = row;
    }
    if (last)
      if (engine::SceneObject* line = FindBelow(*last, "Separator")) line->SetActive(false);
  }
  // With no card left, bottom is 0 and only the padding remains.
  column->rect().SetSizeWithCurrentAnchors(1, bottom + columnBottomPadding);
}

void MenuSettings::AddClickSounds() {
  std::vector<engine::Button*> buttons;
  // Inactive buttons are included so that cursor rows shown later also click. Each call adds
  // another listener, so this runs once, from Awake.
  object().GetComponentsInChildren(buttons, /*include_inactive=*/true);
  for (engine::Button* b : buttons) b->onClick.AddListener([this] { PlaySound(SoundCode::ButtonClick); });
}

// ---- Buttons ------------------------------------------------------------------------

bool MenuSettings::HasTutorial() const {
  // Awake already asks this through HideRowsThatDoNotApply, so the controller must be set before
  // the screen awakes, or the how-to-play row is hidden.
  MenuController* c = controller();
  return c && c->templates().GetScreen(MenuController::kTutorial);
}

void MenuSettings::OnClickHowToPlay() {
  // Resetting the basics for a tutorial that cannot open would only lose the player's place.
  if (!HasTutorial()) return;
  FireSettingsEvent(*this, "opt_howtoplay");
  // The tutorial starts again from its first step; the basics, the other sets and the saved
  // games are the player's and stay as they are.
  if (GameData* data = services().gameData) data->SetTutorialProgress({0, 0});
  if (Marketing* m = services().marketing) {
    m->data().SetInt("tutuvariant", 1);
    m->PasteTimestampForEvent("tutustep_tstmp", /*to_remove=*/true);
  }
  // Comes last, so the progress is already reset when the tutorial opens.
  if (MenuController* c = controller()) c->OpenScreenAndCleanQueue(MenuController::kTutorial, MenuController::kMainMenu);
}

void MenuSettings::OnClickTerms() {
  FireSettingsEvent(*this, "opt_terms");
  if (SdkProxyController* sdk = SdkProxyController::Instance()) sdk->OpenTerms();
}

void MenuSettings::OnClickPrivacy() {
  FireSettingsEvent(*this, "opt_privacy");
  if (SdkProxyController* sdk = SdkProxyController::Instance()) sdk->OpenPrivacy();
}

void MenuSettings::OnClickHelp() {
  // The instance is looked up at each press instead of being kept from Awake, and a press without
  // one does nothing.
  if (SdkProxyController* sdk = SdkProxyController::Instance()) sdk->OpenHelp();
}

void MenuSettings::OnClickGameMode() { OpenMenu(kGameModePage); }

void MenuSettings::OnClickMoreGames() {
  if (SdkProxyController* sdk = SdkProxyController::Instance()) sdk->OnMoreGames();
}

// ---- Component hooks ------------------------------------------------------------------

void MenuSettings::OnActivate() {
  MenuScreen::OnActivate();
  GameData* data = services().gameData;
  // Runs again whenever the screen is uncovered, so a mode changed on a page above it shows on
  // return. Without game data the easy caption is used.
  if (nonogramMode) SetLocalizationKey(*nonogramMode, data && data->IsHeartlessMode() ? kModeClassicKey : kModeEasyKey);
}

void MenuSettings::Awake() {
  // Listeners are bound here and not on the template, because copied listeners would still point
  // at the template. Rows are hidden before TidyColumn, which measures only what is left visible.
  MenuScreen::Awake();
  FireSettingsEvent(*this, "settings_screen");
  BindWidgets();
  HideRowsThatDoNotApply();
  TidyColumn();
  AddClickSounds();
  onBackButton.AddListener([this] { CloseMenu(); });
}

}  // namespace nonogram

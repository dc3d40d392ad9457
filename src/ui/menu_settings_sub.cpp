/*
 * Keeps the game-mode switch, the stored mode and the page's layout in step. Awake reads the mode
 * from GameData before it binds the switch, OnModeChanged writes a change back and may raise the
 * alert, and Start fits the layout to the description. GameData may be absent: the switch is then
 * left unbound.
 */
#include "ui/menu_settings_sub.h"

#include "data/game_data.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "ui/alert_game_mode.h"
#include "ui/menu_button_toggle.h"
#include "ui/menu_controller.h"
#include "ui/menu_settings_page.h"

namespace nonogram {

float MenuSettingsSub::AnimateAppear() { return SlidePageIn(*this, appearTime); }

float MenuSettingsSub::AnimateDisappear() { return SlidePageOut(*this, appearTime); }

void MenuSettingsSub::OnModeChanged(bool classic) {
  GameData* data = services().gameData;
  // The mode at opening counts, not the previous one: a page opened with the classic mode off can
  // go on and off again without the alert.
  if (classic_at_open_ && !classic && !_alertWasShown) {
    _alertWasShown = true;
    if (MenuController* c = controller()) OpenAlertGameMode(*c);
  }
  if (data) data->SetHeartlessMode(classic);
  FireSettingsEvent(*this, classic ? "opt_gamemode_classic" : "opt_gamemode_standard");
}

void MenuSettingsSub::Awake() {
  MenuScreen::Awake();
  GameData* data = services().gameData;
  classic_at_open_ = data && data->IsHeartlessMode();
  if (nonogramMode && data) {
    nonogramMode->Configure([data] { return data->IsHeartlessMode(); },
                            [this](bool classic) { OnModeChanged(classic); });
  }
  FireSettingsEvent(*this, "opt_gamemode");
  onBackButton.AddListener([this] { CloseMenu(); });
}

void MenuSettingsSub::Start() {
  if (!description1Text) return;
  const float gained = FitTextHeight(*description1Text);
  if (toggle2Block) {
    engine::RectTransform& rt = toggle2Block->rect();
    // y points up: 30 units gained lower the block by 30, and a loss raises it.
    rt.set_anchored_position(rt.anchored_position() - engine::Vec2{0, gained});
  }
}

}  // namespace nonogram

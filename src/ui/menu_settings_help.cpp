/*
 * Runs the help page: it slides in and out with the shared page slide, closes on the back key, and
 * at start fits the text's height and passes the change on to the card.
 */
#include "ui/menu_settings_help.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "ui/menu_settings_page.h"

namespace nonogram {

float MenuSettingsHelp::AnimateAppear() { return SlidePageIn(*this, appearTime); }

float MenuSettingsHelp::AnimateDisappear() { return SlidePageOut(*this, appearTime); }

void MenuSettingsHelp::Awake() {
  MenuScreen::Awake();
  onBackButton.AddListener([this] { CloseMenu(); });
}

void MenuSettingsHelp::Start() {
  if (!description1Text) return;
  const float gained = FitTextHeight(*description1Text);
  if (descriptionCard) {
    engine::RectTransform& rt = descriptionCard->rect();
    // Adding only the difference keeps the card's space around the text; a negative one shrinks
    // the card.
    rt.SetSizeWithCurrentAnchors(1, rt.size().y + gained);
  }
}

}  // namespace nonogram

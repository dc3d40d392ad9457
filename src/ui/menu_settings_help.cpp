#include "ui/menu_settings_help.h"

#include "engine/scene/clone_map.h"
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
  if (description1Text) FitTextHeight(*description1Text);
}

void MenuSettingsHelp::RemapReferences(const engine::CloneMap& map) {
  MenuScreen::RemapReferences(map);
  map.Remap(description1Text);
}

}  // namespace nonogram

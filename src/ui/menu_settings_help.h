// The help page: a title and the rules as text, in a card that grows with
// the text. It slides in from the right and back out like the game-mode page.
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "ui/menu_screen.h"

namespace nonogram {

class MenuSettingsHelp : public engine::Cloneable<MenuSettingsHelp, MenuScreen> {
 public:
  // The page's screen name.
  static constexpr const char* kName = "Settings Help";

  // Seconds the page takes to slide in (half of it to slide out).
  float appearTime = 1;
  // The help text (optional).
  engine::Ref<engine::Label> description1Text{this};
  // The card around the text (optional); it grows and shrinks with the text.
  engine::Ref<engine::SceneObject> descriptionCard{this};

  // Slides in from the right (none without a panel or with "No delay").
  float AnimateAppear() override;
  // Slides out to the right.
  float AnimateDisappear() override;

  // The back key closes the page.
  void Awake() override;
  // Once the text is in: the description as tall as its text.
  void Start() override;
};

}  // namespace nonogram

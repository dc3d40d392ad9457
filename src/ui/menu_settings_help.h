// The help page: a title and the rules as text, in a card that grows with
// the text. It slides in from the right and back out like the game-mode page.
#pragma once

#include "ui/menu_screen.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace nonogram {

class MenuSettingsHelp : public engine::Cloneable<MenuSettingsHelp, MenuScreen> {
 public:
  // The page's screen name.
  static constexpr const char* kName = "Settings Help";

  // Seconds the page takes to slide in (half of it to slide out).
  float appearTime = 1;
  // The help text (optional).
  engine::Label* description1Text = nullptr;
  // The card around the text (optional); it grows and shrinks with the text.
  engine::SceneObject* descriptionCard = nullptr;

  // Slides in from the right (none without a panel or with "No delay").
  float AnimateAppear() override;
  // Slides out to the right.
  float AnimateDisappear() override;

  // The back key closes the page.
  void Awake() override;
  // Once the text is in: the description as tall as its text.
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace nonogram

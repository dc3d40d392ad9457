// The tutorial's screens: "Tutorial" (the play screen with the advice panel,
// the highlight frames and the step engine) and "Tutorial End" (the card
// that sends the player off to play).
//
//   Tutorial               page, MenuScreen, GameTutorial
//     SafeArea             TutorialLayout places the rows
//       Header             back (asks to skip), caption, ButtonSkip
//       Advice             Info Panel: Caption, Text, Step, ButtonAdvice
//       Status             the hearts
//       Board Area         the board; Highlights over its cells
//       Tools              the switch (SwitchDot, SwitchCross), ButtonHint
//       Overlays           what a step places (the animators), cleared at every step
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "tutorial/tutorial_content.h"

namespace nonogram {

class ScreenTemplates;

// Registers "Tutorial" over `content` and "Tutorial End".
void RegisterTutorialScreens(ScreenTemplates& templates, std::shared_ptr<const TutorialContent> content);

// Places the tutorial's rows. Portrait: header, advice, hearts, the board
// and the tools under it. Landscape: the board on the left, the advice,
// hearts and tools stacked in the panel on its right.
class TutorialLayout : public engine::Cloneable<TutorialLayout> {
 public:
  engine::Ref<engine::SceneObject> content{this};
  engine::Ref<engine::SceneObject> advice{this};
  engine::Ref<engine::SceneObject> status{this};
  engine::Ref<engine::SceneObject> boardArea{this};
  engine::Ref<engine::SceneObject> toolRow{this};

  void OnEnable() override { Arrange(); }
  void OnRectTransformDimensionsChange() override { Arrange(); }
  void Update() override;

 private:
  void Arrange();
  engine::Vec2 arranged_{0, 0};
};

}  // namespace nonogram

// Where the game screen's parts go: the status row (hearts or the classic
// counter), the board and the tool row, for portrait and for landscape. The
// sizes are the screen builder's too.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace nonogram {

namespace game_screen {
inline constexpr float kSwitchWidth = 440;
inline constexpr float kSwitchHeight = 132;
inline constexpr float kStatusHeight = 120;    // the hearts, or the classic mode's counter
inline constexpr float kToolButtonSize = 140;  // the hint and free-hint buttons
inline constexpr float kToolRowWidth = 960;    // free hint · switch · hint
inline constexpr float kToolRowHeight = 150;
}  // namespace game_screen

// Keeps the board square and as large as the screen allows. Portrait: the
// status row under the header, the board, and the tool row centred in the
// space left below it (where the thumb is). Landscape (tablets, or a wide
// window): the board on the left under the header, the status row and the
// tools stacked in the panel to its right.
class GameLayout : public engine::Cloneable<GameLayout> {
 public:
  engine::Ref<engine::SceneObject> content{this};    // the safe area the rows share
  engine::Ref<engine::SceneObject> status{this};     // the hearts or the classic counter
  engine::Ref<engine::SceneObject> boardArea{this};  // the board with its clues
  engine::Ref<engine::SceneObject> toolRow{this};    // free hint, switch and hint

  void OnEnable() override { Arrange(); }
  void OnRectTransformDimensionsChange() override { Arrange(); }
  // A canvas rescaled while the screen was being opened changes the safe area without telling it.
  void Update() override;

 private:
  void Arrange();
  void ArrangePortrait(engine::Vec2 size);
  void ArrangeLandscape(engine::Vec2 size);
  // A row (free hint · switch · hint) or a stack (the switch over the two buttons).
  void StackTools(bool stacked);

  engine::Vec2 arranged_{0, 0};
};

}  // namespace nonogram

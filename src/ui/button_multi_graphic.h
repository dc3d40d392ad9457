// A button that tints all its parts: every graphic under the parent of its
// target graphic (the fill, the caption, the icon) takes the colour of the
// button's state, so a pressed or disabled button looks so as a whole.
// Only the colour-tint transition is supported.
#pragma once

#include <vector>

#include "engine/ui/button.h"

namespace nonogram {

class ButtonMultiGraphic : public engine::Cloneable<ButtonMultiGraphic, engine::Button> {
 public:
  // A button with the default colour set.
  ButtonMultiGraphic() = default;
  // Copies the settings; the copy finds its own graphics on first use.
  ButtonMultiGraphic(const ButtonMultiGraphic& other) : engine::Cloneable<ButtonMultiGraphic, engine::Button>(other) {}
  ButtonMultiGraphic& operator=(const ButtonMultiGraphic&) = delete;

  // The graphics the button tints, found on first use (inactive ones included) and kept.
  const std::vector<engine::Graphic*>& Graphics();

 protected:
  // Cross-fades every graphic to the state's colour × the colour multiplier.
  void DoStateTransition(State state, bool instant) override;

 private:
  std::vector<engine::Graphic*> m_graphics;
  bool searched_ = false;
};

}  // namespace nonogram

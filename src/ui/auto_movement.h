// A small component the layout puts on screen objects that keep turning
// (a spinner, the long press's ring in "Cursor Info").
#pragma once

#include <array>

#include "engine/scene/component.h"

namespace nonogram {

// Turns its object by `rotationSpeed` degrees per second times the frame
// time. The interface is flat: only the turn about z (index 2) shows; x and y
// are kept so content made for three axes reads the same.
class AutoMovement : public engine::Cloneable<AutoMovement> {
 public:
  std::array<float, 3> rotationSpeed{0, 0, 0};
  void Update() override;
};

}  // namespace nonogram

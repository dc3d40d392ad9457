/*
 * Finds the receiver that governs a canvas and checks its state; a canvas with no receiver takes
 * no input.
 */
#include "engine/ui/input_receiver.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

InputReceiver* InputReceiver::For(const Canvas& canvas) {
  return canvas.object().GetComponentInParent<InputReceiver>();
}

bool InputReceiver::Accepts(const Canvas& canvas) {
  InputReceiver* r = For(canvas);
  return r && r->IsActiveAndEnabled();
}

}  // namespace engine

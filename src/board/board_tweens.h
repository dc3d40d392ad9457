// The board's use of the scene's tween manager: stopping the animations tied
// to an object.
#pragma once

namespace engine {
class Scene;
}

namespace nonogram {

// Stops the tweens of `target`; with `complete` they jump to their end first.
void KillTweens(engine::Scene& scene, const void* target, bool complete = false);

}  // namespace nonogram

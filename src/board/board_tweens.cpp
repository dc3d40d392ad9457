/*
 * Passes a stop request to the scene's tween manager and ignores a null target.
 */
#include "board/board_tweens.h"

#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

namespace nonogram {

void KillTweens(engine::Scene& scene, const void* target, bool complete) {
  if (!target) return;
  scene.tweens().Kill(target, complete);
}

}  // namespace nonogram

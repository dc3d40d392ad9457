/*
 * Runs three independent layout steps, each working on the object its component sits on or on
 * references set beforehand. The flash and the background act once from their hooks, while the
 * alignment happens when a caller asks for it. Missing references are tolerated.
 */
#include "ui/layout_pieces.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweens.h"

namespace nonogram {

// ---- FlashAnimation -------------------------------------------------------------------

void FlashAnimation::Start() {
  engine::SceneObject* self = &object();
  engine::Scene* in = &scene();
  // Both the early exits and the end of the fade go through this one step, so the object is
  // removed in each case.
  auto done = [in, self] { in->Destroy(self); };
  if (!targetObject) {
    done();
    return;
  }
  auto fade = engine::FadeTo(targetObject, 0, lenght);
  if (!fade) {  // no tween manager: the fade is over at once
    done();
    return;
  }
  fade->SetEase(engine::Ease::OutSine).OnComplete(done);
}

// ---- BackgroundController ----------------------------------------------------------------

void BackgroundController::Awake() {
  const bool tablet = isTablet && isTablet();
  engine::SceneObject* keep = tablet ? versionForIPad : versionForIPhone;
  engine::SceneObject* drop = tablet ? versionForIPhone : versionForIPad;
  if (keep) keep->SetActive(true);
  // One object may serve as both versions, and then it must survive.
  if (drop && drop != keep) scene().Destroy(drop);
  (tablet ? versionForIPhone : versionForIPad) = nullptr;
}

// ---- Aligner -------------------------------------------------------------------------------

void Aligner::Align() {
  if (!text) return;
  engine::SceneObject* parent = object().parent();
  if (!parent) return;
  float width = text->object().rect().size().x;
  engine::RectTransform& rt = parent->rect();
  // With a rectangle 200 wide and a preferred width of 120, x becomes -160.
  rt.set_anchored_position({-(width + text->preferred_width()) / 2, rt.anchored_position().y});
}

}  // namespace nonogram

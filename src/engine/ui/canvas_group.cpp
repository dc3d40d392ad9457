/*
 * Works out the alpha, interactability and raycast blocking of an object by walking up its parents
 * and combining the groups found. Nothing is cached, so each query sees the current tree. Buttons
 * do keep their state, so Changed refreshes those below the group.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace engine {

namespace {
// Walks the groups that count for `obj`, innermost first; `fn` returns false to stop.
template <class Fn>
void ForEachGroup(const SceneObject& obj, Fn&& fn) {
  for (const SceneObject* o = &obj; o; o = o->parent()) {
    bool top = false;
    for (auto& c : o->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      // A disabled group neither counts nor cuts off the groups above it.
      if (!g || g->destroyed() || !g->enabled()) continue;
      if (!fn(*g)) return;
      top = top || g->ignore_parent_groups();
    }
    // Tested after the component loop, so other groups on the same object still count.
    if (top) return;
  }
}
}  // namespace

void CanvasGroup::set_alpha(float a) {
  a = Clamp01(a);
  if (alpha_ == a) return;
  alpha_ = a;
  // Button states do not depend on alpha, so no refresh is needed.
  scene().MarkDirty();
}

void CanvasGroup::set_interactable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  Changed();
}

void CanvasGroup::set_ignore_parent_groups(bool on) {
  if (ignore_parent_groups_ == on) return;
  ignore_parent_groups_ = on;
  Changed();
}

void CanvasGroup::Changed() {
  scene().MarkDirty();
  // Controls below show their disabled look when the group stops them.
  std::vector<Button*> buttons;
  object().GetComponentsInChildren(buttons);
  for (Button* b : buttons) b->RefreshState();
}

void CanvasGroup::OnEnable() { Changed(); }
void CanvasGroup::OnDisable() { Changed(); }

float CanvasGroup::AlphaOf(const SceneObject& obj) {
  float a = 1;
  ForEachGroup(obj, [&](const CanvasGroup& g) {
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
    a *= g.alpha_;
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& obj) {
  bool ok = true;
  // The assigned value is also returned, so the first false ends the walk; without groups the
  // answer is true.
  ForEachGroup(obj, [&](const CanvasGroup& g) { return ok = g.interactable_; });
  return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& obj) {
  bool ok = true;
  ForEachGroup(obj, [&](const CanvasGroup& g) { return ok = g.blocks_raycasts_; });
  return ok;
}

}  // namespace engine

/*
 * Passes a button's state colour on to a cached list of graphics gathered from the target
 * graphic's parent. A transition first makes sure the target is still live, then fills the list if
 * needed, drops entries that are gone, and starts one fade on each that remains.
 */
#include "ui/button_multi_graphic.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/component_liveness.h"
#include "engine/ui/graphic.h"

namespace nonogram {

const std::vector<engine::Graphic*>& ButtonMultiGraphic::Graphics() {
  // Without a target the flag stays false, so a later call can still search.
  if (!searched_ && target_graphic()) {
    searched_ = true;
    engine::SceneObject& target = target_graphic()->object();
    engine::SceneObject& root = target.parent() ? *target.parent() : target;
    root.GetComponentsInChildren(m_graphics, /*include_inactive=*/true);
  }
  return m_graphics;
}

void ButtonMultiGraphic::DoStateTransition(State state, bool instant) {
  if (!object().active_in_hierarchy()) return;
  if (transition() != Transition::ColorTint) return;  // other transitions are not supported
  if (!target_graphic()) return;
  if (!engine::IsLiveComponent(scene(), target_graphic())) return;
  const std::vector<engine::Graphic*>& cached = Graphics();
  // Parts may be removed on their own: only those still under the button's
  // parts are touched.
  engine::SceneObject& target = target_graphic()->object();
  std::vector<engine::Graphic*> present;
  (target.parent() ? *target.parent() : target).GetComponentsInChildren(present, /*include_inactive=*/true);
  // Pointers are only compared with the fresh search, so a removed graphic is dropped without
  // being dereferenced; `cached` refers to this same list.
  std::erase_if(m_graphics, [&](engine::Graphic* g) {
    return std::find(present.begin(), present.end(), g) == present.end();
  });
  const ColorBlock& set = colors();
  engine::Color c = set.For(state);
  float m = set.color_multiplier;
  engine::Color tinted{engine::Clamp01(c.r * m), engine::Clamp01(c.g * m), engine::Clamp01(c.b * m),
                       engine::Clamp01(c.a * m)};
  for (engine::Graphic* g : cached) g->CrossFadeTint(tinted, instant ? 0.f : set.fade_duration);
}

}  // namespace nonogram

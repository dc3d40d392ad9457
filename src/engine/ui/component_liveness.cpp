/*
 * Walks the scene's object tree with an explicit stack and compares addresses against each
 * object's components. A pointer that is not found costs a full walk, so the price grows with the
 * scene.
 */
#include "engine/ui/component_liveness.h"

#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

bool IsLiveComponent(const Scene& scene, const Component* c) {
  if (!c) return false;
  std::vector<const SceneObject*> stack;
  for (size_t i = 0; i < scene.root_count(); ++i) stack.push_back(scene.root(i));
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    for (auto& own : o->components())
      if (own.get() == c) return !c->destroyed();
    for (size_t i = 0; i < o->child_count(); ++i) stack.push_back(o->child(i));
  }
  return false;
}

}  // namespace engine

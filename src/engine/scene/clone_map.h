// Maps originals to their copies while a tree is cloned, so components can
// point their references at the copy's own children.
#pragma once

#include <unordered_map>

#include "engine/scene/component.h"

namespace engine {

class SceneObject;

class CloneMap {
 public:
  void Add(const SceneObject* from, SceneObject* to) { objects_[from] = to; }
  void Add(const Component* from, Component* to) { components_[dynamic_cast<const void*>(from)] = to; }

  // A reference into the cloned tree becomes the copy's; others stay as they are.
  void Remap(SceneObject*& p) const {
    if (auto it = objects_.find(p); it != objects_.end()) p = it->second;
  }
  template <class T>
  void Remap(T*& p) const {
    if (!p) return;
    if (auto it = components_.find(dynamic_cast<const void*>(p)); it != components_.end())
      if (auto* cast = dynamic_cast<T*>(it->second)) p = cast;
  }

 private:
  std::unordered_map<const SceneObject*, SceneObject*> objects_;
  std::unordered_map<const void*, Component*> components_;
};

}  // namespace engine

// A node of the scene tree: a name, an active flag, a rectangle, children
// and components. The scene owns root objects; objects own their children.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

namespace engine {

class Scene;

class SceneObject final {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Scene& scene() const { return *scene_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  // "Root/Child/Leaf": the names from the root down.
  std::string Path() const;

  // --- Activity.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }
  bool pending_destroy() const { return pending_destroy_; }
  // Destroyed or marked for destruction, itself or through a parent.
  bool gone() const;

  // --- Tree.
  SceneObject* parent() const { return parent_; }
  size_t child_count() const { return children_.size(); }
  SceneObject* child(size_t i) const { return children_[i].get(); }
  // Moves this object under `parent` (nullptr: a root), at `index` or last.
  void SetParent(SceneObject* parent, int index = -1);
  int sibling_index() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Creates an empty child (active, stretched rectangle defaults are the caller's).
  SceneObject* AddChild(std::string name);
  // Child by name, or by a "a/b/c" path of names; nullptr when absent.
  SceneObject* Find(const std::string& path) const;
  bool IsChildOf(const SceneObject* ancestor) const;

  RectTransform& rect() { return rect_; }
  const RectTransform& rect() const { return rect_; }
  // For a root object: from its own space to screen pixels (set by its canvas).
  const Affine& root_transform() const { return root_transform_; }
  void set_root_transform(const Affine& t);

  // --- Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren(out, include_inactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Removes a component at the end of the frame.
  void RemoveComponent(Component* c);

 private:
  friend class Scene;
  friend class Component;
  friend class RectTransform;
  void Attach(std::unique_ptr<Component> c);
  void UpdateActiveInHierarchy(bool parent_active);
  void RefreshActivity();
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);

  Scene* scene_;
  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform rect_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool destroyed_ = false;
  bool pending_destroy_ = false;
  Affine root_transform_;
  Vec2 last_size_{-1, -1};  // for rectangle-size notifications
};

}  // namespace engine

/*
 * Keeps the scene tree's links and turns activity changes into component callbacks. An object is
 * active in the hierarchy when its own flag and its parent's state are both on; a change calls its
 * components first and then passes down to the children. Attaching a component or moving an object
 * goes through the same activation path, while Start and removal are queued with the scene.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), rect_(*this) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::set_root_transform(const Affine& t) {
  root_transform_ = t;
  scene_->MarkDirty();
}

void SceneObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  RefreshActivity();
  scene_->MarkDirty();
}

void SceneObject::RefreshActivity() {
  // A root counts as having an active parent.
  UpdateActiveInHierarchy(parent_ ? parent_->active_in_hierarchy_ : true);
}

void SceneObject::ActivateComponent(Component& c) {
  if (c.destroyed_) return;
  // Awake runs once, even for a disabled component, the first time its object is active.
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Awake may have disabled, deactivated or destroyed things, so every condition is read after it.
  if (c.enabled_ && !c.enable_called_ && active_in_hierarchy_ && !c.destroyed_) {
    c.enable_called_ = true;
    c.OnEnable();
  }
  if (!c.started_ && !c.destroyed_) scene_->QueueStart(&c);
}

void SceneObject::DeactivateComponent(Component& c) {
  if (c.enable_called_) {
    c.enable_called_ = false;
    // Routines end before OnDisable and do not resume on re-enabling; scheduled calls are not
    // cancelled here.
    scene_->routines().StopAll(&c);
    c.OnDisable();
  }
}

void SceneObject::UpdateActiveInHierarchy(bool parent_active) {
  bool now = parent_active && active_self_;
  // With an inactive parent, SetActive(true) changes only active_self_: now is still false and no
  // callback runs.
  if (now == active_in_hierarchy_ || destroyed_) return;
  active_in_hierarchy_ = now;
  // Snapshots: a callback may add components or children.
  std::vector<Component*> comps;
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    // The nested call has already brought the components to the newer state, so going on would
    // undo it.
    if (active_in_hierarchy_ != now) return;  // a callback toggled us again
    if (now)
      ActivateComponent(*c);
    else
      DeactivateComponent(*c);
  }
  std::vector<SceneObject*> kids;
  for (auto& ch : children_) kids.push_back(ch.get());
  // Children that a callback moved elsewhere were refreshed by SetParent and are skipped.
  for (SceneObject* ch : kids)
    if (ch->parent_ == this) ch->UpdateActiveInHierarchy(active_in_hierarchy_);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner link and ownership are set before activation, so Awake can already reach its object
  // and find the component there.
  raw->object_ = this;
  components_.push_back(std::move(c));
  if (gone()) scene_->MarkGone(raw);  // added to something that goes away
  if (active_in_hierarchy_) ActivateComponent(*raw);
  scene_->MarkDirty();
}

void SceneObject::RemoveComponent(Component* c) {
  if (!c || c->destroyed_) return;
  if (c->remove_pending_) return;
  scene_->MarkComponentForRemoval(c);
}

void SceneObject::SetParent(SceneObject* parent, int index) {
  // Refuses a move that would make the object its own ancestor.
  if (parent == this || (parent && parent->IsChildOf(this))) return;
  // Detaching first means index counts the siblings without this object: in A, B, C, moving A to 2
  // gives B, C, A. A negative or too large index means last.
  std::unique_ptr<SceneObject> self = scene_->Detach(this);
  auto& list = parent ? parent->children_ : scene_->roots_;
  if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
  parent_ = parent;
  list.insert(list.begin() + index, std::move(self));
  RefreshActivity();
  scene_->MarkDirty();
}

int SceneObject::sibling_index() const {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  // A destroyed object has left its parent's list and gets -1.
  return -1;
}

void SceneObject::SetSiblingIndex(int index) { SetParent(parent_, index); }

void SceneObject::SetAsLastSibling() { SetParent(parent_, -1); }

SceneObject* SceneObject::AddChild(std::string name) { return scene_->CreateObject(std::move(name), this); }

SceneObject* SceneObject::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto& ch : children_) {
    if (ch->name_ != head || ch->destroyed_) continue;
    if (slash == std::string::npos) return ch.get();
    // Siblings may share a name: for "a/b", if the first "a" has no "b", the search goes on to the
    // next "a".
    if (SceneObject* found = ch->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool SceneObject::gone() const {
  // A destroyed object's parent may be freed already: stop there.
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o->destroyed_ || o->pending_destroy_) return true;
  return false;
}

// An object is not its own child here, which is why SetParent tests for itself separately.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

}  // namespace engine

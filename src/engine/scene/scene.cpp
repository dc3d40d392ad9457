/*
 * Runs a scene's object lifecycle: creating, cloning, starting, updating and destroying objects,
 * and telling components when a rectangle's size changes. Destruction has two stages. Addresses
 * first go into gone_, which the scheduler, routines and tweens consult through one shared check;
 * later the callbacks run and ownership moves to the graveyards, whose memory RunEndOfFrame
 * releases. Passes that call components gather raw pointers first and then call, which works
 * because destroyed objects stay allocated until that release.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/clone_map.h"
#include "engine/tween/tween_manager.h"

namespace engine {

Scene::Scene(Clock& clock)
    : clock_(clock), scheduler_(clock), routines_(clock), tweens_(std::make_unique<TweenManager>()) {
  // The check captures this, so the three services depend on the scene staying at one address.
  GoneCheck gone = [this](const void* address) { return IsGone(address); };
  scheduler_.set_gone_check(gone);
  routines_.set_gone_check(gone);
  tweens_->set_gone_check(gone);
}

Scene::~Scene() {
  // Tear down in tree order so OnDestroy sees a consistent scene.
  while (!roots_.empty()) DestroyNow(roots_.back().get());
  graveyard_.clear();
  component_graveyard_.clear();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  auto obj = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* raw = obj.get();
  raw->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(obj));
  if (parent && parent->gone()) MarkGone(raw, false);  // goes with its parent
  // A new object begins inactive in the hierarchy; this switches it on when its parent is active
  // or it is a root.
  raw->RefreshActivity();
  MarkDirty();
  return raw;
}

// Hands ownership to the caller but leaves parent_ as it was, so the caller must store the object
// and update the link if needed. Returns null when the object is no longer in its parent's list.
std::unique_ptr<SceneObject> Scene::Detach(SceneObject* obj) {
  auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == obj) {
      std::unique_ptr<SceneObject> out = std::move(*it);
      list.erase(it);
      return out;
    }
  return nullptr;
}

// Copies parent before children and fills the map with old-to-new pairs. No callback runs here:
// the copies stay inactive in the hierarchy until Instantiate has remapped their references.
SceneObject* Scene::CloneTree(const SceneObject& src, SceneObject* parent, CloneMap& map,
                              std::vector<Component*>& made) {
  auto obj = std::make_unique<SceneObject>(*this, src.name_);
  SceneObject* raw = obj.get();
  raw->parent_ = parent;
  raw->active_self_ = src.active_self_;
  raw->rect_.CopyFrom(src.rect_);
  raw->root_transform_ = src.root_transform_;
  (parent ? parent->children_ : roots_).push_back(std::move(obj));
  map.Add(&src, raw);
  for (auto& c : src.components_) {
    if (c->destroyed_) continue;
    std::unique_ptr<Component> copy = c->Clone();
    // A component whose Clone returns null is left out of the copy.
    if (!copy) continue;
    copy->object_ = raw;
    map.Add(c.get(), copy.get());
    made.push_back(copy.get());
    raw->components_.push_back(std::move(copy));
  }
  for (auto& ch : src.children_)
    if (!ch->destroyed_) CloneTree(*ch, raw, map, made);
  return raw;
}

SceneObject* Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
  if (!parent) parent = original.parent_;
  CloneMap map;
  std::vector<Component*> made;
  SceneObject* copy = CloneTree(original, parent, map, made);
  if (copy->gone()) MarkGone(copy, false);  // made under something that goes away
  // Remapping waits until the whole tree is copied, since a reference may point to a part cloned
  // later. It must also precede RefreshActivity, or Awake would see references to the original's
  // parts.
  for (Component* c : made) c->RemapAfterClone(map);
  copy->RefreshActivity();  // Awake / OnEnable for the active parts
  MarkDirty();
  return copy;
}

void Scene::Destroy(SceneObject* obj) {
  if (!obj || obj->destroyed_ || obj->pending_destroy_) return;
  // Only marks and queues; OnDisable and OnDestroy wait for RunEndOfFrame. The flag keeps the
  // object from being queued twice.
  obj->pending_destroy_ = true;
  pending_destroy_.push_back(obj);
  MarkGone(obj, true);
}

void Scene::Add(const void* address) {
  // Only addresses new to gone_ become fresh, so StopGone handles each once even when overlapping
  // subtrees are marked.
  if (gone_.insert(address).second) fresh_gone_.push_back(address);
}

void Scene::MarkGone(SceneObject* obj, bool stop) {
  std::vector<SceneObject*> stack{obj};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    Add(o);
    Add(&o->rect_);  // rectangle tweens target the transform itself
    for (auto& c : o->components_) MarkGone(c.get());
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  if (stop) StopGone();
}

void Scene::MarkGone(Component* c) {
  // Tweens may name a component by its most derived address or by its base.
  Add(c);
  // With multiple inheritance the two addresses can differ; when they are equal, the second Add
  // does nothing.
  Add(dynamic_cast<const void*>(c));
}

void Scene::StopGone() {
  // The scheduler and the routines also check before each call; ending them
  // here keeps their counts (and the main loop's wake-ups) honest.
  if (fresh_gone_.empty()) return;
  std::vector<const void*> fresh;
  // Swapping first means that anything marked during the loop lands in the emptied member, not in
  // the vector being walked.
  fresh.swap(fresh_gone_);
  for (const void* address : fresh) {
    scheduler_.CancelAll(address);
    routines_.StopAll(address);
  }
  tweens_->OnTargetsGone([this](const void* address) { return IsGone(address); });
}

void Scene::DestroyImmediate(SceneObject* obj) {
  if (!obj || obj->destroyed_) return;
  DestroyNow(obj);
}

void Scene::MarkComponentForRemoval(Component* c) {
  // The component stays attached, and its OnDisable and OnDestroy run at the end of the frame;
  // only its calls, routines and tweens end now.
  c->remove_pending_ = true;
  pending_component_destroy_.push_back(c);
  MarkGone(c);
  StopGone();
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  if (c->enable_called_) {
    // Cleared before the callback, so a deactivation from inside OnDisable cannot send it a second
    // time.
    c->enable_called_ = false;
    c->OnDisable();
  }
  c->destroyed_ = true;
  // OnDestroy pairs with Awake: a component that never became active gets neither.
  if (c->awoken_) c->OnDestroy();
  scheduler_.CancelAll(c);
  routines_.StopAll(c);
  // The queue holds raw pointers, so the entry must go before the component's memory is freed.
  pending_start_.erase(std::remove(pending_start_.begin(), pending_start_.end(), c), pending_start_.end());
}

void Scene::DestroyNow(SceneObject* obj) {
  // Gone first, so OnDisable and OnDestroy cannot start anything on the
  // subtree; what still runs for it dies once the subtree is down.
  MarkGone(obj, false);
  DestroyTree(obj);
  StopGone();
}

void Scene::DestroyTree(SceneObject* obj) {
  // Children first, so a parent's OnDestroy may still look at nothing stale.
  std::vector<SceneObject*> kids;
  // Each child removes itself from children_ as it is destroyed, so the loop needs its own list.
  for (auto& ch : obj->children_) kids.push_back(ch.get());
  for (SceneObject* ch : kids) DestroyTree(ch);
  obj->destroyed_ = true;
  for (auto& c : obj->components_) DestroyComponentNow(c.get());
  obj->active_in_hierarchy_ = false;
  // A child already destroyed by a sibling's callback is no longer listed, so Detach returns null
  // and it is not buried twice.
  if (auto owned = Detach(obj)) graveyard_.push_back(std::move(owned));
  MarkDirty();
}

template <class Fn>
void Scene::ForEachActiveComponent(Fn&& fn) {
  std::vector<Component*> list;
  std::vector<SceneObject*> stack;
  // Pushed in reverse so the stack pops in tree order: roots A (children B, C) and D are visited
  // A, B, C, D.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->active_in_hierarchy_) continue;
    for (auto& c : o->components_) list.push_back(c.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  // Activity is tested again just before each call, because an earlier callback may have disabled
  // or destroyed this component. Components added during the pass wait for the next one.
  for (Component* c : list)
    if (c->IsActiveAndEnabled()) fn(*c);
}

void Scene::QueueStart(Component* c) {
  // Enabling and disabling a component many times before it starts must not grow the list.
  if (c->start_queued_) return;
  c->start_queued_ = true;
  pending_start_.push_back(c);
}

void Scene::RunStarts() {
  std::vector<Component*> batch;
  // Components queued by a Start go into the emptied list and wait for the next call.
  batch.swap(pending_start_);
  for (Component* c : batch) {
    if (c->destroyed_ || c->started_) {
      c->start_queued_ = false;
      continue;
    }
    if (!c->IsActiveAndEnabled()) {
      // start_queued_ stays true here, so enabling the component later does not add a second
      // entry.
      pending_start_.push_back(c);  // starts when it first becomes active
      continue;
    }
    c->start_queued_ = false;
    // Set before Start, so that toggling the component inside Start does not queue it again.
    c->started_ = true;
    c->Start();
  }
}

void Scene::RunUpdates() {
  ForEachActiveComponent([](Component& c) {
    if (c.started_) c.Update();
  });
}

void Scene::RunEndOfFrame() {
  // Runs before destruction, so whatever these routines destroy still goes this frame.
  routines_.EndOfFrame();
  // Destruction may queue more destruction (OnDestroy destroying others).
  while (!pending_destroy_.empty() || !pending_component_destroy_.empty()) {
    std::vector<SceneObject*> objs;
    objs.swap(pending_destroy_);
    for (SceneObject* o : objs)
      if (!o->destroyed_) DestroyNow(o);
    std::vector<Component*> comps;
    comps.swap(pending_component_destroy_);
    for (Component* c : comps) {
      // Its object may have been destroyed in the loop above, taking the component with it.
      if (c->destroyed_) continue;
      DestroyComponentNow(c);
      StopGone();
      auto& list = c->object_->components_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          component_graveyard_.push_back(std::move(*it));
          list.erase(it);
          break;
        }
    }
  }
  // This also frees what DestroyImmediate took down earlier in the frame. It comes after the loop
  // because queued pointers may still refer to buried objects.
  graveyard_.clear();
  component_graveyard_.clear();
  gone_.clear();  // freed now: the addresses may be used again
}

void Scene::RunLayoutNotifications() {
  std::vector<Component*> notify;
  std::vector<std::pair<SceneObject*, Vec2>> stack;
  for (auto& r : roots_) stack.push_back({r.get(), {0, 0}});
  while (!stack.empty()) {
    auto [o, parent_size] = stack.back();
    stack.pop_back();
    if (!o->active_in_hierarchy_) continue;
    // A root has no parent rectangle, so its size_delta is its size; children resolve against the
    // size just computed for their parent.
    Vec2 size = o->parent_ ? o->rect_.SizeIn(parent_size) : o->rect_.size_delta();
    if (size != o->last_size_) {
      // last_size_ starts at -1, so the first measurement is stored silently: -1 to 100 sends
      // nothing, 100 to 120 notifies. A hidden object is skipped, and its change is noticed once
      // it is active again.
      bool first = o->last_size_.x < 0;
      o->last_size_ = size;
      if (!first)
        for (auto& c : o->components_) notify.push_back(c.get());
    }
    for (auto& ch : o->children_) stack.push_back({ch.get(), size});
  }
  for (Component* c : notify)
    if (c->IsActiveAndEnabled()) c->OnRectTransformDimensionsChange();
}

// Unlike RunUpdates, the application events also reach active components whose Start has not run
// yet.
void Scene::SendFocus(bool focused) {
  ForEachActiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}
void Scene::SendPause(bool paused) {
  ForEachActiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
}
void Scene::SendQuit() {
  ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

SceneObject* Scene::FindObject(const std::string& name) const {
  std::vector<SceneObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // Inactive objects match too, as do those only marked for destruction.
    if (o->name_ == name && !o->destroyed_) return o;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

}  // namespace engine

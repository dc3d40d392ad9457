// The scene: root objects, the frame's lifecycle passes (start, update,
// end-of-frame destruction, layout) and the services components reach
// through their scene (clock, scheduler, routines, tweens). Rendering and
// input are driven by the runtime above it.
//
// What goes away is never touched again: from the moment an object is
// marked for destruction (or destroyed at once), the addresses of it, its
// rectangle, its components and all of its children are "gone" until their
// memory is freed at the end of the frame. The tweens, delayed calls and
// routines aimed at them are killed then, and making new ones for them does
// nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/time/routine.h"
#include "engine/time/scheduler.h"

namespace engine {

class TweenManager;

class Scene {
 public:
  explicit Scene(Clock& clock);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  const Scheduler& scheduler() const { return scheduler_; }
  RoutineRunner& routines() { return routines_; }
  const RoutineRunner& routines() const { return routines_; }
  // The tween manager animating this scene's objects; every scene has one.
  TweenManager& tweens() const { return *tweens_; }
  // True for the address of an object, rectangle or component that is
  // destroyed or marked for destruction (and not yet freed).
  bool IsGone(const void* address) const { return !gone_.empty() && gone_.count(address) > 0; }

  // --- Objects.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // Copies `original` with all its children and components under `parent`
  // (nullptr: the original's parent). The copy is active if the original is.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  // Destroys at the end of the frame (after updates and routines).
  void Destroy(SceneObject* obj);
  // Destroys now: OnDisable/OnDestroy run and the object leaves the tree at
  // once; its memory is kept until the end of the frame, so callers that
  // still hold a pointer in this frame see destroyed() == true.
  void DestroyImmediate(SceneObject* obj);
  size_t root_count() const { return roots_.size(); }
  SceneObject* root(size_t i) const { return roots_[i].get(); }
  // First object with this name anywhere (depth first), or nullptr.
  SceneObject* FindObject(const std::string& name) const;

  // --- Frame passes, called by the runtime in this order.
  void RunStarts();     // Start for components that have not started yet
  void RunUpdates();    // Update on every active, enabled component
  void RunEndOfFrame(); // end-of-frame routines, then deferred destruction
  // Size-change notifications for rectangles whose size changed.
  void RunLayoutNotifications();
  // Components waiting for their Start (each once, however often it was enabled).
  size_t pending_start_count() const { return pending_start_.size(); }

  // --- Application events, sent to every active component.
  void SendFocus(bool focused);
  void SendPause(bool paused);
  void SendQuit();

  // --- Redraw tracking: anything visible that changes marks the scene dirty.
  void MarkDirty() { dirty_ = true; }
  bool dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }

 private:
  friend class SceneObject;
  void QueueStart(Component* c);
  void DestroyNow(SceneObject* obj);
  void DestroyTree(SceneObject* obj);
  // Records the subtree's addresses as gone; with `stop`, also ends what runs for them now.
  void MarkGone(SceneObject* obj, bool stop);
  void MarkGone(Component* c);
  void Add(const void* address);
  // Ends the tweens, calls and routines of what was marked gone since the last call.
  void StopGone();
  void MarkComponentForRemoval(Component* c);
  void DestroyComponentNow(Component* c);
  template <class Fn>
  void ForEachActiveComponent(Fn&& fn);
  std::unique_ptr<SceneObject> Detach(SceneObject* obj);
  SceneObject* CloneTree(const SceneObject& src, SceneObject* parent, CloneMap& map, std::vector<Component*>& made);

  Clock& clock_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::unordered_set<const void*> gone_;
  std::vector<const void*> fresh_gone_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> pending_start_;
  std::vector<SceneObject*> pending_destroy_;
  std::vector<Component*> pending_component_destroy_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> component_graveyard_;
  bool dirty_ = true;
};

}  // namespace engine

// The scene: root objects, the frame's lifecycle passes (start, update,
// end-of-frame destruction, layout) and the services components reach
// through their scene (clock, scheduler, routines). Rendering and input
// are driven by the runtime above it.
#pragma once

#include <functional>
#include <memory>
#include <string>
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
  // The tween manager animating this scene's objects (set by the runtime).
  TweenManager* tweens() const { return tweens_; }
  void set_tweens(TweenManager* t) { tweens_ = t; }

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

  // Called with each object and component address that goes away, so
  // animations bound to it are killed (the tween manager listens).
  std::function<void(const void*)> on_target_destroyed;

 private:
  friend class SceneObject;
  void QueueStart(Component* c);
  void DestroyNow(SceneObject* obj);
  void DestroyComponentNow(Component* c);
  template <class Fn>
  void ForEachActiveComponent(Fn&& fn);
  std::unique_ptr<SceneObject> Detach(SceneObject* obj);
  SceneObject* CloneTree(const SceneObject& src, SceneObject* parent, CloneMap& map, std::vector<Component*>& made);

  Clock& clock_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  TweenManager* tweens_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> pending_start_;
  std::vector<SceneObject*> pending_destroy_;
  std::vector<Component*> pending_component_destroy_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> component_graveyard_;
  bool dirty_ = true;
};

}  // namespace engine

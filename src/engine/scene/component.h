// The base of every behaviour attached to a scene object, with the
// lifecycle the scene calls: Awake on first activation, OnEnable/OnDisable,
// Start before the first Update, Update once per frame, OnDestroy, the
// application's focus, pause and quit, and rectangle size changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/time/routine.h"
#include "engine/time/scheduler.h"

namespace engine {

class SceneObject;
class Scene;
class CloneMap;
class RefBase;

class Component {
 public:
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Scene& scene() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }
  // Destroyed or marked for destruction (itself, or its object or a parent of it).
  bool gone() const;

  // --- Delayed calls and routines owned by this component: cancelled when
  // it is destroyed or marked for destruction; asked for after that, they
  // do nothing.
  void Invoke(const std::string& name, double delay, Scheduler::Fn fn, TimeBase base = TimeBase::Game);
  void InvokeRepeating(const std::string& name, double delay, double interval, Scheduler::Fn fn,
                       TimeBase base = TimeBase::Game);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();  // all of this component's calls
  bool IsInvoking(const std::string& name) const;
  // Routines stop when the component is disabled or its object deactivated.
  RoutineRunner::Id StartRoutine(Routine routine);
  void StopRoutine(RoutineRunner::Id id);
  void StopAllRoutines();

  // --- Lifecycle, called by the scene.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnRectTransformDimensionsChange() {}

  // --- Cloning: a copy for a cloned object; references into the cloned
  // tree are then remapped: every Ref and RefList member (ref.h) by itself,
  // and whatever a component remaps by hand in RemapReferences (only for
  // references that need logic of their own). Components that cannot be
  // copied return nullptr.
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual void RemapReferences(const CloneMap& /*map*/) {}
  // Remaps the registered references, then calls RemapReferences (the scene calls it).
  void RemapAfterClone(const CloneMap& map);
  // The objects this component's Refs and RefLists point at, a component
  // standing for its object (empty places left out): for checks of a copy.
  std::vector<const SceneObject*> RefTargets() const;

 protected:
  Component() = default;
  // Copies settings only: the copy belongs to no object and has not awoken.
  // The copy's own Refs register with it as they are copied.
  Component(const Component& other) : enabled_(other.enabled_) {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class RefBase;
  void RegisterRef(RefBase* ref) { refs_.push_back(ref); }
  void UnregisterRef(RefBase* ref);
  std::vector<RefBase*> refs_;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enable_called_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool start_queued_ = false;  // waiting in the scene's start list (once, however often it is enabled)
  bool destroyed_ = false;
  bool remove_pending_ = false;  // removed at the end of the frame
};

// How many component copies are under way on this thread: a Ref may only be
// copied as part of its component (ref.h checks it in debug builds).
inline thread_local int components_being_copied = 0;

// Gives a component class its Clone() by copy construction.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    struct Copying {
      Copying() { ++components_being_copied; }
      ~Copying() { --components_being_copied; }
    } copying;
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine

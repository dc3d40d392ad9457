/*
 * Connects a component to its scene through the object it sits on: delayed calls go to the scene's
 * scheduler, routines to its runner, both with this component as owner. A component must therefore
 * be attached before it uses them, while the state checks and set_enabled also work without an
 * object.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/scene/ref.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

Component::~Component() = default;

// The order of the remaining refs is kept, and a ref that is not registered changes nothing.
void Component::UnregisterRef(RefBase* ref) { refs_.erase(std::remove(refs_.begin(), refs_.end(), ref), refs_.end()); }

// Registered refs go first, so RemapReferences already sees them pointing into the copy.
void Component::RemapAfterClone(const CloneMap& map) {
  for (RefBase* ref : refs_) ref->Remap(map);
  RemapReferences(map);
}

std::vector<const SceneObject*> Component::RefTargets() const {
  std::vector<const SceneObject*> out;
  for (const RefBase* ref : refs_) ref->AddTargets(out);
  return out;
}

Scene& Component::scene() const { return object_->scene(); }
const std::string& Component::name() const { return object_->name(); }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the early returns, so a component without an object keeps the setting.
  enabled_ = enabled;
  if (!object_ || destroyed_) return;
  object_->scene().MarkDirty();
  // On an inactive object only the flag changes; neither activation nor deactivation runs.
  if (!object_->active_in_hierarchy()) return;
  if (enabled) {
    object_->ActivateComponent(*this);
  } else {
    object_->DeactivateComponent(*this);
  }
}

bool Component::gone() const {
  return destroyed_ || remove_pending_ || (object_ && object_->gone());
}

// A pending removal is not checked: until the frame ends such a component can be active and gone()
// at once.
bool Component::IsActiveAndEnabled() const {
  return object_ && enabled_ && !destroyed_ && object_->active_in_hierarchy();
}

void Component::Invoke(const std::string& name, double delay, Scheduler::Fn fn, TimeBase base) {
  scene().scheduler().Invoke(this, name, delay, std::move(fn), base);
}

void Component::InvokeRepeating(const std::string& name, double delay, double interval, Scheduler::Fn fn,
                                TimeBase base) {
  scene().scheduler().InvokeRepeating(this, name, delay, interval, std::move(fn), base);
}

void Component::CancelInvoke(const std::string& name) { scene().scheduler().Cancel(this, name); }
void Component::CancelInvoke() { scene().scheduler().CancelAll(this); }
bool Component::IsInvoking(const std::string& name) const { return scene().scheduler().IsInvoking(this, name); }

RoutineRunner::Id Component::StartRoutine(Routine routine) {
  // Also covers a component without an object, so scene() is not reached; 0 means no routine was
  // started.
  if (!IsActiveAndEnabled()) return 0;  // like an inactive object: nothing runs
  return scene().routines().Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineRunner::Id id) { scene().routines().Stop(id); }
void Component::StopAllRoutines() { scene().routines().StopAll(this); }

}  // namespace engine

// Whether a component pointer kept across frames still names a live
// component. Components may be destroyed (and freed at the end of the frame)
// apart from whoever points at them, so the pointer is compared, never
// followed, until it is found in the scene's tree.
#pragma once

namespace engine {

class Component;
class Scene;

// True when `c` is a component of some object in `scene` and not destroyed.
bool IsLiveComponent(const Scene& scene, const Component* c);

}  // namespace engine

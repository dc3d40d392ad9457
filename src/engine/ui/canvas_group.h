// A canvas group: an opacity that multiplies everything under it (nested
// groups multiply too), and switches for whether the pointer can hit its
// graphics and whether its controls react. `ignore_parent_groups` makes the
// group the top of the chain: groups above it no longer count.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Cloneable<CanvasGroup> {
 public:
  // Opacity 0..1 of everything under the group.
  float alpha() const { return alpha_; }
  void set_alpha(float a);
  // False: controls under the group ignore the pointer (they still block what is below).
  bool interactable() const { return interactable_; }
  void set_interactable(bool on);
  // False: the pointer passes through the group's graphics.
  bool blocks_raycasts() const { return blocks_raycasts_; }
  void set_blocks_raycasts(bool on) { blocks_raycasts_ = on; }
  // True: groups above this one no longer count for its tree.
  bool ignore_parent_groups() const { return ignore_parent_groups_; }
  void set_ignore_parent_groups(bool on);

  // The opacity of `obj`: the product of the enabled groups on it and above it.
  static float AlphaOf(const SceneObject& obj);
  // Whether controls on `obj` may react (every enabled group up the chain is interactable).
  static bool InteractableAt(const SceneObject& obj);
  // Whether graphics on `obj` can be hit (every enabled group up the chain blocks raycasts).
  static bool BlocksRaycastsAt(const SceneObject& obj);

  // Switching the group on or off refreshes the looks of the buttons under it.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
  bool ignore_parent_groups_ = false;
};

}  // namespace engine

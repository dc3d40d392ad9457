// References from a component to other objects and components that follow
// a clone: when a template is copied, every Ref and RefList of a copied
// component is pointed at the copy's own objects (through the CloneMap);
// a reference to something outside the copied tree stays as it was. No
// component writes a RemapReferences for them, so none can be forgotten.
//
//   class Panel : public engine::Cloneable<Panel> {
//     engine::Ref<engine::Image> icon{this};
//     engine::RefList<engine::SceneObject> pages{this};
//   };
//
// A Ref must be a member of the component it names as its owner (directly
// or inside a member struct or array, not on the heap): its copy finds the
// copied component at the same distance. Use RefList for a list. The type
// named must be complete where the component is declared (include its
// header), since the remapping casts to it.
#pragma once

#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"

namespace engine {

class SceneObject;

// What a Ref or RefList registers with its component.
class RefBase {
 public:
  RefBase& operator=(const RefBase&) { return *this; }  // the owner stays

 protected:
  explicit RefBase(Component* owner) : owner_(owner) { owner_->RegisterRef(this); }
  // The copy belongs to the copied component, found at the same distance.
  // Copied anywhere else (`auto p = ref;`, `for (T* p : {ref1, ref2})`) it
  // would have no owner: read the pointer with get() there.
  RefBase(const RefBase& other)
      : owner_(reinterpret_cast<Component*>(reinterpret_cast<char*>(this) - other.OffsetInOwner())) {
    assert(components_being_copied > 0 && "a Ref copied outside its component's copy: use get()");
    owner_->RegisterRef(this);
  }
  virtual ~RefBase() { owner_->UnregisterRef(this); }

 private:
  friend class Component;
  virtual void Remap(const CloneMap& map) = 0;
  virtual void AddTargets(std::vector<const SceneObject*>& out) const = 0;

 protected:
  static const SceneObject* ObjectOf(const SceneObject* o) { return o; }
  static const SceneObject* ObjectOf(const Component* c) { return c ? c->object_ : nullptr; }

 private:
  std::ptrdiff_t OffsetInOwner() const {
    return reinterpret_cast<const char*>(this) - reinterpret_cast<const char*>(owner_);
  }
  Component* owner_;
};

// A pointer to a scene object or a component that follows clones.
template <class T>
class Ref final : public RefBase {
 public:
  explicit Ref(Component* owner, T* target = nullptr) : RefBase(owner), p_(target) {}
  Ref(const Ref& other) : RefBase(other), p_(other.p_) {}
  Ref& operator=(const Ref& other) {
    p_ = other.p_;
    return *this;
  }
  Ref& operator=(T* target) {
    p_ = target;
    return *this;
  }
  T* get() const { return p_; }
  operator T*() const { return p_; }  // NOLINT: reads like the pointer it replaces
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }

 private:
  void Remap(const CloneMap& map) override { map.Remap(p_); }
  void AddTargets(std::vector<const SceneObject*>& out) const override {
    if (p_) out.push_back(ObjectOf(p_));
  }
  T* p_;
};

// A list of such pointers.
template <class T>
class RefList final : public RefBase {
 public:
  explicit RefList(Component* owner) : RefBase(owner) {}
  // A list of `count` empty places (for a fixed number of parts, filled by index).
  RefList(Component* owner, size_t count) : RefBase(owner), items_(count, nullptr) {}
  RefList(const RefList& other) : RefBase(other), items_(other.items_) {}
  RefList& operator=(const RefList& other) {
    items_ = other.items_;
    return *this;
  }
  RefList& operator=(std::initializer_list<T*> items) {
    items_ = items;
    return *this;
  }
  std::vector<T*>& items() { return items_; }
  const std::vector<T*>& items() const { return items_; }
  // The common vector calls, so a RefList reads like the vector it replaces.
  void push_back(T* p) { items_.push_back(p); }
  void clear() { items_.clear(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T* operator[](size_t i) const { return items_[i]; }
  T*& operator[](size_t i) { return items_[i]; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  void Remap(const CloneMap& map) override {
    for (T*& p : items_) map.Remap(p);
  }
  void AddTargets(std::vector<const SceneObject*>& out) const override {
    for (T* p : items_)
      if (p) out.push_back(ObjectOf(p));
  }
  std::vector<T*> items_;
};

}  // namespace engine

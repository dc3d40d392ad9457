// An event trigger: a list of entries, each an event kind and listeners,
// raised when the object receives that kind of pointer event. It takes only
// the kinds it has entries for, so a trigger with a press entry on a button
// inside a scroll view leaves the view's drags alone.
#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace engine {

class EventTrigger : public Cloneable<EventTrigger>,
                     public IPointerEventFilter,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  // The kinds of entry a trigger can hold.
  enum class Type { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, PointerEnter, PointerExit };
  // One entry: its kind and its listeners.
  struct Entry {
    Type type = Type::PointerDown;
    Event<PointerEventData&> callback;
  };

  // The entries in the order they were added; several may share a kind.
  std::vector<Entry> triggers;

  // Appends an entry of `type` and returns its listeners.
  Event<PointerEventData&>& Add(Type type);
  // Appends a copy of an existing entry (one shared trigger attached to many objects).
  void Add(const Entry& entry) { triggers.push_back(entry); }
  // Adds `fn` as a listener of a new entry of `type`.
  void AddListener(Type type, std::function<void(PointerEventData&)> fn) { Add(type).AddListener(std::move(fn)); }
  // Removes every entry.
  void Clear() { triggers.clear(); }
  // How many entries of `type` there are.
  int Count(Type type) const;

  // Only kinds with entries; any drag entry takes begin, drag and end.
  bool HandlesPointerEvent(PointerEventType type) const override;
  // Each raises the entries of its kind, in order.
  void OnPointerEnter(PointerEventData& e) override { Raise(Type::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Raise(Type::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Raise(Type::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Raise(Type::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Raise(Type::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData&) override {}
  void OnBeginDrag(PointerEventData& e) override { Raise(Type::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Raise(Type::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Raise(Type::EndDrag, e); }

 private:
  void Raise(Type type, PointerEventData& e);
};

}  // namespace engine

#include "engine/ui/event_trigger.h"

namespace engine {

Event<PointerEventData&>& EventTrigger::Add(Type type) {
  triggers.push_back({type, {}});
  return triggers.back().callback;
}

int EventTrigger::Count(Type type) const {
  int n = 0;
  for (const Entry& e : triggers) n += e.type == type;
  return n;
}

bool EventTrigger::HandlesPointerEvent(PointerEventType type) const {
  switch (type) {
    case PointerEventType::PointerEnter: return Count(Type::PointerEnter) > 0;
    case PointerEventType::PointerExit: return Count(Type::PointerExit) > 0;
    case PointerEventType::PointerDown: return Count(Type::PointerDown) > 0;
    case PointerEventType::PointerUp: return Count(Type::PointerUp) > 0;
    case PointerEventType::PointerClick: return Count(Type::PointerClick) > 0;
    case PointerEventType::InitializePotentialDrag: return false;
    // Any drag entry makes the object the drag target, so its begin and end arrive too.
    case PointerEventType::BeginDrag:
    case PointerEventType::Drag:
    case PointerEventType::EndDrag:
      return Count(Type::BeginDrag) + Count(Type::Drag) + Count(Type::EndDrag) > 0;
  }
  return false;
}

void EventTrigger::Raise(Type type, PointerEventData& e) {
  // By index and on a copy of each entry's listeners: a listener may edit the list.
  for (size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i].type != type) continue;
    Event<PointerEventData&> listeners = triggers[i].callback;
    listeners.Invoke(e);
    if (destroyed()) return;
  }
}

}  // namespace engine

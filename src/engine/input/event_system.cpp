// Sections: handler lookup and sending · raycasting · pointer input · hover ·
// keeping references to objects that handlers may destroy.
#include "engine/input/event_system.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_receiver.h"
#include "engine/ui/rect_mask.h"

namespace engine {

namespace {

// --- Handler lookup and sending.

bool Wants(const Component& c, PointerEventType type) {
  // A filter on the component is asked first and can refuse a type whose handler interface the
  // component does implement.
  if (auto* f = dynamic_cast<const IPointerEventFilter*>(&c); f && !f->HandlesPointerEvent(type)) return false;
  switch (type) {
    // The cast yields null when the interface is missing, which converts to false, so past the
    // filter the answer depends on the implemented interface alone.
    case PointerEventType::PointerEnter: return dynamic_cast<const IPointerEnterHandler*>(&c);
    case PointerEventType::PointerExit: return dynamic_cast<const IPointerExitHandler*>(&c);
    case PointerEventType::PointerDown: return dynamic_cast<const IPointerDownHandler*>(&c);
    case PointerEventType::PointerUp: return dynamic_cast<const IPointerUpHandler*>(&c);
    case PointerEventType::PointerClick: return dynamic_cast<const IPointerClickHandler*>(&c);
    case PointerEventType::InitializePotentialDrag:
      return dynamic_cast<const IInitializePotentialDragHandler*>(&c);
    case PointerEventType::BeginDrag: return dynamic_cast<const IBeginDragHandler*>(&c);
    case PointerEventType::Drag: return dynamic_cast<const IDragHandler*>(&c);
    case PointerEventType::EndDrag: return dynamic_cast<const IEndDragHandler*>(&c);
  }
  return false;
}

// The casts are to references and throw std::bad_cast when the interface is missing, so Wants must
// have accepted the same component and type beforehand, as Send ensures.
void Deliver(Component& c, PointerEventType type, PointerEventData& e) {
  switch (type) {
    case PointerEventType::PointerEnter: dynamic_cast<IPointerEnterHandler&>(c).OnPointerEnter(e); break;
    case PointerEventType::PointerExit: dynamic_cast<IPointerExitHandler&>(c).OnPointerExit(e); break;
    case PointerEventType::PointerDown: dynamic_cast<IPointerDownHandler&>(c).OnPointerDown(e); break;
    case PointerEventType::PointerUp: dynamic_cast<IPointerUpHandler&>(c).OnPointerUp(e); break;
    case PointerEventType::PointerClick: dynamic_cast<IPointerClickHandler&>(c).OnPointerClick(e); break;
    case PointerEventType::InitializePotentialDrag:
      dynamic_cast<IInitializePotentialDragHandler&>(c).OnInitializePotentialDrag(e);
      break;
    case PointerEventType::BeginDrag: dynamic_cast<IBeginDragHandler&>(c).OnBeginDrag(e); break;
    case PointerEventType::Drag: dynamic_cast<IDragHandler&>(c).OnDrag(e); break;
    case PointerEventType::EndDrag: dynamic_cast<IEndDragHandler&>(c).OnEndDrag(e); break;
  }
}

// Applies the same three tests as Send. An object whose handlers are all disabled or destroyed is
// passed over, and the search moves on to its parent instead of ending where nothing would be
// delivered.
bool HasHandler(const SceneObject& obj, PointerEventType type) {
  for (auto& c : obj.components())
    if (!c->destroyed() && c->IsActiveAndEnabled() && Wants(*c, type)) return true;
  return false;
}

// --- Raycasting.

// The graphics a canvas draws, in drawing order; nested canvases are left to themselves.
void CollectGraphics(SceneObject& obj, const SceneObject& canvas_obj, std::vector<Graphic*>& out) {
  // An inactive object cuts off its whole subtree.
  if (!obj.active_in_hierarchy()) return;
  // The canvas's own object is exempt, otherwise the walk would end at its root. A nested canvas
  // that is disabled does not stop the walk, so graphics below it count towards the outer canvas.
  if (&obj != &canvas_obj)
    if (auto* nested = obj.GetComponent<Canvas>(); nested && nested->enabled()) return;
  // An object's own graphics go in before those of its children, and children in index order;
  // RaycastAll relies on this when it reads the list backwards.
  for (auto& c : obj.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled()) out.push_back(g);
  for (size_t i = 0; i < obj.child_count(); ++i) CollectGraphics(*obj.child(i), canvas_obj, out);
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene) {}

// Climbs from the object itself towards the root and takes the nearest one with a live handler, so
// a hit on a plain child resolves to the control that contains it.
SceneObject* EventSystem::FindHandlerObject(SceneObject* obj, PointerEventType type) {
  for (SceneObject* o = obj; o; o = o->parent())
    if (!o->destroyed() && HasHandler(*o, type)) return o;
  return nullptr;
}

void EventSystem::Send(SceneObject* obj, PointerEventType type) {
  // Null is accepted, so callers can pass a press target that was never found or has been cleared.
  if (!obj || obj->destroyed()) return;
  // A snapshot: handlers may add or remove components; removed ones stay
  // allocated until the end of the frame, so the pointers remain valid.
  std::vector<Component*> targets;
  for (auto& c : obj->components())
    if (!c->destroyed() && c->IsActiveAndEnabled() && Wants(*c, type)) targets.push_back(c.get());
  for (Component* c : targets) {
    // Tested again before each delivery, because the handler just run may have destroyed the
    // object or disabled a later component. The filter is not asked again; its answer from the
    // snapshot stands.
    if (obj->destroyed()) return;
    if (c->destroyed() || !c->IsActiveAndEnabled()) continue;
    Deliver(*c, type, data_);
  }
}

std::vector<EventSystem::Hit> EventSystem::RaycastAll(Vec2 position) const {
  // Topmost first: the reverse of the drawing order.
  std::vector<Canvas*> canvases = Canvas::InDrawOrder(scene_);
  std::vector<Hit> hits;
  std::vector<Graphic*> graphics;
  for (auto cit = canvases.rbegin(); cit != canvases.rend(); ++cit) {
    Canvas* canvas = *cit;
    // A canvas that is not accepted is left out with all its graphics, and the pointer reaches the
    // canvases beneath it.
    if (!InputReceiver::Accepts(*canvas)) continue;
    graphics.clear();
    CollectGraphics(canvas->object(), canvas->object(), graphics);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
      Graphic* g = *it;
      if (!g->raycast_target()) continue;
      SceneObject& o = g->object();
      // A graphic that fails one of these tests is skipped without ending the search, so the
      // pointer passes through it to whatever lies below.
      if (!g->Raycast(position) || !RectMask::PassesMasks(o, position) || !CanvasGroup::BlocksRaycastsAt(o))
        continue;
      hits.push_back({g, &o, canvas});
    }
  }
  return hits;
}

SceneObject* EventSystem::HitTest(Vec2 position) const {
  std::vector<Hit> hits = RaycastAll(position);
  return hits.empty() ? nullptr : hits.front().object;
}

// --- Pointer input.

namespace {
// The object taking `type` for a hit; controls in a group that is not
// interactable take nothing (but their graphics still stop the pointer).
SceneObject* TargetFor(SceneObject* hit, PointerEventType type) {
  // Returning null here, instead of trying the next hit, is what makes a disabled group block: the
  // hit itself still serves for hover and raw_press.
  if (!hit || !CanvasGroup::InteractableAt(*hit)) return nullptr;
  return EventSystem::FindHandlerObject(hit, type);
}
}  // namespace

void EventSystem::PointerDown(Vec2 position, int button, int pointer_id) {
  if (pressed_) return;  // one pointer at a time
  // Must come before UpdateHover and the double-click comparison, which both use pointers kept
  // from earlier events.
  DropDeadReferences();
  pressed_ = true;
  data_.pointer_id = pointer_id;
  data_.button = button;
  data_.delta = {0, 0};
  data_.position = data_.press_position = position;
  data_.used = false;
  data_.dragging = false;
  data_.eligible_for_click = true;

  SceneObject* hit = HitTest(position);
  UpdateHover(hit);
  // The enter and exit handlers just run may have destroyed the hit object; the press then finds
  // no target.
  if (hit && hit->destroyed()) hit = nullptr;
  data_.raw_press = hit;

  SceneObject* press = TargetFor(hit, PointerEventType::PointerDown);
  // A click handler without a down handler still takes the press, so it can be clicked.
  if (!press) press = TargetFor(hit, PointerEventType::PointerClick);
  double now = scene_.clock().unscaled_time();
  // The interval runs from the last completed click to this press. With a limit of 0.3, a click
  // finished at 10.0 and a press at 10.2 give a count of 2, while a press at 10.4 starts again at
  // 1.
  if (press && press == last_click_target_ && now - last_click_time_ < double_click_time_)
    ++data_.click_count;
  else
    data_.click_count = 1;
  data_.press_target = press;
  // Looked up separately from the press target, so the two can differ, for example a button inside
  // a draggable ancestor.
  data_.drag_target = TargetFor(hit, PointerEventType::Drag);

  Send(press, PointerEventType::PointerDown);
  if (data_.drag_target && !data_.drag_target->destroyed())
    Send(data_.drag_target, PointerEventType::InitializePotentialDrag);
}

void EventSystem::PointerMove(Vec2 position, int pointer_id) {
  // During a press, other pointers are ignored; with nothing pressed, a move with any id updates
  // the hover.
  if (pressed_ && pointer_id != data_.pointer_id) return;
  DropDeadReferences();
  data_.used = false;
  // Has to be taken before the position is overwritten on the next line.
  data_.delta = position - data_.position;
  data_.position = position;
  UpdateHover(HitTest(position));
  if (!pressed_) return;

  SceneObject* drag = data_.drag_target;
  // Measured from the press position, so slow small moves add up. The limit itself does not count:
  // with a threshold of 10, a move from (0, 0) to (6, 8) is exactly 10 long and starts nothing,
  // while (6, 9) does.
  if (!data_.dragging && drag && !drag->destroyed() &&
      (position - data_.press_position).Length() > drag_threshold_) {
    Send(drag, PointerEventType::BeginDrag);
    data_.dragging = true;
    data_.eligible_for_click = false;
    // The pressed control lets go once something else takes the drag.
    SceneObject* press = data_.press_target;
    if (press && press != drag && !press->destroyed()) {
      Send(press, PointerEventType::PointerUp);
      // Cleared so that the release does not send this control a second PointerUp. When press and
      // drag target are the same object, it keeps the press and gets its PointerUp on release.
      data_.press_target = nullptr;
    }
  }
  // Read again because the handlers above may have changed it. The move that starts a drag also
  // sends the first Drag, whose delta covers this move and not the whole way from the press.
  drag = data_.drag_target;
  if (data_.dragging && drag && !drag->destroyed() && (data_.delta.x != 0 || data_.delta.y != 0))
    Send(drag, PointerEventType::Drag);
}

void EventSystem::PointerUp(Vec2 position, int button, int pointer_id) {
  // A release of another pointer or button is ignored and the press goes on.
  if (!pressed_ || pointer_id != data_.pointer_id || button != data_.button) return;
  DropDeadReferences();
  data_.used = false;
  data_.delta = position - data_.position;
  data_.position = position;

  SceneObject* hit = HitTest(position);
  SceneObject* press = data_.press_target;
  // Goes to the pressed object wherever the pointer is now; the click below also requires the
  // release to resolve to that same object.
  Send(press, PointerEventType::PointerUp);
  SceneObject* click = TargetFor(hit, PointerEventType::PointerClick);
  if (press && press == click && data_.eligible_for_click && !press->destroyed()) {
    Send(press, PointerEventType::PointerClick);
    last_click_target_ = press;
    last_click_time_ = scene_.clock().unscaled_time();
  }
  SceneObject* drag = data_.drag_target;
  // EndDrag comes after PointerUp, and the drag state is cleared once its handlers have run.
  if (data_.dragging && drag && !drag->destroyed()) Send(drag, PointerEventType::EndDrag);

  pressed_ = false;
  data_.dragging = false;
  data_.eligible_for_click = false;
  data_.raw_press = data_.press_target = data_.drag_target = nullptr;
  // A finger leaves the screen: nothing stays hovered.
  UpdateHover(nullptr);
}

void EventSystem::CancelPointer() {
  if (!pressed_) {
    UpdateHover(nullptr);
    return;
  }
  DropDeadReferences();
  data_.used = false;
  data_.delta = {0, 0};
  data_.eligible_for_click = false;
  // Set just for the PointerUp and EndDrag sent below, so their handlers can tell a cancelled
  // press from a release. No click is sent on this path.
  data_.canceled = true;
  Send(data_.press_target, PointerEventType::PointerUp);
  SceneObject* drag = data_.drag_target;
  if (data_.dragging && drag && !drag->destroyed()) Send(drag, PointerEventType::EndDrag);
  pressed_ = false;
  data_.dragging = false;
  data_.canceled = false;
  data_.raw_press = data_.press_target = data_.drag_target = nullptr;
  UpdateHover(nullptr);
}

// --- Hover: exit for the objects the pointer left, enter for the new ones.

void EventSystem::UpdateHover(SceneObject* new_hovered) {
  std::vector<SceneObject*> path;
  // The path runs from the hovered object up to its root, so an ancestor counts as hovered along
  // with its child.
  for (SceneObject* o = new_hovered; o; o = o->parent()) path.push_back(o);
  data_.hovered = new_hovered;
  if (path == hover_path_) return;
  std::vector<SceneObject*> old = hover_path_;
  hover_path_ = path;
  auto contains = [](const std::vector<SceneObject*>& v, SceneObject* o) {
    return std::find(v.begin(), v.end(), o) != v.end();
  };
  // Exits run from the innermost object outwards, enters from the outermost inwards, and shared
  // ancestors get neither. Going from A > B > C to A > D sends exit to C and B, then enter to D.
  for (SceneObject* o : old)
    if (!contains(path, o) && !o->destroyed()) Send(o, PointerEventType::PointerExit);
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    if (!contains(old, *it) && !(*it)->destroyed()) Send(*it, PointerEventType::PointerEnter);
  // Handlers may have destroyed objects of the new path.
  std::erase_if(hover_path_, [](SceneObject* o) { return o->destroyed(); });
}

// --- References that outlive a frame. Objects are freed at the end of the
// frame they were destroyed in, so a pointer kept from an earlier event is
// only looked at after the scene's tree shows it still exists.

void EventSystem::DropDeadReferences() {
  // These pointers may refer to freed objects, so they serve as set keys and are not dereferenced;
  // only objects reached through the scene's tree are.
  std::unordered_set<const SceneObject*> wanted;
  for (SceneObject* o : {data_.hovered, data_.raw_press, data_.press_target, data_.drag_target, last_click_target_})
    if (o) wanted.insert(o);
  for (SceneObject* o : hover_path_) wanted.insert(o);
  if (wanted.empty()) return;
  std::unordered_set<const SceneObject*> alive;
  std::vector<const SceneObject*> stack;
  for (size_t i = 0; i < scene_.root_count(); ++i) stack.push_back(scene_.root(i));
  // Stops as soon as all wanted objects are found; the whole tree is walked when one of them is
  // gone.
  while (!stack.empty() && alive.size() < wanted.size()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    if (wanted.count(o) && !o->destroyed()) alive.insert(o);
    for (size_t i = 0; i < o->child_count(); ++i) stack.push_back(o->child(i));
  }
  auto keep = [&](SceneObject*& p) {
    if (p && !alive.count(p)) p = nullptr;
  };
  keep(data_.hovered);
  keep(data_.raw_press);
  keep(data_.press_target);
  keep(data_.drag_target);
  keep(last_click_target_);
  // Dead entries leave the path here, so the next UpdateHover does not touch them when it sends
  // exits.
  std::erase_if(hover_path_, [&](SceneObject* o) { return !alive.count(o); });
}

}  // namespace engine

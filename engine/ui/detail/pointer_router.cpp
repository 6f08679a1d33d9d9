/*
 * Turns pointer events into handler calls by walking up from the hit object to the nearest
 * ancestor that has a suitable enabled component. A press fixes the targets, moves may start and
 * then feed a drag, and a release or cancel ends both. Handlers can change the scene or this
 * state, so ending a press copies and clears the pointer's state before calling any of them.
 */
#include "engine/ui/detail/pointer_router.h"

#include <vector>

#include "engine/scene/game_object.h"

namespace gw::detail {
namespace {

template <class Handler>
bool hasHandler(const GameObject& go) {
  // Disabled handlers don't count, so an object whose matching components are all disabled lets
  // the event pass to its ancestors.
  for (const auto& c : go.components())
    if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The object itself or its nearest ancestor with an enabled component implementing Handler.
template <class Handler>
GameObject* findHandlerObject(GameObject* from) {
  for (GameObject* go = from; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
    if (hasHandler<Handler>(*go)) return go;
  return nullptr;
}

// Calls every enabled Handler of the object; a handler may destroy or disable the others.
template <class Handler, class Call>
void execute(GameObject* go, Call&& call) {
  if (!go) return;
  // Collecting Refs first keeps the calls independent of the component list, which a handler may
  // change. The enabled test waits for the second loop so that it sees what earlier handlers did.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : go->components())
    if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
  for (const Ref<Component>& c : handlers)
    if (c && c->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(c.get()));
}

// One handler that wants the threshold is enough to apply it to the whole object.
bool anyUsesThreshold(GameObject* go) {
  bool uses = false;
  execute<IDragHandler>(go, [&](IDragHandler& h) { uses = uses || h.usesDragThreshold(); });
  return uses;
}

}  // namespace

PointerEventData PointerRouter::dataFor(int id, const Pointer& p, Vec2 position, GameObject* hit) const {
  // The third value is the movement since p.position, so callers must build the data before
  // storing the new position there. From (10, 10) to (13, 14) it is (3, 4).
  return {id, position, position - p.position, p.pressPosition, hit, p.dragging};
}

void PointerRouter::handle(const PointerEvent& event) {
  // An id not seen before gets a fresh entry in the up state.
  Pointer& p = pointers_[event.pointerId];
  switch (event.type) {
    case PointerEventType::Down:
      if (p.down) release(event.pointerId, p, event.position);
      press(event.pointerId, p, event.position);
      break;
    case PointerEventType::Move:
      // Without a drag target a move calls no handler, so the raycast is saved and only the
      // position is kept.
      if (p.down && p.dragTarget)
        move(event.pointerId, p, event.position, raycast_(event.position, event.pointerId));
      else
        p.position = event.position;
      break;
    case PointerEventType::Up:
      if (p.down) release(event.pointerId, p, event.position);
      break;
  }
}

void PointerRouter::cancelOutside(const GameObject& root) {
  const auto outside = [&](const Ref<GameObject>& target) {
    return target && !target->transform().isChildOf(root.transform());
  };
  for (auto& [id, p] : pointers_) {
    // One target outside root is enough to end the press; an empty target doesn't count as
    // outside.
    if (!p.down || !(outside(p.pressTarget) || outside(p.dragTarget))) continue;
    const Pointer ended = p;
    p = Pointer{};
    p.position = ended.position;
    // Built from the copy, because the live state no longer knows the press position or the drag.
    // The position is unchanged, so the movement is zero.
    const PointerEventData data = dataFor(id, ended, ended.position, nullptr);
    execute<IPointerUpHandler>(ended.pressTarget.get(), [&](IPointerUpHandler& h) { h.onPointerUp(data); });
    if (ended.dragging)
      execute<IEndDragHandler>(ended.dragTarget.get(), [&](IEndDragHandler& h) { h.onEndDrag(data); });
  }
}

void PointerRouter::press(int id, Pointer& p, Vec2 position) {
  GameObject* hit = raycast_(position, id);
  // Clears targets and flags left from an earlier press before the new ones are looked up.
  p = Pointer{};
  p.down = true;
  p.position = p.pressPosition = position;
  GameObject* downTarget = findHandlerObject<IPointerDownHandler>(hit);
  p.clickTarget = findHandlerObject<IPointerClickHandler>(hit);
  // A click handler's object stands in when nothing takes pointerDown, so it can still receive
  // pointerUp; line by line below, only downTarget gets pointerDown.
  p.pressTarget = downTarget ? Ref<GameObject>(downTarget) : p.clickTarget;
  p.dragTarget = findHandlerObject<IDragHandler>(hit);
  p.usesThreshold = anyUsesThreshold(p.dragTarget.get());
  const PointerEventData data = dataFor(id, p, position, hit);
  execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.onPointerDown(data); });
}

void PointerRouter::move(int id, Pointer& p, Vec2 position, GameObject* hit) {
  // Measured from the press point, not the last position, so slow movement adds up. A press at
  // (100, 100) starts dragging at (106, 108), exactly 10 pixels away.
  const bool pastThreshold = !p.usesThreshold || distance(position, p.pressPosition) >= kDragThresholdPixels;
  if (!p.dragging && p.dragTarget && pastThreshold) {
    p.dragging = true;
    const PointerEventData data = dataFor(id, p, position, hit);
    execute<IBeginDragHandler>(p.dragTarget.get(), [&](IBeginDragHandler& h) { h.onBeginDrag(data); });
    // Dragging a parent by a child ends the child's press here, and clearing the targets keeps
    // release from sending a second pointerUp or a click. When both targets are the same object,
    // the press and its click stay alive during the drag.
    if (p.pressTarget && p.pressTarget != p.dragTarget) {
      execute<IPointerUpHandler>(p.pressTarget.get(), [&](IPointerUpHandler& h) { h.onPointerUp(data); });
      p.pressTarget = nullptr;
      p.clickTarget = nullptr;
    }
  }
  // Tested again because a handler above may have led to cancelOutside, which resets this pointer.
  if (p.dragging) {
    const PointerEventData data = dataFor(id, p, position, hit);
    execute<IDragHandler>(p.dragTarget.get(), [&](IDragHandler& h) { h.onDrag(data); });
  }
  p.position = position;
}

void PointerRouter::release(int id, Pointer& p, Vec2 position) {
  GameObject* hit = raycast_(position, id);
  // Lets a jump between the last move and the lift still start or advance a drag. The data below
  // must come after it, to carry the updated dragging flag.
  if (position != p.position) move(id, p, position, hit);
  const PointerEventData data = dataFor(id, p, position, hit);
  const Pointer ended = p;
  p = Pointer{};
  p.position = position;
  execute<IPointerUpHandler>(ended.pressTarget.get(), [&](IPointerUpHandler& h) { h.onPointerUp(data); });
  // Handlers are compared, not hit objects: pressing a button's label and lifting over its icon
  // both lead to the button and still click. A target destroyed by pointerUp is empty by now and
  // gets none.
  if (ended.clickTarget && findHandlerObject<IPointerClickHandler>(hit) == ended.clickTarget.get())
    execute<IPointerClickHandler>(ended.clickTarget.get(), [&](IPointerClickHandler& h) { h.onPointerClick(data); });
  if (ended.dragging) execute<IEndDragHandler>(ended.dragTarget.get(), [&](IEndDragHandler& h) { h.onEndDrag(data); });
}

}  // namespace gw::detail

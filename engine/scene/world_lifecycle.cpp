/*
 * Takes components from creation through awake, onEnable and start to their regular ticks.
 * refreshLifecycle compares a component's flags with its wanted state and queues it for start when
 * first enabled; runPendingStarts starts the queued ones and enters them in the three tick lists,
 * which dispatch walks. Starts and ticks share the order given by runsBefore.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <vector>

namespace gw {
namespace {

// Parents come before their children, so refreshHierarchyLifecycle wakes and disables from the top
// down.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) collectSubtree(child->gameObject(), out);
}

}  // namespace

// The number is given before awake can run, so components added from within awake get later ones.
void World::componentAdded(Component& component) {
  component.creationSeq_ = nextCreationSeq_++;
  if (component.gameObject().isLive()) refreshLifecycle(component);
}

// Brings one component's callbacks in line with its state; safe to call at any time, and
// re-entrant: a callback that changes the state again is followed at once.
void World::refreshLifecycle(Component& c) {
  if (c.dead_) return;
  GameObject& object = c.gameObject();
  if (object.isLive() && !c.awoken_) {
    // Set before the call, as the other flags here are, so a nested refresh from inside the
    // callback does not run it twice.
    c.awoken_ = true;
    c.awake();
  }
  // Worked out after awake, which may have disabled the component or deactivated its object.
  const bool wanted = c.enabled_ && object.isLive();
  if (wanted && !c.lifecycleEnabled_) {
    c.setLifecycleEnabled(true);
    c.onEnable();
    // Disabling and enabling again before the start leaves a single entry in the queue.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStarts_.emplace_back(&c);
    }
  } else if (!wanted && c.lifecycleEnabled_) {
    c.setLifecycleEnabled(false);
    c.onDisable();
  }
  // Disabling just the component leaves its coroutines running; they stop when the object is no
  // longer live.
  if (!object.isLive()) stopCoroutines(c);
}

void World::refreshHierarchyLifecycle(GameObject& root) {
  std::vector<GameObject*> objects;
  collectSubtree(root, objects);
  // Gathered as Refs before any callback runs, since callbacks may change the hierarchy or the
  // component lists being read.
  std::vector<Ref<Component>> components;
  for (GameObject* go : objects)
    for (const auto& c : go->components()) components.emplace_back(c.get());
  for (const Ref<Component>& c : components)
    if (c) refreshLifecycle(*c);
}

// A lower execution order wins, then the older component: order -10 with number 7 runs before
// order 0 with number 3. Numbers are not reused, so two components never tie.
bool World::runsBefore(const Component* a, const Component* b) {
  return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_
                                                  : a->creationSeq_ < b->creationSeq_;
}

void World::runPendingStarts() {
  std::vector<Ref<Component>> batch;
  // Components enabled by a start() below go into the emptied queue and wait for the next call.
  batch.swap(pendingStarts_);
  std::vector<Component*> queued;
  for (const Ref<Component>& ref : batch)
    if (ref) queued.push_back(ref.get());
  std::sort(queued.begin(), queued.end(), runsBefore);

  std::vector<Ref<Component>> started;
  for (Component* c : queued) {
    c->startQueued_ = false;
    // Disabled meanwhile: it queues again when it is next enabled.
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    started.emplace_back(c);
    c->start();
  }
  // Entered only after the whole batch has started, so a component's start() comes before its
  // first tick.
  for (const Ref<Component>& c : started)
    if (c) componentStarted(*c);
}

// Enters all three lists; dispatch later drops it from those it has no use for.
void World::componentStarted(Component& c) {
  for (TickList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
    auto& v = list->components;
    // Started in order, so this usually appends.
    v.insert(std::upper_bound(v.begin(), v.end(), &c, runsBefore), &c);
  }
}

void World::dispatch(TickList& list) {
  bool dropped = false;
  auto& v = list.components;
  for (std::size_t i = 0; i < v.size(); ++i) {
    Component* c = v[i];
    if (!c || c->dead_ || !c->enabled_ || !c->gameObject_->isLive()) continue;
    switch (list.tick) {
      case Component::kFixedUpdateTick: c->fixedUpdate(); break;
      case Component::kUpdateTick: c->update(); break;
      default: c->lateUpdate(); break;
    }
    // Tested after the call, so an entry is called at least once before it leaves this list. It is
    // nulled rather than erased to keep the loop's indices steady.
    if (c->unusedTicks_ & list.tick) {
      v[i] = nullptr;
      dropped = true;
    }
  }
  // The nulls must be gone before the next componentStarted, whose search reads through every
  // pointer it compares.
  if (dropped) std::erase(v, nullptr);
}

}  // namespace gw

/*
 * Collects destroy requests and carries them out in batches. destroyPending_ makes a repeated
 * request harmless. Each batch first runs the callbacks, then stops coroutines, marks everything
 * dead and clears the tick lists, and at last detaches and deletes; the order matters, since the
 * later steps pick out their victims by the dead flag.
 */
#include "engine/scene/world.h"

#include <unordered_set>

#include "engine/platform/log.h"

namespace gw {

void World::destroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyObjects_.emplace_back(&object);
}

void World::destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    logError("The Transform of '" + component.gameObject().name() + "' cannot be destroyed alone; destroy the object");
    return;
  }
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  destroyComponents_.emplace_back(&component);
}

void World::processDestroyQueue() {
  // The queues are swapped out first, so what a callback destroys lands in the empty members and
  // is handled by another round of the same call. The loop ends once a batch queues nothing new.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
    objects.swap(destroyObjects_);
    components.swap(destroyComponents_);
    destroyBatch(objects, components);
  }
}

// A component that was never awoken gets no onDestroy, and one that is not enabled gets no
// onDisable.
void World::runDestroyCallbacks(Component& c) {
  if (c.lifecycleEnabled_) {
    c.setLifecycleEnabled(false);
    c.onDisable();
  }
  if (c.awoken_) c.onDestroy();
}

// Every callback of the batch runs before anything is deleted, so objects destroyed together
// can still reach each other from onDestroy.
void World::destroyBatch(const std::vector<Ref<GameObject>>& objectRefs,
                         const std::vector<Ref<Component>>& componentRefs) {
  // Parents go first, and their children are read after the parent's callbacks: an onDestroy
  // that moves a child out of the dying hierarchy (re-parenting it elsewhere) saves it.
  std::vector<GameObject*> objects;
  // An object queued both by itself and through its parent is handled once. The set also tells
  // below which single components die with their object anyway.
  std::unordered_set<const GameObject*> seen;
  std::vector<GameObject*> pending;
  // Filled backwards because pending is a stack: with A and B queued, A is popped first, and its
  // children come before B.
  for (auto it = objectRefs.rbegin(); it != objectRefs.rend(); ++it)
    if (*it) pending.push_back(it->get());
  while (!pending.empty()) {
    GameObject* go = pending.back();
    pending.pop_back();
    if (!seen.insert(go).second) continue;
    // Marks children reached through a parent too, so a callback that destroys one of them does
    // not queue it again.
    go->destroyPending_ = true;
    objects.push_back(go);
    // A copy, because a callback may add components and so reallocate the object's list.
    std::vector<Ref<Component>> snapshot;
    for (const auto& c : go->components()) snapshot.emplace_back(c.get());
    for (const Ref<Component>& c : snapshot)
      if (c) runDestroyCallbacks(*c);
    const auto& children = go->transform().children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(&(*child)->gameObject());
  }
  std::vector<Component*> components;
  // Components of dying objects are left out, as their callbacks have run above.
  for (const Ref<Component>& ref : componentRefs)
    if (ref && !seen.count(&ref->gameObject())) components.push_back(ref.get());
  for (Component* c : components) runDestroyCallbacks(*c);

  // Only started components enter the tick lists, so a batch without any skips the three scans.
  // The lists hold plain pointers and must be cleared before the deletion below.
  bool tickedDied = false;
  auto kill = [&](Component& c) {
    stopCoroutines(c);
    tickedDied |= c.started_;
    c.markDead();
  };
  for (GameObject* go : objects) {
    for (const auto& c : go->components()) kill(*c);
    go->markDead();
  }
  for (Component* c : components) kill(*c);
  if (tickedDied)
    for (TickList* list : {&fixedUpdates_, &updates_, &lateUpdates_})
      std::erase_if(list->components, [](const Component* c) { return c->dead_; });

  std::unordered_set<Scene*> scenes;
  for (GameObject* go : objects) {
    Transform* parent = go->transform().parent();
    // Only the top of each dying subtree is detached. A child whose parent dies as well stays in
    // that parent's list, which goes away with it.
    if (!parent || !parent->gameObject().dead_) go->transform().detachFromParent();
    scenes.insert(&go->scene());
  }
  // A set, so an object losing several components is swept once.
  std::unordered_set<GameObject*> owners;
  for (Component* c : components) owners.insert(&c->gameObject());
  for (GameObject* owner : owners) deleteDeadComponents(*owner);
  for (Scene* scene : scenes) scene->eraseDeadObjects();
}

void World::deleteDeadComponents(GameObject& object) {
  std::erase_if(object.components_, [](const std::unique_ptr<Component>& c) { return c->dead_; });
}

}  // namespace gw

/*
 * Builds scene nodes, keeps their active state in step with the hierarchy, and delivers named
 * messages. A node's activeInHierarchy_ is cached from its own flag and its parent's cache, so a
 * change is pushed down the subtree before the World is told. Messages go to receivers collected
 * before the first handler runs.
 */
#include "engine/scene/game_object.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace gw {

GameObject* GameObject::create(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : World::current().activeScene();
  GameObject& object = scene.createObject(std::move(name));
  if (parent) object.transform().setParent(parent, false);
  return &object;
}

// The Transform is attached by hand rather than through adoptComponent, so the World gets no
// componentAdded for it. It takes slot 0, and transform_ stays valid because components_ owns it
// by pointer.
GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {
  auto transform = std::unique_ptr<Transform>(new Transform());
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    logError("Layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0..31; kept " + std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

bool GameObject::isLive() const { return activeInHierarchy_ && scene_->isLive(); }

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Taken before the flags change, so the World hears only of real transitions. Switching off a
  // child whose parent is already inactive changes activeSelf_, but isLive() is false before and
  // after, so no refresh follows.
  const bool wasLive = isLive();
  activeSelf_ = active;
  refreshActiveInHierarchy();
  if (World* world = World::tryCurrent(); world && isLive() != wasLive) world->refreshHierarchyLifecycle(*this);
}

void GameObject::refreshActiveInHierarchy() {
  const Transform* parent = transform_->parent();
  activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // Children read this object's cached flag, so it must be set before descending.
  for (Transform* child : transform_->children()) child->gameObject().refreshActiveInHierarchy();
}

void GameObject::adoptComponent(std::unique_ptr<Component> component, int executionOrder) {
  component->gameObject_ = this;
  component->executionOrder_ = executionOrder;
  // The reference is taken before the move, which leaves the pointer null.
  Component& added = *component;
  components_.push_back(std::move(component));
  if (World* world = World::tryCurrent()) world->componentAdded(added);
}

void GameObject::sendMessage(std::string_view message, MessageArg arg) {
  if (!activeInHierarchy_) return;
  // Handlers may add components: walk a snapshot, and skip what died meanwhile.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : components_)
    if (const MessageTable* table = c->messageTable(); table && table->find(message)) receivers.emplace_back(c.get());
  for (const Ref<Component>& receiver : receivers)
    if (Component* c = receiver.get()) c->messageTable()->find(message)->invoke(*c, arg);
}

void GameObject::broadcastMessage(std::string_view message, MessageArg arg) {
  std::vector<Ref<GameObject>> targets;
  visitHierarchy(false, [&](const GameObject& go) {
    targets.emplace_back(const_cast<GameObject*>(&go));
    return false;
  });
  // A target that an earlier handler deactivated is still visited, but sendMessage returns at once
  // for it.
  for (const Ref<GameObject>& target : targets)
    if (GameObject* go = target.get()) go->sendMessage(message, arg);
}

}  // namespace gw

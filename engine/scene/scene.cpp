/*
 * Keeps a scene's objects in objects_, which owns them, and its root order in roots_, a list of
 * bare pointers. Each root stores its own index, so removal just nulls a slot, and rootObjects()
 * closes the gaps when the order is next read.
 */
#include "engine/scene/scene.h"

#include <algorithm>

namespace gw {

Scene::Scene(std::string name, bool live, int buildIndex)
    : name_(std::move(name)), live_(live), buildIndex_(buildIndex) {}

// Objects go before services: their teardown may still use the physics world and the like.
Scene::~Scene() {
  roots_.clear();
  objects_.clear();
  services_.clear();
}

GameObject& Scene::createObject(std::string name) {
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), *this));
  GameObject& created = *object;
  objects_.push_back(std::move(object));
  insertRoot(created, -1);
  return created;
}

void Scene::moveSubtreeTo(GameObject& root, Scene& to) {
  if (&to == this) return;
  // This scene must own root: the entry found is used directly.
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &root; });
  to.objects_.push_back(std::move(*it));
  objects_.erase(it);
  root.scene_ = &to;
  for (Transform* child : root.transform().children()) moveSubtreeTo(child->gameObject(), to);
}

const std::vector<GameObject*>& Scene::rootObjects() const {
  if (rootGaps_ > 0) {
    std::erase(roots_, nullptr);
    rootGaps_ = 0;
    // [A, null, C] becomes [A, C], so C's slot goes from 2 to 1.
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootSlot_ = i;
  }
  return roots_;
}

void Scene::removeRoot(GameObject& object) {
  roots_[object.rootSlot_] = nullptr;
  ++rootGaps_;
}

void Scene::insertRoot(GameObject& object, int index) {
  // For an index of 0 or more, rootObjects() closes gaps first, so index counts real roots; a
  // negative one appends past them.
  if (index < 0 || index >= static_cast<int>(rootObjects().size())) {
    object.rootSlot_ = roots_.size();
    roots_.push_back(&object);
    return;
  }
  roots_.insert(roots_.begin() + index, &object);
  for (std::size_t i = static_cast<std::size_t>(index); i < roots_.size(); ++i) roots_[i]->rootSlot_ = i;
}

void Scene::eraseDeadObjects() {
  // Erasing deletes the object but leaves roots_ alone, so a dead root must already have gone
  // through removeRoot.
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
}

}  // namespace gw

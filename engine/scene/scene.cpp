#include "engine/scene/scene.h"

#include <algorithm>

namespace gw {

Scene::Scene(std::string name, bool live, int buildIndex) : name_(std::move(name)), live_(live), buildIndex_(buildIndex) {}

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
  roots_.push_back(&created);
  return created;
}

void Scene::moveSubtreeTo(GameObject& root, Scene& to) {
  if (&to == this) return;
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &root; });
  to.objects_.push_back(std::move(*it));
  objects_.erase(it);
  root.scene_ = &to;
  for (Transform* child : root.transform().children()) moveSubtreeTo(child->gameObject(), to);
}

void Scene::removeRoot(GameObject& object) { std::erase(roots_, &object); }

void Scene::insertRoot(GameObject& object, int index) {
  const bool append = index < 0 || index >= static_cast<int>(roots_.size());
  roots_.insert(append ? roots_.end() : roots_.begin() + index, &object);
}

void Scene::eraseDeadObjects() {
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
}

}  // namespace gw

#pragma once
// Scene: owns its objects (all of them, roots and children) and per-scene services such as the
// physics world. A scene either runs (loaded in the World, or the persistent scene) or is inert
// (the one holding template prototypes, or a template being built): components in an inert scene
// exist and can be inspected but get no callbacks.
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"

namespace gw {

// Base of per-scene services (the physics world, say); made on first use, destroyed after the
// scene's objects. A running scene's services are stepped after every fixedUpdate round.
class SceneService {
 public:
  virtual ~SceneService() = default;
  virtual void afterFixedStep() {}
};

class Scene {
 public:
  Scene(std::string name, bool live, int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLive() const { return live_; }
  const std::vector<GameObject*>& rootObjects() const;
  std::size_t objectCount() const { return objects_.size(); }

  // First component of type T on an object active in the hierarchy, in hierarchy order.
  template <class T>
  T* findFirstActive() const;

  // The scene's service of type T, made on first use.
  template <class T>
  T& service();
  template <class T>
  T* findService() const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class World;
  friend class Template;
  friend GameObject* instantiate(const class Template&, Vec3, Quat, Transform*);

  GameObject& createObject(std::string name);
  // Moves the ownership of `root` and everything below it to `to` (roots lists untouched).
  void moveSubtreeTo(GameObject& root, Scene& to);
  void removeRoot(GameObject& object);
  void insertRoot(GameObject& object, int index);
  void eraseDeadObjects();

  std::string name_;
  bool live_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // Removing a root leaves a gap, closed the next time the order is read, so that parenting
  // thousands of roots under other objects does not shift the list once per root.
  mutable std::vector<GameObject*> roots_;
  mutable std::size_t rootGaps_ = 0;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneService>>> services_;  // in creation order
};

template <class T>
T* Scene::findFirstActive() const {
  for (GameObject* root : rootObjects())
    if (T* found = root->getComponentInChildren<T>()) return found;
  return nullptr;
}

template <class T>
T& Scene::service() {
  if (T* existing = findService<T>()) return *existing;
  services_.emplace_back(std::type_index(typeid(T)), std::make_unique<T>(*this));
  return static_cast<T&>(*services_.back().second);
}

template <class T>
T* Scene::findService() const {
  for (const auto& [type, service] : services_)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
  return nullptr;
}

}  // namespace gw

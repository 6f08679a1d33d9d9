#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag, one Transform
// (always its first component) and an ordered list of components that it owns. Its Scene owns
// it; everyone else holds a Ref. Children are destroyed with their parent.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/messages.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace gw {

class Scene;

class GameObject final : public Object {
 public:
  // A new active object under `parent` (in the parent's scene), or a root of the active scene.
  static GameObject* create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0..31; other values are refused with a log line

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // Active in the hierarchy of a scene that runs (a template's prototype never runs).
  bool isLive() const;

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }

  template <class T, class... Args>
  T* addComponent(Args&&... args);
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // Self first, then each ancestor.
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const;
  // Self first, then the descendants depth first in child order.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the handler named `message` on every component of this object (active objects only).
  void sendMessage(std::string_view message, MessageArg arg = {});
  // The same for this object and every active object below it, in hierarchy order.
  void broadcastMessage(std::string_view message, MessageArg arg = {});

 private:
  friend class Component;
  friend class Scene;
  friend class Transform;
  friend class World;

  GameObject(std::string name, Scene& scene);
  void adoptComponent(std::unique_ptr<Component> component, int executionOrder);
  template <class Visit>
  bool visitHierarchy(bool includeInactive, Visit&& visit) const;  // stops when visit returns true
  void refreshActiveInHierarchy();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Scene* scene_;
  std::size_t rootSlot_ = 0;  // its index in the scene's root list while it is a root
  Transform* transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // Its running components whose type overrides onParentChanged (or has not been seen not to):
  // a move passes over the components of an object that has none without reading them.
  int parentListeners_ = 0;
};

// ---- implementation of the templates ----

namespace detail {
int executionOrderOf(const std::type_info& type);
}  // namespace detail

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from gw::Component");
  static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  adoptComponent(std::move(component), detail::executionOrderOf(typeid(T)));
  return raw;
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_)
    if (T* found = dynamic_cast<T*>(c.get())) return found;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_)
    if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  return found;
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (!includeInactive && !go.activeInHierarchy()) continue;
    if (T* found = go.getComponent<T>()) return found;
  }
  return nullptr;
}

template <class Visit>
bool GameObject::visitHierarchy(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy_) return false;
  if (visit(*this)) return true;
  for (const Transform* child : transform_->children())
    if (child->gameObject().visitHierarchy(includeInactive, visit)) return true;
  return false;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  T* result = nullptr;
  visitHierarchy(includeInactive, [&](const GameObject& go) { return (result = go.getComponent<T>()) != nullptr; });
  return result;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> result;
  visitHierarchy(includeInactive, [&](const GameObject& go) {
    for (const auto& c : go.components_)
      if (T* t = dynamic_cast<T*>(c.get())) result.push_back(t);
    return false;
  });
  return result;
}

}  // namespace gw

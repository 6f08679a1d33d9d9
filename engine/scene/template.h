#pragma once
// Template: a named factory that builds a fresh hierarchy, plus a prototype built lazily from
// the same factory into an inert scene, for code that inspects a template without making one
// (its components exist with their fields set but never run). instantiate() builds into the
// running scene; awake/onEnable run once the whole hierarchy exists.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace gw {

class GameObject;
class Scene;
class Transform;

class Template {
 public:
  using Build = std::function<void(GameObject& root)>;
  Template(std::string name, Build build);
  ~Template();

  const std::string& name() const { return name_; }
  GameObject& prototype() const;

 private:
  friend GameObject* instantiate(const Template&, Vec3, Quat, Transform*);

  std::string name_;
  Build build_;
  mutable std::unique_ptr<Scene> prototypeScene_;
  mutable GameObject* prototype_ = nullptr;
};

using TemplateRef = std::shared_ptr<const Template>;

// Builds the template at a world pose, under `parent` (in its scene) or as a root of the active
// scene. Returns the new root.
GameObject* instantiate(const Template& tmpl, Vec3 position = {}, Quat rotation = Quat::identity(),
                        Transform* parent = nullptr);

}  // namespace gw

/*
 * Runs a template's build function either once, for a cached prototype in an inert scene, or
 * afresh for each instance.
 */
#include "engine/scene/template.h"

#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace gw {

Template::Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

Template::~Template() = default;

GameObject& Template::prototype() const {
  if (!prototype_) {
    prototypeScene_ = std::make_unique<Scene>("prototype " + name_, false);
    prototype_ = &prototypeScene_->createObject(name_);
    build_(*prototype_);
  }
  return *prototype_;
}

GameObject* instantiate(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent) {
  // Built in an inert scene first, so that awake sees the finished hierarchy.
  Scene staging("staging " + tmpl.name(), false);
  GameObject& root = staging.createObject(tmpl.name());
  tmpl.build_(root);
  // The root has no parent yet, so this local pose is also its world pose.
  root.transform().setLocalPositionAndRotation(position, rotation);
  if (parent) {
    root.transform().setParent(parent, true);
  } else {
    // The root has to leave staging before returning, because staging destroys the objects it
    // still owns.
    World::current().moveRootToScene(root, World::current().activeScene());
  }
  return &root;
}

}  // namespace gw

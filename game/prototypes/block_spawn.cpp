/*
 * Makes the objects that vehicles consist of: block copies labelled with carrier and kind, and a
 * root with a separate body child that carries the physics.
 */
#include "game/prototypes/block_spawn.h"

#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "game/prototypes/car.h"

gw::GameObject* spawnBlock(const gw::TemplateRef& block, gw::Vec3 position, gw::Quat rotation, gw::GameObject* parent,
                           gw::GameObject* carrier, VidBlock vid) {
  if (!block) {
    gw::logWarning("No block template to build with");
    return nullptr;
  }
  gw::GameObject* copy = gw::instantiate(*block, position, rotation, parent ? &parent->transform() : nullptr);
  // A template may bring its own BlockInfo; it is reused instead of adding a second, and its
  // carrier and kind are overwritten below.
  BlockInfo* info = copy->getComponent<BlockInfo>();
  if (!info) info = copy->addComponent<BlockInfo>();
  info->parent = carrier;
  info->vid = vid;
  return copy;
}

gw::GameObject& spawnVehicleBody(const std::string& name, gw::Vec3 position, bool kinematic) {
  gw::GameObject& root = *gw::GameObject::create(name);
  root.transform().setPosition(position);
  root.addComponent<Car>();
  gw::GameObject& body = *gw::GameObject::create("Body", &root.transform());
  body.addComponent<gw::Rigidbody>(gw::RigidbodyDef{.isKinematic = kinematic});
  return body;
}

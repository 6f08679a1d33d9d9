#pragma once
// Small components of the grid builder's period: a thruster pushed from the keyboard, a cursor
// marker that follows the mouse in viewport units, and two that do nothing yet.
#include <vector>

#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class Rigidbody;
}

// Pushes its own body at each of its points: along its right and forward axes by the keyboard
// axes, and up while Space is held, each times force.y.
class Force : public gw::Component {
 public:
  gw::Vec3 force;  // only y is read: the force's size
  std::vector<gw::Ref<gw::GameObject>> forcePosition;
  gw::Ref<gw::Rigidbody> rbody;

 protected:
  void start() override;
  void update() override;
};

class fd : public gw::Component {
 public:
  gw::Ref<gw::GameObject> im;

 protected:
  void update() override;
};

class Rotate : public gw::Component {};
class BlockInventory : public gw::Component {};

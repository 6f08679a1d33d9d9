#pragma once
// A bearing: the hinge between the group of the block it sits on (the carrying block) and the
// group of the block built against its face (the attached block, which carries a
// bs_Bearing_target). The joint lives on the attached block's group object.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class HingeJoint;
}
class bs_Group;
class bs_Bearing_target;

class bs_Bearing : public gw::Component {
 public:
  gw::Ref<bs_Bearing_target> attached;
  gw::Ref<gw::HingeJoint> joint;

  // The group of the carrying block (the block this bearing object hangs from).
  bs_Group* group() const;
};

class bs_Bearing_target : public gw::Component {
 public:
  gw::Ref<bs_Bearing> hinge_controller;

  // The group of its own block.
  bs_Group* group() const;
};

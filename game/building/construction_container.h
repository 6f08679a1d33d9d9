#pragma once
// A parent object that holds a set of groups, freezes them (kinematic bodies) and carries them:
// the lift's platform, or a construction picked up for saving. When it goes, its groups stay
// behind as free, dynamic bodies.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class GameObject;
}
class bs_Group;

class ConstructionContainer : public gw::Component {
 public:
  gw::Ref<bs_Group> root;

  static ConstructionContainer* NewConstruction(gw::GameObject* target);
  std::vector<bs_Group*> groupsInContainer() const;
  void cAdd(bs_Group& gr);
  // Adds a whole construction and sets it upright, one unit above where its root stood.
  void cAdd(const std::vector<bs_Group*>& grs);
  void cDestroy();

 protected:
  void onDestroy() override;

 private:
  bool dissolved_ = false;
};

/*
 * Gathers groups under one object, holds their bodies kinematic and lets them go again. Both cAdd
 * forms link a group to its container; the list form also chooses a root and lines the other
 * groups up on their bearings. cDestroy detaches the groups before it destroys the object, and
 * onDestroy runs it if that has not happened yet.
 */
#include "game/building/construction_container.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_group.h"

ConstructionContainer* ConstructionContainer::NewConstruction(gw::GameObject* target) {
  gw::GameObject* holder = target ? target : gw::GameObject::create();
  holder->setName("ConstructionContainer");
  return holder->addComponent<ConstructionContainer>();
}

std::vector<bs_Group*> ConstructionContainer::groupsInContainer() const {
  return gameObject().getComponentsInChildren<bs_Group>();
}

void ConstructionContainer::cAdd(bs_Group& gr) {
  gr.container = this;
  gr.transform().setParent(&transform(), true);
  gr._rb->setKinematic(true);
  if (!root) root = &gr;
}

void ConstructionContainer::cAdd(const std::vector<bs_Group*>& grs) {
  for (bs_Group* gr : grs) {
    // The last group without a bearing target wins; if there is none, an earlier root stays.
    if (!gr->gameObject().getComponentInChildren<bs_Bearing_target>()) root = gr;
    gr->_rb->setKinematic(true);
    gr->container = this;
  }
  if (!root) return;
  // Taking the root's pose before parenting it lets the final reset to identity turn the root
  // upright.
  transform().setPositionAndRotation(root->transform().position(), root->transform().rotation());
  // Repeated once per group, so that a group listed before the group carrying its bearing
  // still ends up on its bearing's final position.
  for (std::size_t pass = 0; pass < grs.size(); ++pass) {
    for (bs_Group* gr : grs) {
      gr->transform().setParent(&transform(), true);
      if (gr == root.get()) continue;
      const bs_Bearing_target* target = gr->gameObject().getComponentInChildren<bs_Bearing_target>();
      if (!target || !target->hinge_controller) continue;
      gr->transform().setLocalRotation(gw::Quat::identity());
      gr->transform().setPosition(target->hinge_controller->transform().position());
    }
  }
  transform().setPositionAndRotation(transform().position() + gw::Vec3::up(), gw::Quat::identity());
}

void ConstructionContainer::cDestroy() {
  // Set first, so that onDestroy does not dissolve the container a second time.
  dissolved_ = true;
  for (bs_Group* group : groupsInContainer()) {
    group->transform().setParent(nullptr, true);
    group->Unground();
  }
  gw::destroy(&transform().root().gameObject());
}

void ConstructionContainer::onDestroy() {
  if (!dissolved_) cDestroy();
}

/*
 * Turns the mouse position into a build target. The ray's hit is traced from the collider to the
 * block that owns it, the block's tag sets the flags, and the flags decide between the block's own
 * position and a snapped ground point as the base. The marker, when given, is then moved to match.
 * Without a camera the result is the same as for a miss.
 */
#include "game/prototypes/build_aim.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/prototypes/block_info.h"
#include "game/prototypes/half_grid.h"

bool mouseRaycast(float maxDistance, gw::RaycastHit& hit, gw::Ray* ray) {
  const gw::Camera* camera = gw::Camera::main();
  if (!camera) return false;
  const gw::Ray mouseRay = camera->screenPointToRay(gw::Input::mousePosition());
  // Written before the cast, so a caller has the ray even on a miss; without a camera it is left
  // untouched.
  if (ray) *ray = mouseRay;
  return gw::Physics::raycast(mouseRay.origin, mouseRay.direction, hit, maxDistance);
}

bool mouseOverUi() {
  const gw::UiSystem* ui = gw::UiSystem::find();
  return ui && ui->raycast(gw::Input::mousePosition(), gw::kMousePointerId) != nullptr;
}

std::string vectorText(gw::Vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

bool isBuiltBlock(const gw::GameObject& object) {
  using namespace prototype_tags;
  return object.compareTag(kBlock) || object.compareTag(kMotor) || object.compareTag(kWheel);
}

namespace {

// A block's shape may sit on a child (a wheel's axle); the block is the object with the BlockInfo.
gw::GameObject& blockOwning(gw::GameObject& colliderObject) {
  BlockInfo* owner = colliderObject.getComponentInParent<BlockInfo>();
  return owner ? owner->gameObject() : colliderObject;
}

}  // namespace

std::optional<BuildAim> aimFromMouse(float maxDistance, gw::GameObject* visualBlock) {
  BuildAim aim;
  if (!mouseRaycast(maxDistance, aim.hit)) {
    if (visualBlock) visualBlock->setActive(false);
    return std::nullopt;
  }
  aim.target = &blockOwning(aim.hit.collider->gameObject());
  aim.normal = aim.hit.normal;
  aim.onWheel = aim.target->compareTag(prototype_tags::kWheel);
  // Leaves before `base` is set, so a caller has to test onWheel before it uses the base.
  if (aim.onWheel) return aim;
  aim.onMotor = aim.target->compareTag(prototype_tags::kMotor);
  aim.onBlock = aim.onMotor || aim.target->compareTag(prototype_tags::kBlock);
  if (aim.onBlock) {
    aim.base = aim.target->transform().position();
  } else {
    aim.base = snapTowardZero(aim.hit.point);
  }
  // For a block at (0, 1, 0) hit on its top face, normal (0, 1, 0), the marker goes to (0, 1.5,
  // 0).
  if (visualBlock) {
    visualBlock->setActive(true);
    if (aim.onBlock)
      visualBlock->transform().setPositionAndRotation(aim.base + aim.normal / 2, aim.target->transform().rotation());
    else
      visualBlock->transform().setPositionAndRotation(aim.base, aim.alongNormal());
  }
  return aim;
}

/*
 * Turns a frame's input into at most one build or removal. update flies and turns the rig, then
 * resolves the mouse to a BuildAim, which build hands to the builder for the current Vid. That
 * builder settles parent, offset and rotation before calling spawnBlock. A wheel or block aimed at
 * a block joins the carrier named in its BlockInfo, while one aimed at a motor hangs on the motor
 * itself.
 */
#include "game/prototypes/craft_system.h"

#include <string>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/prototypes/block_spawn.h"
#include "game/prototypes/build_aim.h"
#include "game/prototypes/rig_motion.h"

namespace {

// With no default case, a compiler that checks enum switches can point here when a kind is added.
VidBlock nextVid(VidBlock vid) {
  switch (vid) {
    case VidBlock::Block: return VidBlock::BlockWheel;
    case VidBlock::BlockWheel: return VidBlock::Motor;
    case VidBlock::Motor: return VidBlock::Block;
  }
  return VidBlock::Block;
}

// The body that carries an aimed block; null, with a log line, for one that says nothing.
gw::GameObject* carrierOf(const BuildAim& aim) {
  const BlockInfo* info = aim.target->getComponent<BlockInfo>();
  gw::GameObject* carrier = info ? info->parent.get() : nullptr;
  if (!carrier) gw::logInfo("'" + aim.target->name() + "' belongs to no vehicle; nothing is built on it");
  return carrier;
}

}  // namespace

void CraftSystem::start() { readLook(transform(), yaw, pitch); }

void CraftSystem::onDisable() {
  if (VisualBlock) VisualBlock->setActive(false);
}

void CraftSystem::update() {
  if (NameBlock) NameBlock->setText(vidBlockName(Vid));
  flyStep(transform(), gw::Input::axis("Vertical"), gw::Input::axis("Horizontal"));
  if (gw::Input::keyDown(gw::KeyCode::Space)) Vid = nextVid(Vid);
  if (mouseLook(transform(), yaw, pitch)) return;

  const std::optional<BuildAim> aim = aimFromMouse(kReach, VisualBlock.get());
  // The UI test comes after the aim, so aimFromMouse still receives the marker while the pointer
  // is over a widget; only the clicks are dropped.
  if (!aim || mouseOverUi()) return;
  if (gw::Input::mouseButtonUp(gw::MouseButton::Left)) {
    if (!aim->onWheel) build(*aim);
  } else if (gw::Input::mouseButtonUp(gw::MouseButton::Right) && isBuiltBlock(*aim->target))
    gw::destroy(aim->target);
}

void CraftSystem::build(const BuildAim& aim) {
  switch (Vid) {
    case VidBlock::Motor: return buildMotor(aim);
    case VidBlock::BlockWheel: return buildWheel(aim);
    case VidBlock::Block: return buildBlock(aim);
  }
}

void CraftSystem::buildMotor(const BuildAim& aim) {
  if (aim.onMotor) return;
  if (!car) {
    gw::logWarning("CraftSystem has no car to hold new motors");
    return;
  }
  // The motor is parented to car, not to what was aimed at, so Connecter is what ties it to its
  // target. A unit normal (0, 1, 0) puts it 0.25 above the base.
  gw::GameObject* motor =
      spawnBlock(Block_Motor, aim.base + aim.normal / 4, aim.alongNormal(), car.get(), car.get(), VidBlock::Motor);
  if (!motor) return;
  motor->getComponent<BlockInfo>()->Connecter = aim.target;
  gw::logInfo(vectorText(aim.normal));
}

// A wheel needs a motor or a vehicle's block under it; on the ground it has nothing to hang on.
void CraftSystem::buildWheel(const BuildAim& aim) {
  if (aim.onMotor) {
    spawnBlock(BlockWheel, aim.base + aim.normal / 2, aim.alongNormal(), aim.target, aim.target);
    return;
  }
  if (!aim.onBlock) {
    gw::logInfo("A wheel goes on a block or a motor, not on '" + aim.target->name() + "'");
    return;
  }
  // Dividing by 1.33 sets the wheel about 0.75 out along a unit normal, against 0.5 on a motor.
  if (gw::GameObject* carrier = carrierOf(aim))
    spawnBlock(BlockWheel, aim.base + aim.normal / 1.33f, aim.alongNormal(), carrier, carrier);
}

void CraftSystem::buildBlock(const BuildAim& aim) {
  if (aim.onMotor) {
    spawnBlock(Block, aim.base + aim.normal / 2, aim.alongNormal(), aim.target, aim.target);
  } else if (!aim.onBlock) {
    NewCar(aim.base, Block, aim.alongNormal());
  } else if (gw::GameObject* carrier = carrierOf(aim)) {
    // Taking the aimed block's rotation instead of the normal's keeps the vehicle's blocks aligned
    // whichever face is clicked.
    spawnBlock(Block, aim.base + aim.normal / 2, aim.target->transform().rotation(), carrier, carrier);
  }
}

gw::GameObject* CraftSystem::NewCar(gw::Vec3 pos, const gw::TemplateRef& block, gw::Quat rot) {
  // Body and first block share pos, so the block sits at the body's origin. The block is returned,
  // not the body.
  gw::GameObject& body = spawnVehicleBody("Car", pos, true);
  return spawnBlock(block, pos, rot, &body, &body);
}

#include "game/prototypes/new_craft.h"

#include <string>
#include <utility>

#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/prototypes/block_info.h"
#include "game/prototypes/block_list.h"
#include "game/prototypes/block_spawn.h"
#include "game/prototypes/build_aim.h"
#include "game/prototypes/half_grid.h"
#include "game/prototypes/rig_motion.h"

namespace {

constexpr gw::KeyCode kSelectKeys[] = {gw::KeyCode::Alpha1, gw::KeyCode::Alpha2, gw::KeyCode::Alpha3,
                                       gw::KeyCode::Alpha4};

int wholeDegrees(float degrees) { return static_cast<int>(degrees); }

gw::GameObject* carrierOf(const gw::GameObject& block) {
  const BlockInfo* info = block.getComponent<BlockInfo>();
  return info ? info->parent.get() : nullptr;
}

// The cell of the body's origin. The first record sits there while it lives where the vehicle
// was started, and its own cell and place give it wherever else it sits.
gw::Vec3i originCell(const BlockList& list) {
  for (const GenPtr& record : list.BlockCol) {
    const gw::GameObject* object = record ? record->obj_pos.get() : nullptr;
    if (!object) continue;
    return record->Position - gw::Vec3i::roundFrom(object->transform().localPosition() * 2);
  }
  return gw::Vec3i::zero();
}

bool cellTaken(const BlockList& list, gw::Vec3i cell) {
  for (const GenPtr& record : list.BlockCol)
    if (record && record->obj_pos && record->Position == cell) return true;
  return false;
}

void enterRecord(BlockList& list, gw::GameObject& block, gw::GameObject& body, gw::Vec3i cell) {
  BlockInfo& info = *block.getComponent<BlockInfo>();
  info.parent = &body;
  info.BlockInf->Position = cell;
  info.BlockInf->obj_pos = &block;
  info.BlockInf->BI = &info;
  list.BlockCol.push_back(info.BlockInf);
}

}  // namespace

gw::Vec3i NewCraft::v(gw::Vec3 pos) { return halfCellsTowardZero(pos); }

void NewCraft::start() { readLook(transform(), yaw, pitch); }

void NewCraft::onDisable() {
  if (VisualBlock) VisualBlock->setActive(false);
}

// A request that finds nothing to act on this frame is dropped, so that a later frame never
// builds or deletes without a click of its own.
void NewCraft::update() {
  readRequests();
  move();
  selectByKeys();
  look();
  const bool wantBuild = std::exchange(build, false);
  const bool wantDelete = std::exchange(Deletebuild, false);
  const std::optional<BuildAim> aim = aimFromMouse(kReach, VisualBlock.get());
  if (!aim) return;
  if (wantBuild) {
    if (!aim->onWheel) buildOn(*aim);
  } else if (wantDelete) {
    deleteAt(*aim);
  }
}

// A click over a widget is the widget's. Pitch counts as a turn too, so a drag up or down only
// turns like a drag sideways.
void NewCraft::readRequests() {
  const bool overUi = mouseOverUi();
  if (gw::Input::mouseButtonUp(gw::MouseButton::Left) && !overUi) build = true;
  const gw::Vec3 euler = transform().eulerAngles();
  if (gw::Input::mouseButtonDown(gw::MouseButton::Right)) {
    y = wholeDegrees(euler.y);
    pitchAtPress_ = wholeDegrees(euler.x);
  }
  if (gw::Input::mouseButtonUp(gw::MouseButton::Right) && !overUi && wholeDegrees(euler.y) == y &&
      wholeDegrees(euler.x) == pitchAtPress_)
    Deletebuild = true;
}

void NewCraft::move() {
  flyStep(transform(), gw::Input::axis("Vertical") + gw::VirtualInput::axis("Vertical"),
          gw::Input::axis("Horizontal") + gw::VirtualInput::axis("Horizontal"));
}

// A key beyond the list keeps the current block.
void NewCraft::selectByKeys() {
  for (int i = 0; i < static_cast<int>(std::size(kSelectKeys)); ++i) {
    if (!gw::Input::keyDown(kSelectKeys[i])) continue;
    if (i < static_cast<int>(BlockList.size()))
      BoxIndex = i;
    else
      gw::logInfo("There is no block " + std::to_string(i + 1) + " to select");
  }
}

void NewCraft::look() {
  if (mouseLook(transform(), yaw, pitch)) return;
  yaw += gw::VirtualInput::axis("MouseX");
  pitch -= gw::VirtualInput::axis("MouseY");
  applyLook(transform(), yaw, pitch);
}

const gw::TemplateRef* NewCraft::selectedTemplate() const {
  if (BoxIndex < 0 || BoxIndex >= static_cast<int>(BlockList.size()) || !BlockList[BoxIndex].TemplateBlock) {
    gw::logWarning("NewCraft has no block " + std::to_string(BoxIndex + 1) + " to build");
    return nullptr;
  }
  return &BlockList[BoxIndex].TemplateBlock;
}

void NewCraft::buildOn(const BuildAim& aim) {
  const gw::TemplateRef* block = selectedTemplate();
  if (!block) return;
  if (aim.onMotor)
    spawnBlock(*block, aim.base + aim.normal / 2, aim.alongNormal(), aim.target, aim.target);
  else if (!aim.onBlock)
    NewCar(aim.base, aim.alongNormal());
  else
    buildOnBlock(aim, *block);
}

// The new block lands on its body's half grid whatever the aimed face's small errors. A cell
// that already holds a block is refused: two records on one cell would break the split check.
void NewCraft::buildOnBlock(const BuildAim& aim, const gw::TemplateRef& block) {
  gw::GameObject* body = carrierOf(*aim.target);
  if (!body) {
    gw::logInfo("'" + aim.target->name() + "' belongs to no vehicle; nothing is built on it");
    return;
  }
  const gw::Vec3 local = roundToHalfGrid(body->transform().inverseTransformPoint(aim.base + aim.normal / 2));
  ::BlockList* list = body->getComponent<::BlockList>();
  const gw::Vec3i cell = list ? v(local) + originCell(*list) : gw::Vec3i::zero();
  if (list && cellTaken(*list, cell)) {
    gw::logInfo("That cell of '" + body->transform().root().gameObject().name() + "' already holds a block");
    return;
  }
  gw::GameObject* copy = spawnBlock(block, aim.base + aim.normal / 2, aim.target->transform().rotation(), body, body);
  if (!copy) return;
  copy->transform().setLocalPosition(local);
  if (list) enterRecord(*list, *copy, *body, cell);
}

// The only block of a vehicle takes the vehicle with it. A block that no list holds (one built
// on a motor) goes alone.
void NewCraft::deleteAt(const BuildAim& aim) {
  gw::GameObject& hit = *aim.target;
  if (!isBuiltBlock(hit)) return;
  gw::Transform* body = hit.transform().parent();
  ::BlockList* list = body ? body->gameObject().getComponent<::BlockList>() : nullptr;
  const BlockInfo* info = hit.getComponent<BlockInfo>();
  if (!list || !info) {
    gw::destroy(&hit);
    return;
  }
  if (list->BlockCol.size() == 1 && list->BlockCol.front() == info->BlockInf) {
    gw::Transform* root = body->parent() ? body->parent() : body;
    gw::destroy(&root->gameObject());
    return;
  }
  list->remove(*info->BlockInf);
  gw::destroy(&hit);
  list->Start_Proverka();
}

gw::GameObject* NewCraft::NewCar(gw::Vec3 pos, gw::Quat rot) {
  const gw::TemplateRef* block = selectedTemplate();
  if (!block) return nullptr;
  gw::GameObject& body = spawnVehicleBody("Car", pos, false);
  ::BlockList& list = *body.addComponent<::BlockList>();
  gw::GameObject* copy = spawnBlock(*block, pos, rot, &body, &body);
  if (copy) enterRecord(list, *copy, body, gw::Vec3i::zero());
  return copy;
}

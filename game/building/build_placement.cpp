// The build manager's "Use": the preview becomes a real block on the ground, on a block, on a
// bearing or on the lift, a bearing on a block face, or the lift itself.
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_group.h"
#include "game/building/bs_preview.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/construction_container.h"
#include "game/building/qm_selection.h"

namespace {

constexpr int kFirstGroupId = 1;
constexpr int kGroupIdBound = 2000;  // exclusive

bool isLift(const gw::RaycastHit& hit) { return hit.collider->gameObject().compareTag("lift"); }

// The aimed normal in the block's own axes, as a face direction.
gw::Vec3i faceInAxesOf(const bs_Structure& S, gw::Vec3 N) {
  return gw::Vec3i::roundFrom(S.transform().inverseTransformDirection(N));
}

// The container the lift's platform carries, found from any collider of the lift.
ConstructionContainer* liftContainer(const gw::Collider& liftCollider) {
  return liftCollider.transform().root().gameObject().getComponentInChildren<ConstructionContainer>();
}

}  // namespace

void BuildManager::createNewObject() {
  if (previewObject && previewObject->obstacleDetected) return;
  BuildPreviewUpdate();
  if (!temp_sh || !previewShown()) return;
  const BuildSelectionHit sel = *temp_sh;
  const QMBItem* item = QMSelection::selectedItem();
  if (!item) return;
  if (item->type == QMBItem::qmbTypes::Tool) {
    if (const bsToolData* tool = QMSelection::selectedTool()) placeLift(sel, *tool);
    return;
  }
  if (item->type != QMBItem::qmbTypes::Block) return;
  const bsObjectData* record = QMSelection::selectedBlock();
  const gw::Template* block = record ? record->BlockTemplate().get() : nullptr;
  if (!block) return;
  if (block->prototype().compareTag("Bearing")) {
    placeBearing(sel);
  } else if (sel.structure) {
    placeOnBlock(sel, *block);
  } else if (isLift(sel.hit)) {
    placeOnLift(sel, *block);
  } else {
    placeOnGround(*block);
  }
}

// At most one lift: the previous one goes, and its container releases what stood on it.
void BuildManager::placeLift(const BuildSelectionHit& sel, const bsToolData& tool) {
  if (tool.Type() != EquipmentTypes::Lift || sel.structure || isLift(sel.hit) || previewObject->obstacleDetected)
    return;
  if (tool.ToolTemplates().empty() || !tool.ToolTemplates().front()) {
    gw::logWarning("The lift tool '" + tool.name() + "' has no lift template");
    return;
  }
  if (gw::GameObject* previous = liftInstance.get()) gw::destroy(previous);
  const gw::Transform& at = previewObject->transform();
  liftInstance = gw::instantiate(*tool.ToolTemplates().front(), at.position(), at.rotation());
}

void BuildManager::placeBearing(const BuildSelectionHit& sel) {
  bs_Structure* S = sel.structure.get();
  if (!S || S->ContainsBearing(sel.partID, sel.connector)) return;
  const gw::Vec3i dir = faceInAxesOf(*S, sel.hit.normal);
  groupOf(*S);
  if (!S->AttachBearing(sel.partID, dir)) return;
  history.recordBearingPlacement(*S, sel.partID, dir);
  mirror.mirrorBearingPlacement(*S, sel.partID, dir);
}

void BuildManager::placeOnBlock(const BuildSelectionHit& sel, const gw::Template& block) {
  bs_Structure& S = *sel.structure;
  bs_Structure* X = copyAtPreview(block);
  if (!X) return;
  const gw::Vec3i dir = faceInAxesOf(S, sel.hit.normal);
  attachAgainst(S, sel.partID, dir, *X);
  mirror.mirrorPlacement(S, sel.partID, dir, *X);
}

// A face that carries a bearing starts a new group hinged on it, turned like the aimed group
// so that the two grids line up at rest; any other face adds to the aimed block's group.
void BuildManager::attachAgainst(bs_Structure& S, int partID, gw::Vec3i dir, bs_Structure& X) {
  if (S.ContainsBearing(partID, dir)) {
    bs_Group& carrying = groupOf(S);
    createGroup(RndId(), X.transform().position(), carrying.transform().rotation())->Attach(X, true);
    gw::GameObject* bearingObject = S.GetAttachedBearingGO(partID, dir);
    if (bs_Bearing* bearing = bearingObject ? bearingObject->getComponent<bs_Bearing>() : nullptr) bearing->Attach(X);
    history.recordPlacement(X, nullptr);
    return;
  }
  bs_Structure* lone = S.group ? nullptr : &S;
  groupOf(S).Attach(X, true);
  history.recordPlacement(X, lone);
}

void BuildManager::placeOnGround(const gw::Template& block) {
  if (bs_Structure* X = copyAtPreview(block)) {
    X->grounded = true;
    history.recordPlacement(*X, nullptr);
  }
}

// Every block placed directly on the lift joins the lift's root group, touching it or not.
void BuildManager::placeOnLift(const BuildSelectionHit& sel, const gw::Template& block) {
  ConstructionContainer* C = liftContainer(*sel.hit.collider);
  if (!C) {
    gw::logWarning("The lift '" + sel.hit.collider->transform().root().gameObject().name() +
                   "' carries no construction container; nothing is built on it");
    return;
  }
  bs_Structure* X = copyAtPreview(block);
  if (!X) return;
  X->grounded = true;
  if (bs_Group* root = C->root.get()) {
    root->Attach(*X, true);
    history.recordPlacement(*X, nullptr);
    return;
  }
  const gw::Transform& at = previewObject->transform();
  bs_Group* group = createGroup(RndId(), at.position(), at.rotation());
  group->_rb->setKinematic(true);
  group->Attach(*X, true);
  C->cAdd(*group);
  history.recordPlacement(*X, nullptr);
}

bs_Structure* BuildManager::copyAtPreview(const gw::Template& block) {
  const gw::Transform& at = previewObject->transform();
  gw::GameObject* copy = gw::instantiate(block, at.position(), at.rotation());
  bs_Structure* structure = copy->getComponent<bs_Structure>();
  if (!structure) {
    gw::logWarning("The block template '" + block.name() + "' has no structure; the copy is removed");
    gw::destroy(copy);
  }
  return structure;
}

// A block standing alone on the ground becomes the first block of a group placed like it.
bs_Group& BuildManager::groupOf(bs_Structure& block) {
  if (bs_Group* group = block.group.get()) return *group;
  bs_Group* group = createGroup(RndId(), block.transform().position(), block.transform().rotation());
  group->Attach(block, true);
  return *group;
}

bs_Group* BuildManager::createGroup(int id, gw::Vec3 pos, gw::Quat rot) {
  gw::GameObject* object = gw::GameObject::create("Group" + std::to_string(id));
  object->transform().setPositionAndRotation(pos, rot);
  auto* group = object->addComponent<bs_Group>();
  group->ID = id;
  return group;
}

int BuildManager::RndId() { return gw::Random::range(kFirstGroupId, kGroupIdBound); }

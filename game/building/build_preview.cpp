// The build manager's selection and preview: what the crosshair is on, where the held item
// would go, in which orientation, and whether anything is in its way.
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/building/bs_group.h"
#include "game/building/bs_preview.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/qm_selection.h"
#include "game/core/global_constants.h"

namespace {

using gw::Vec3;
using gw::Vec3i;

constexpr float kHalfCell = GlobalConstants::GridStep / 2;
constexpr Vec3 kHalfCellDiagonal{kHalfCell, kHalfCell, kHalfCell};
constexpr int kOrientationTries = 27;
constexpr float kLevelToleranceDegrees = 1;

enum class HeldKind { Lift, Bearing, Block, Other };

struct Held {
  HeldKind kind = HeldKind::Other;
  const bs_Structure* structure = nullptr;  // the template's, for blocks and bearings
};

Held heldItem() {
  const QMBItem* item = QMSelection::selectedItem();
  if (!item) return {};
  if (item->type == QMBItem::qmbTypes::Tool) {
    const bsToolData* tool = QMSelection::selectedTool();
    return tool && tool->Type() == EquipmentTypes::Lift ? Held{HeldKind::Lift} : Held{};
  }
  if (item->type != QMBItem::qmbTypes::Block) return {};
  const bsObjectData* record = QMSelection::selectedBlock();
  if (!record || !record->BlockTemplate()) return {};
  const gw::GameObject& prototype = record->BlockTemplate()->prototype();
  return {prototype.compareTag("Bearing") ? HeldKind::Bearing : HeldKind::Block,
          prototype.getComponent<bs_Structure>()};
}

bool isLift(const gw::RaycastHit& hit) { return hit.collider->gameObject().compareTag("lift"); }

}  // namespace

std::optional<BuildManager::BuildSelectionHit> BuildManager::GetSelection() const {
  BuildSelectionHit sel;
  if (!RCC(sel.hit, GlobalConstants::buildLayer)) return std::nullopt;
  bs_Structure* S = structureOf(*sel.hit.collider);
  sel.structure = S;
  if (!S) return sel;
  gw::Transform& root = S->group ? S->group->transform() : S->transform();
  sel.RootNode = &root;
  const Vec3 P = sel.hit.point;
  const Vec3 N = sel.hit.normal;
  sel.rel_hit_point_unscaled =
      Vec3i::roundFrom(snapToGrid(S->transform().inverseTransformPoint(P - N * kHalfCell)) * 2);
  sel.rel_rt_point_unscaled = Vec3i::roundFrom(snapToGrid(root.inverseTransformPoint(P + N * kHalfCell)) * 2);
  sel.connector = Vec3i::roundFrom(N);
  return sel;
}

Vec3 BuildManager::snapToGrid(Vec3 orig) {
  return {gw::roundHalfEven(2 * orig.x) / 2, gw::roundHalfEven(2 * orig.y) / 2, gw::roundHalfEven(2 * orig.z) / 2};
}

// Where forward and up are parallel (12 of the 36 pairs, (0, 0) among them) there is no up axis
// to keep: the rotation is then the shortest turn of +z onto the side direction.
gw::Quat BuildManager::currentRotation() const {
  return gw::Quat::lookRotation(directions[static_cast<std::size_t>(side_selector_idx)],
                                directions[static_cast<std::size_t>(normal_selector_idx)]);
}

void BuildManager::nextSide() {
  if (++side_selector_idx <= 5) return;
  side_selector_idx = 0;
  if (++normal_selector_idx > 5) normal_selector_idx = 0;
}

// v, the aimed normal in the preview's axes, is taken once from the pose the preview has before
// this update turns it: the fit offset and the first orientation try use last step's orientation,
// which is the same one while the aim holds still.
void BuildManager::BuildPreviewUpdate() {
  if (!previewObject) {
    temp_sh.reset();
    return;
  }
  std::optional<BuildSelectionHit> sel = GetSelection();
  if (!sel) {
    showPreview(false);
    temp_sh.reset();
    return;
  }
  const Vec3 v = previewObject->transform().inverseTransformDirection(sel->hit.normal);
  const Held held = heldItem();
  switch (held.kind) {
    case HeldKind::Lift: previewLift(*sel); break;
    case HeldKind::Bearing: previewBearing(*sel); break;
    case HeldKind::Block: previewBlock(*sel, held.structure, v); break;
    case HeldKind::Other:
      showPreview(false);
      temp_sh = std::move(sel);
      return;
  }
  if (held.kind != HeldKind::Lift && held.structure) searchOrientation(*held.structure, *sel, v);
  if (previewShown()) previewObject->CheckObstacles();
  temp_sh = std::move(sel);
}

bool BuildManager::previewShown() const { return previewObject && previewObject->gameObject().activeSelf(); }

void BuildManager::showPreview(bool shown) { previewObject->gameObject().setActive(shown); }

// Only a real change is written: a steady aim then leaves every transform of the scene as it
// was, and the physics has nothing to look through before its next step or query.
void BuildManager::posePreview(Vec3 position, gw::Quat rotation) {
  gw::Transform& preview = previewObject->transform();
  if (preview.position() != position || preview.rotation() != rotation)
    preview.setPositionAndRotation(position, rotation);
}

// The part search: the part of S at the aimed cell with a connector face toward the normal.
bool BuildManager::findAimedPart(BuildSelectionHit& sel) const {
  const bs_Structure& S = *sel.structure;
  return S.trySelect(sel.rel_hit_point_unscaled.toVec3(), S.transform().inverseTransformDirection(sel.hit.normal),
                     sel.partID, sel.connector);
}

void BuildManager::previewBearing(BuildSelectionHit& sel) {
  if (!sel.structure || !findAimedPart(sel)) {
    showPreview(false);
    return;
  }
  showPreview(true);
  const gw::Transform& S = sel.structure->transform();
  posePreview(sel.RootNode->transformPoint(sel.rel_rt_point_unscaled.toVec3() * GlobalConstants::GridStep),
              gw::Quat::fromToRotation(S.up(), sel.hit.normal) * S.rotation());
}

void BuildManager::previewBlock(BuildSelectionHit& sel, const bs_Structure* held, Vec3 v) {
  if (sel.structure) {
    previewOnBlockFace(sel, held, v);
  } else if (isLift(sel.hit)) {
    previewOnLift(sel, held, v);
  } else {
    previewOnGround(sel, held, v);
  }
}

void BuildManager::previewOnBlockFace(BuildSelectionHit& sel, const bs_Structure* held, Vec3 v) {
  if (!findAimedPart(sel)) {
    showPreview(false);
    return;
  }
  showPreview(true);
  const gw::Quat rotation = sel.RootNode->rotation() * currentRotation();
  const Vec3 target = (sel.rel_hit_point_unscaled + sel.connector).toVec3() * GlobalConstants::GridStep;
  posePreview(sel.structure->transform().transformPoint(target) + rotation * fitOffset(held, v), rotation);
}

// Ground cells are the world grid shifted by half a cell, so that a block stands on y = 0.
void BuildManager::previewOnGround(const BuildSelectionHit& sel, const bs_Structure* held, Vec3 v) {
  showPreview(true);
  const Vec3 cell = snapToGrid(sel.hit.point - kHalfCellDiagonal + sel.hit.normal * kHalfCell) + kHalfCellDiagonal;
  posePreview(cell + previewObject->transform().rotation() * fitOffset(held, v), currentRotation());
}

// The lift's cells are counted from its deck's origin, in world axes.
void BuildManager::previewOnLift(const BuildSelectionHit& sel, const bs_Structure* held, Vec3 v) {
  if (gw::angle(sel.hit.normal, Vec3::up()) > kLevelToleranceDegrees) {
    showPreview(false);
    previewObject->obsStatus(true);
    return;
  }
  showPreview(true);
  const gw::Transform& deck = sel.hit.collider->transform();
  const Vec3 cell =
      deck.position() + snapToGrid(deck.inverseTransformPoint(sel.hit.point) - kHalfCellDiagonal) + kHalfCellDiagonal;
  posePreview(cell + previewObject->transform().rotation() * fitOffset(held, v), currentRotation());
}

void BuildManager::previewLift(const BuildSelectionHit& sel) {
  if (sel.structure || isLift(sel.hit)) {
    showPreview(false);
    previewObject->obsStatus(true);
    return;
  }
  showPreview(true);
  posePreview(sel.hit.point + Vec3{0, kHalfCell, 0}, gw::Quat::identity());
}

// Accepts the first orientation, from the current one on in nextSide order, whose outermost
// cell toward the aimed surface has a connector face toward it; after 27 misses the last one
// tried stays. The position is not refitted.
void BuildManager::searchOrientation(const bs_Structure& held, const BuildSelectionHit& sel, Vec3 v) {
  const gw::Transform& preview = previewObject->transform();
  for (int attempt = 1;; ++attempt) {
    int partID = -1;
    Vec3i face;
    if (held.trySelect(held.normalBound(Vec3i::roundFrom(-v)).toVec3(), -v, partID, face)) return;
    if (attempt == kOrientationTries) return;
    nextSide();
    posePreview(preview.position(), sel.RootNode ? sel.RootNode->rotation() * currentRotation() : currentRotation());
    v = preview.inverseTransformDirection(sel.hit.normal);
  }
}

// Moves the pivot so that the block covers the target cell and extends away from the surface.
Vec3 BuildManager::fitOffset(const bs_Structure* held, Vec3 v) {
  if (!held) return Vec3::zero();
  return (held->normalBound(Vec3i::roundFrom(v)).toVec3() - held->centerOffset()) * GlobalConstants::GridStep;
}

void BuildManager::SetBuildPreview(const gw::TemplateRef& tmpl) {
  DisableBuildPreview();
  if (!tmpl) {
    gw::logWarning("Nothing to preview: the held item has no template");
    return;
  }
  gw::GameObject* copy = gw::instantiate(*tmpl);
  copy->setName("prev");
  auto* preview = copy->addComponent<bs_preview>();
  previewObject = preview;
  for (gw::Collider* collider : copy->getComponentsInChildren<gw::Collider>(true)) collider->setEnabled(false);
  if (bs_Structure* structure = copy->getComponent<bs_Structure>()) {
    preview->targetstr = structure;
    preview->CheckObstacles();
  }
}

void BuildManager::SetBuildPreview(std::int16_t id) {
  if (id < 0 || static_cast<std::size_t>(id) >= cObjects.size()) {
    gw::logWarning("No block " + std::to_string(id) + " to preview in a catalogue of " +
                   std::to_string(cObjects.size()));
    return;
  }
  SetBuildPreview(cObjects[static_cast<std::size_t>(id)].BlockTemplate());
}

void BuildManager::DisableBuildPreview() {
  if (bs_preview* preview = previewObject.get()) gw::destroy(&preview->gameObject());
  previewObject = nullptr;
}

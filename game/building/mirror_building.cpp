/*
 * Repeats building work across a plane through one cell of a group, square to the group's x or z
 * axis. toggle sets the plane; points, directions and rotations are reflected in the plane group's
 * local frame, and from them come the mirrored pose and the block face that carries it. Placements
 * and removals then go through owner_ and its history, with mirroring_ raised around block changes
 * so that a nested call does not mirror the mirror image. followPreview keeps the plane's size and
 * the ghost up to date.
 */
#include "game/building/mirror_building.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/input/virtual_input.h"
#include "engine/math/color.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_group.h"
#include "game/building/bs_preview.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/cell_check.h"
#include "game/building/mutils.h"
#include "game/core/global_constants.h"

namespace {

constexpr float kStep = GlobalConstants::GridStep;
// A fifth of a cell leaves room for rounding drift, yet cannot match a neighbouring cell centre a
// whole step away.
constexpr float kFindProbe = kStep * 0.2f;
constexpr float kPlaneThickness = 0.02f;
constexpr gw::Color kPlaneTint{0.3f, 0.6f, 1, 0.25f};
constexpr gw::Color kFitsTint{0, 1, 0.5f, 0.35f};
constexpr gw::Color kCollidesTint{1, 0, 0, 0.5f};

// Returns a reference so that callers can overwrite the one component. Whatever is not X counts as
// Z, Off included, so the plane must be on before this is used.
float& along(gw::Vec3& v, MirrorBuilding::Axis axis) { return axis == MirrorBuilding::Axis::X ? v.x : v.z; }
int along(gw::Vec3i v, MirrorBuilding::Axis axis) { return axis == MirrorBuilding::Axis::X ? v.x : v.z; }

gw::Vec3 cellOf(const bs_Structure& block, const StructurePart& part) {
  return block.transform().transformPoint(part.pos.toVec3() * kStep);
}

int partWithCellAt(const bs_Structure& block, gw::Vec3 world) {
  for (std::size_t i = 0; i < block.parts.size(); ++i)
    if (gw::distance(cellOf(block, block.parts[i]), world) < kFindProbe) return static_cast<int>(i);
  return -1;
}

// The placed block (not the preview, not one on its way out) with a cell at `world`.
bs_Structure* blockWithCellAt(gw::Vec3 world) {
  const gw::Vec3 probe{kFindProbe, kFindProbe, kFindProbe};
  for (const gw::Collider* collider :
       gw::Physics::overlapBox(world, probe, gw::Quat::identity(), GlobalConstants::buildLayer)) {
    bs_Structure* block = collider->isTrigger() ? nullptr : blockOfCollider(*collider);
    // A collider can reach into the probe although its block has no cell there, so the block's own
    // parts decide.
    if (block && block->gameObject().name() != "prev" && !block->gameObject().isDestroyPending() &&
        partWithCellAt(*block, world) >= 0)
      return block;
  }
  return nullptr;
}

std::shared_ptr<gw::Material> tintedMaterial(gw::Color tint) {
  auto material = std::make_shared<gw::Material>(gw::Shader::find("Unlit/Transparent"));
  material->setColor(tint);
  return material;
}

gw::GameObject& translucentBox(const char* name, gw::Transform* parent, gw::Color tint) {
  gw::GameObject* box = gw::createPrimitive(gw::PrimitiveType::Cube, name, parent);
  box->getComponent<gw::MeshRenderer>()->setSharedMaterial(tintedMaterial(tint));
  return *box;
}

}  // namespace

// ---- the plane ----

void MirrorBuilding::handleInput() {
  if (!gw::VirtualInput::buttonDown("Mirror")) return;
  // The aim alone, not the preview's: the paint tool holds no preview.
  std::optional<BuildManager::BuildSelectionHit> sel = owner_.GetSelection();
  if (sel && sel->structure) owner_.findAimedPart(*sel);
  toggle(sel ? sel->structure.get() : nullptr, sel ? sel->partID : -1);
}

// Successive calls go from off to X, to Z and back to off. Only the first step needs an aimed
// block: the Z plane passes through the same cell of the same group.
void MirrorBuilding::toggle(bs_Structure* aimed, int partID) {
  if (axis() == Axis::Z) {
    turnOff();
    return;
  }
  if (axis() == Axis::X) {
    axis_ = Axis::Z;
    showPlane();
    return;
  }
  if (!aimed || partID < 0 || partID >= static_cast<int>(aimed->parts.size())) {
    owner_.history.notify("mirror_needs_block", "Mirror building needs a block of the construction in view");
    return;
  }
  bs_Group& group = owner_.groupOf(*aimed);
  planeGroup_ = &group;
  // Kept as a cell of the group, not as a world position, so the plane goes along when the group
  // moves or turns.
  planeKey_ = mutils::partToGroupPoint(*aimed, aimed->parts[static_cast<std::size_t>(partID)].pos, group);
  axis_ = Axis::X;
  showPlane();
}

void MirrorBuilding::turnOff() {
  axis_ = Axis::Off;
  planeGroup_ = nullptr;
  // The plane is destroyed, while the ghost is only deactivated and used again later.
  if (gw::GameObject* plane = plane_.get()) gw::destroy(plane);
  hideGhost();
}

// Across the whole group and a cell beyond, at the plane's cell centre.
void MirrorBuilding::showPlane() {
  bs_Group* group = planeGroup_.get();
  if (!group) return;
  gw::Vec3i low{INT_MAX, INT_MAX, INT_MAX};
  gw::Vec3i high{INT_MIN, INT_MIN, INT_MIN};
  for (const auto& [key, block] : group->group_parts) {
    low = {std::min(low.x, key.x), std::min(low.y, key.y), std::min(low.z, key.z)};
    high = {std::max(high.x, key.x), std::max(high.y, key.y), std::max(high.z, key.z)};
  }
  if (!plane_) plane_ = &translucentBox("MirrorPlane", &group->transform(), kPlaneTint);
  plane_->transform().setParent(&group->transform(), false);
  // Keys from 0 to 4 put the centre at 2 steps. The extent is 4 + 3 = 7 steps: the five cells and
  // one more on either side.
  gw::Vec3 centre = (low.toVec3() + high.toVec3()) * (kStep / 2);
  gw::Vec3 extent = (high - low).toVec3() * kStep + gw::Vec3{3, 3, 3} * kStep;
  // Along the mirror axis the group's bounds do not matter: the sheet stands at the chosen cell
  // with a fixed thickness.
  along(centre, axis_) = static_cast<float>(along(planeKey_, axis_)) * kStep;
  along(extent, axis_) = kPlaneThickness;
  plane_->transform().setLocalPositionAndRotation(centre, gw::Quat::identity());
  plane_->transform().setLocalScale(extent);
  // followPreview compares this with the current count to see when the plane has to be fitted
  // again.
  plannedBlocks_ = group->group_parts.size();
}

// ---- reflecting ----

gw::Vec3 MirrorBuilding::mirrorPoint(gw::Vec3 world) const {
  const gw::Transform& frame = planeGroup_->transform();
  gw::Vec3 local = frame.inverseTransformPoint(world);
  const float plane = static_cast<float>(along(planeKey_, axis_)) * kStep;
  // With the plane at cell 3, a point at cell 5 goes to 2 * 3 - 5 = 1. A point on the plane stays
  // where it is.
  along(local, axis_) = 2 * plane - along(local, axis_);
  return frame.transformPoint(local);
}

gw::Vec3 MirrorBuilding::mirrorDirection(gw::Vec3 world) const {
  const gw::Transform& frame = planeGroup_->transform();
  gw::Vec3 local = frame.inverseTransformDirection(world);
  // A direction has no place, so the plane's position drops out and only the sign along the axis
  // changes.
  along(local, axis_) = -along(local, axis_);
  return frame.transformDirection(local);
}

gw::Quat MirrorBuilding::mirrorRotation(gw::Quat world) const {
  const gw::Quat frame = planeGroup_->transform().rotation();
  const gw::Quat q = frame.inverse() * world;
  // A reflection R -> M R M keeps the rotation's part along the plane's normal and flips the rest.
  gw::Quat reflected = axis_ == Axis::X ? gw::Quat{q.x, -q.y, -q.z, q.w} : gw::Quat{-q.x, -q.y, q.z, q.w};
  // The half turn makes both planes flip a block along its own x axis, so a shape that is
  // symmetric in x is matched either way. An unturned block stays unturned across the X plane;
  // across the Z plane it turns half round, and its +z side points to -z as in a mirror.
  if (axis_ == Axis::Z) reflected = reflected * gw::Quat::angleAxis(180, gw::Vec3::up());
  return frame * reflected;
}

bool MirrorBuilding::covers(const bs_Structure& block) const {
  bs_Group* plane = planeGroup_.get();
  if (!plane || axis_ == Axis::Off || !block.group) return false;
  // The block may sit in another group of the same construction, so the whole list is searched and
  // not just the plane's group.
  const std::vector<bs_Group*> construction = plane->allRefs();
  return std::find(construction.begin(), construction.end(), block.group.get()) != construction.end();
}

// Finds the block standing at the mirrored cell and the face of it that answers to `dir`. The
// result is empty if partID is out of range or no placed block has a cell there.
std::optional<MirrorBuilding::Face> MirrorBuilding::mirrorFace(const bs_Structure& S, int partID, gw::Vec3i dir) const {
  if (partID < 0 || partID >= static_cast<int>(S.parts.size())) return std::nullopt;
  const gw::Vec3 cell = mirrorPoint(cellOf(S, S.parts[static_cast<std::size_t>(partID)]));
  bs_Structure* image = blockWithCellAt(cell);
  if (!image) return std::nullopt;
  // The direction is reflected in world space and then read in the image block's own axes, because
  // that block may be turned differently from S.
  const gw::Vec3 normal = mirrorDirection(S.transform().transformDirection(dir.toVec3()));
  return Face{image, partWithCellAt(*image, cell),
              gw::Vec3i::roundFrom(image->transform().inverseTransformDirection(normal))};
}

// The mirror image's pose, moved by whole cells where the block's pivot is off its centre, so
// that it covers the mirror image of every cell.
MirrorBuilding::Image MirrorBuilding::imageOf(const bs_Structure& shape, gw::Vec3 position, gw::Quat rotation) const {
  Image image{mirrorPoint(position), mirrorRotation(rotation)};
  const gw::Transform& frame = planeGroup_->transform();
  auto key = [&](gw::Vec3 world) { return gw::Vec3i::roundFrom(frame.inverseTransformPoint(world) / kStep); };
  // The lowest corner of the cells to be covered and of the cells the image covers so far; their
  // difference is the shift. Take a block with cells 0 and 1 along x, pivot at cell 5, plane at 3:
  // its cells 5 and 6 mirror to 1 and 0, but the unturned image at pivot 1 covers 1 and 2. The
  // corners are 0 and 1, so the image moves by -1.
  gw::Vec3i wanted{INT_MAX, INT_MAX, INT_MAX};
  gw::Vec3i got{INT_MAX, INT_MAX, INT_MAX};
  for (const StructurePart& part : shape.parts) {
    const gw::Vec3 offset = part.pos.toVec3() * kStep;
    const gw::Vec3i w = key(mirrorPoint(position + rotation * offset));
    const gw::Vec3i g = key(image.position + image.rotation * offset);
    wanted = {std::min(wanted.x, w.x), std::min(wanted.y, w.y), std::min(wanted.z, w.z)};
    got = {std::min(got.x, g.x), std::min(got.y, g.y), std::min(got.z, g.z)};
  }
  // The shift is counted along the plane group's axes, so it is turned into world space before it
  // is added.
  if (!shape.parts.empty()) image.position = image.position + frame.transformDirection((wanted - got).toVec3() * kStep);
  return image;
}

// True when the image would fill exactly the cells the block fills itself, as a one-cell block in
// the plane's cell does. Only cells are compared, not rotations.
bool MirrorBuilding::onPlane(const bs_Structure& shape, gw::Vec3 position, gw::Quat rotation,
                             const Image& image) const {
  const gw::Transform& frame = planeGroup_->transform();
  auto key = [&](gw::Vec3 world) { return gw::Vec3i::roundFrom(frame.inverseTransformPoint(world) / kStep); };
  std::vector<gw::Vec3i> own;
  std::vector<gw::Vec3i> mirrored;
  for (const StructurePart& part : shape.parts) {
    const gw::Vec3 offset = part.pos.toVec3() * kStep;
    own.push_back(key(position + rotation * offset));
    mirrored.push_back(key(image.position + image.rotation * offset));
  }
  // Reflection can change which part lies in which cell, so both lists are sorted before they are
  // compared.
  auto less = [](gw::Vec3i a, gw::Vec3i b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); };
  std::sort(own.begin(), own.end(), less);
  std::sort(mirrored.begin(), mirrored.end(), less);
  return own == mirrored;
}

// Uses face.part as an index, so callers first make sure that it is not -1. The group handed to
// the cell check is that of the face's block, or none when the face carries a bearing.
bool MirrorBuilding::fits(const bs_Structure& shape, const Image& image, const Face& face) const {
  const bool hinged = face.block->ContainsBearing(face.part, face.dir);
  return cellsFreeAt(shape, image.position, image.rotation, hinged ? nullptr : face.block->group.get(), {}, {});
}

// ---- placing and removing the images ----

void MirrorBuilding::mirrorPlacement(const bs_Structure& S, int partID, gw::Vec3i dir, const bs_Structure& placed) {
  if (mirroring_ || !covers(S) || placed.gameObject().isDestroyPending()) return;
  const gw::Vec3 position = placed.transform().position();
  const gw::Quat rotation = placed.transform().rotation();
  const Image image = imageOf(placed, position, rotation);
  // Tested before the face is looked up, so that a block which is its own mirror image raises no
  // notice.
  if (onPlane(placed, position, rotation, image)) return;
  const std::optional<Face> face = mirrorFace(S, partID, dir);
  const bsObjectData* record = owner_.getCObj(placed.Id);
  if (!face || face->part < 0 || !record || !record->BlockTemplate()) {
    owner_.history.notify("mirror_skipped", "Mirror: nothing to build the mirror image against; it is left out");
    return;
  }
  if (!fits(placed, image, *face)) {
    owner_.history.notify("mirror_skipped", "Mirror: the mirror image would collide; it is left out");
    return;
  }
  // Up during the attach, so that a call back into mirrorPlacement returns at its first test.
  mirroring_ = true;
  gw::GameObject* copy = gw::instantiate(*record->BlockTemplate(), image.position, image.rotation);
  if (auto* X = copy->getComponent<bs_Structure>()) {
    // Applies to the step that follows, so it has to come before the attach; the other mirrored
    // changes keep the same order.
    owner_.history.linkNextStep();
    owner_.attachAgainst(*face->block, face->part, face->dir, *X);
  }
  mirroring_ = false;
}

void MirrorBuilding::mirrorBearingPlacement(const bs_Structure& S, int partID, gw::Vec3i dir) {
  if (mirroring_ || !covers(S)) return;
  const std::optional<Face> face = mirrorFace(S, partID, dir);
  if (!face || face->part < 0) {
    owner_.history.notify("mirror_skipped", "Mirror: no block carries the mirror image of the bearing; it is left out");
    return;
  }
  // On a block in the plane, a face pointing up is its own image and already has the bearing. A
  // face pointing along the mirror axis is not: its image is the opposite face of the same block,
  // which gets a bearing of its own.
  if (face->block == &S && face->part == partID && face->dir == dir) return;  // on the plane
  if (face->block->ContainsBearing(face->part, face->dir)) {
    owner_.history.notify("mirror_skipped",
                          "Mirror: that face carries a bearing already; the mirror image is left out");
    return;
  }
  // Read from S, so the original must be mounted before this runs. If no bearing is found there,
  // the copy is set to inverse.
  const gw::GameObject* original = S.GetAttachedBearingGO(partID, dir);
  const bs_Bearing* source = original ? original->getComponent<bs_Bearing>() : nullptr;
  owner_.groupOf(*face->block);
  gw::GameObject* object = face->block->AttachBearing(face->part, face->dir);
  auto* bearing = object ? object->getComponent<bs_Bearing>() : nullptr;
  // Nothing has been recorded yet, so a failed attach leaves no history step behind.
  if (!bearing) return;
  // Turned the other way, so that a mirrored wheel drives the same way as its original.
  bearing->SetInverse(!(source && source->inverse));
  owner_.history.linkNextStep();
  owner_.history.recordBearingPlacement(*face->block, face->part, face->dir);
}

// Reflects only the first part's cell and accepts the block found there if it has the same Id, so
// a different block in the mirrored place is left alone. A block that is its own image gives null.
// The block must still have its group, because covers reads it.
bs_Structure* MirrorBuilding::mirroredBlock(const bs_Structure& block) const {
  if (mirroring_ || !covers(block) || block.parts.empty()) return nullptr;
  bs_Structure* image = blockWithCellAt(mirrorPoint(cellOf(block, block.parts.front())));
  return image && image != &block && image->Id == block.Id ? image : nullptr;
}

void MirrorBuilding::removeMirrored(bs_Structure& image) {
  // An image already on its way out is not removed or recorded twice.
  if (image.gameObject().isDestroyPending()) return;
  // While this is up mirroredBlock returns null; otherwise removing the image could look up its
  // own mirror image, the block the removal began with.
  mirroring_ = true;
  owner_.history.linkNextStep();
  owner_.removeBlock(image);
  mirroring_ = false;
}

std::optional<MirrorBuilding::Face> MirrorBuilding::mirroredBearing(const bs_Structure& S, int partID,
                                                                    gw::Vec3i dir) const {
  if (mirroring_ || !covers(S)) return std::nullopt;
  std::optional<Face> face = mirrorFace(S, partID, dir);
  // A face that is its own image is left out, since its bearing is the one being handled already.
  if (!face || face->part < 0 || (face->block == &S && face->part == partID && face->dir == dir)) return std::nullopt;
  if (!face->block->ContainsBearing(face->part, face->dir)) return std::nullopt;
  return face;
}

// Asks for the bearing again, because the face may have changed since mirroredBearing found it.
void MirrorBuilding::removeMirrored(const Face& face) {
  if (!face.block || !face.block->ContainsBearing(face.part, face.dir)) return;
  owner_.history.linkNextStep();
  // Recorded while the bearing is still on the face; a placement is recorded after mounting for
  // the same reason.
  owner_.history.recordBearingRemoval(*face.block, face.part, face.dir);
  face.block->RemoveBearing(face.part, face.dir);
}

// ---- the ghost ----

gw::GameObject& MirrorBuilding::ghost() {
  // Made on first use and without a parent, so the local scale set in showGhost is its size in the
  // world.
  if (!ghost_) ghost_ = &translucentBox("MirrorGhost", nullptr, kFitsTint);
  return *ghost_;
}

// Lists the objects that exist; a hidden ghost is among them, since hiding only deactivates it.
std::vector<gw::GameObject*> MirrorBuilding::guides() const {
  std::vector<gw::GameObject*> shown;
  for (gw::GameObject* object : {plane_.get(), ghost_.get()})
    if (object) shown.push_back(object);
  return shown;
}

void MirrorBuilding::hideGhost() {
  // Reset so that a collision found earlier does not linger while no ghost is shown.
  ghostFits_ = true;
  if (gw::GameObject* object = ghost_.get()) object->setActive(false);
}

void MirrorBuilding::followPreview() {
  if (!planeGroup_ && plane_) turnOff();  // the group went (split or removed)
  // Blocks added or removed since the last fit change the number of cells, and the sheet is then
  // measured anew.
  if (bs_Group* group = planeGroup_.get(); group && group->group_parts.size() != plannedBlocks_) showPlane();
  const auto& sel = owner_.temp_sh;
  const bs_preview* preview = owner_.previewObject.get();
  const bs_Structure* S = sel ? sel->structure.get() : nullptr;
  const bs_Structure* held = preview ? preview->targetstr.get() : nullptr;
  // The ghost needs an aimed block in the mirrored construction and a held block with parts, which
  // showGhost divides by. A held bearing gets no ghost.
  if (!S || !held || !owner_.previewShown() || held->gameObject().compareTag("Bearing") || !covers(*S) ||
      held->parts.empty()) {
    hideGhost();
    return;
  }
  // The hit normal is in world space; rounding it in the block's own axes gives the face
  // direction.
  const gw::Vec3i dir = gw::Vec3i::roundFrom(S->transform().inverseTransformDirection(sel->hit.normal));
  showGhost(*S, sel->partID, dir, *held, preview->transform().position(), preview->transform().rotation());
}

void MirrorBuilding::showGhost(const bs_Structure& S, int partID, gw::Vec3i dir, const bs_Structure& held,
                               gw::Vec3 position, gw::Quat rotation) {
  const Image image = imageOf(held, position, rotation);
  if (onPlane(held, position, rotation, image)) {
    hideGhost();
    return;
  }
  const std::optional<Face> face = mirrorFace(S, partID, dir);
  // With no block to build against, the ghost still appears, in the colliding tint.
  ghostFits_ = face && face->part >= 0 && fits(held, image, *face);
  gw::GameObject& box = ghost();
  box.setActive(true);
  // The box is centred on the mean of the cells and not on the pivot: cells 0 and 1 along x give
  // half a step.
  gw::Vec3 centre;
  for (const StructurePart& part : held.parts) centre = centre + part.pos.toVec3() * kStep;
  centre = centre / static_cast<float>(held.parts.size());
  box.transform().setPositionAndRotation(image.position + image.rotation * centre, image.rotation);
  box.transform().setLocalScale(held.size.toVec3() * kStep);
  // Both materials are made once and then swapped, so a change of tint creates no new one.
  if (!fitsTint_) {
    fitsTint_ = tintedMaterial(kFitsTint);
    collidesTint_ = tintedMaterial(kCollidesTint);
  }
  box.getComponent<gw::MeshRenderer>()->setSharedMaterial(ghostFits_ ? fitsTint_ : collidesTint_);
}

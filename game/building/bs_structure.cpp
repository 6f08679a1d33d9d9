/*
 * Answers questions about a block's cells and connector faces, mounts and removes bearings on
 * those faces, and keeps the block's share of its group's records in step. That share is its
 * weight, its cell entries and their full marks. The enable, disable, parent and destroy callbacks
 * drive these updates, so the group need not search its blocks for changes.
 */
#include "game/building/bs_structure.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_group.h"
#include "game/building/build_manager.h"
#include "game/building/mutils.h"
#include "game/core/global_constants.h"

namespace {

// The catalogue's bearing block, where the scene's build manager says it is.
const gw::Template* bearingTemplateOfCatalogue() {
  const BuildManager* manager = BuildManager::instance().get();
  if (!manager) {
    gw::logError("A bearing needs the scene's build manager, and there is none");
    return nullptr;
  }
  const auto index = static_cast<std::size_t>(manager->bearingId);
  if (manager->bearingId < 0 || index >= manager->cObjects.size() || !manager->cObjects[index].BlockTemplate()) {
    gw::logError("The block catalogue has no bearing template at index " + std::to_string(manager->bearingId));
    return nullptr;
  }
  return manager->cObjects[index].BlockTemplate().get();
}

}  // namespace

// A size of (2, 1, 3) gives (1, 0, 0).
gw::Vec3 bs_Structure::centerOffset() const {
  return {mutils::isEven(size.x) ? 1.0f : 0.0f, mutils::isEven(size.y) ? 1.0f : 0.0f,
          mutils::isEven(size.z) ? 1.0f : 0.0f};
}

bool bs_Structure::trySelect(gw::Vec3 point, gw::Vec3 normal, int& partID, gw::Vec3i& con_dir) const {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const StructurePart& part = parts[i];
    // Cells lie at whole coordinates, at least 1 apart, so a point is within 0.5 of one cell at
    // most: (1.3, 0, 0) picks (1, 0, 0).
    if (gw::distance(part.pos.toVec3(), point) >= 0.5f || !part.connections.exist()) continue;
    const gw::Vec3i dir = gw::Vec3i::roundFrom(normal);
    if (part.connections.existVec(dir)) {
      con_dir = dir;
      partID = static_cast<int>(i);
      return true;
    }
  }
  partID = -1;
  con_dir = gw::Vec3i::zero();
  return false;
}

// The length of size, rounded down, limits the walk: (4, 1, 1) allows 4 steps. With cells from x =
// -1 to 2, walking along +x returns (2, 0, 0), because 3 is missing. A zero normal never leaves
// the pivot cell, so the limit ends the loop and the result is zero.
gw::Vec3i bs_Structure::normalBound(gw::Vec3i normal) const {
  const int steps = static_cast<int>(size.magnitude());
  gw::Vec3i p = gw::Vec3i::zero();
  for (int i = 0; i < steps; ++i) {
    if (!partExist(p + normal)) return p;
    p += normal;
  }
  return gw::Vec3i::zero();
}

int bs_Structure::findPart(gw::Vec3i point) const {
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].pos == point) return static_cast<int>(i);
  return -1;
}

const StructurePart* bs_Structure::partAt(int part) const {
  return part >= 0 && static_cast<std::size_t>(part) < parts.size() ? &parts[static_cast<std::size_t>(part)] : nullptr;
}

bool bs_Structure::ContainsBearing(int part, gw::Vec3i con) const {
  const StructurePart* p = partAt(part);
  return p && p->connections.link.contains(con);
}

gw::GameObject* bs_Structure::GetAttachedBearingGO(int part, gw::Vec3i con) const {
  const StructurePart* p = partAt(part);
  return p ? p->connections.link.find(con) : nullptr;
}

gw::GameObject* bs_Structure::AttachBearing(int part, gw::Vec3i dir) {
  if (!partAt(part)) {
    gw::logWarning("No bearing on '" + gameObject().name() + "': it has no part " + std::to_string(part));
    return nullptr;
  }
  const gw::Template* bearingTemplate = bearingTemplateOfCatalogue();
  if (!bearingTemplate) return nullptr;
  StructurePart& cell = parts[static_cast<std::size_t>(part)];
  gw::GameObject* bearing =
      gw::instantiate(*bearingTemplate, transform().position(), transform().rotation(), &transform());
  // The bearing sits one cell out from the part, its up axis turned along the face: part (1, 0, 0)
  // with dir (0, 1, 0) puts it at (1, 1, 0) grid steps from the pivot.
  bearing->transform().setLocalPositionAndRotation((cell.pos + dir).toVec3() * GlobalConstants::GridStep,
                                                   gw::Quat::fromToRotation(gw::Vec3::up(), dir.toVec3()));
  bearing->addComponent<bs_Bearing>();
  cell.connections.link.set(dir, bearing);
  return bearing;
}

void bs_Structure::RemoveBearing(int part, gw::Vec3i dir) {
  gw::GameObject* bearing = GetAttachedBearingGO(part, dir);
  if (!bearing) return;
  // The link goes first, so ContainsBearing already reports the face free while the object is
  // being destroyed. The index is valid here, since a bearing was found through it.
  parts[static_cast<std::size_t>(part)].connections.link.erase(dir);
  gw::destroy(bearing);
}

bool bs_Structure::carriesBearings() const {
  for (const StructurePart& part : parts)
    if (!part.connections.link.empty()) return true;
  return false;
}

const GridImage& bs_Structure::imageIn(const bs_Group& group) const {
  const gw::Transform& groupNode = group.transform();
  // The stamp records the poses the image was measured at; once it no longer holds in this group,
  // the cells are measured again.
  if (!image_.holdsIn(groupNode)) {
    image_ = GridImage::measure(*this, group);
    image_.stamp(transform(), groupNode);
  }
  return image_;
}

void bs_Structure::onDestroy() {
  // A removed block still refers to its old group, so cellsMapped_ decides whether there are
  // entries to take out.
  if (bs_Group* g = group.get(); g && cellsMapped_) g->forget(*this);
}

gw::Collider* bs_Structure::boxStoodInFor() const { return inBoxes_.get(); }

void bs_Structure::tellBoxes() {
  if (bs_Group* g = group.get(); g && cellsMapped_ && inBoxes_) g->cellsChanged();
}

// The enable and disable callbacks call this before tellBoxes, so the map's marks are already up
// to date when the group hears of the change.
void bs_Structure::setFillsBoxes(bool fills) {
  if (fills == fillsBoxes_) return;
  fillsBoxes_ = fills;
  if (bs_Group* g = group.get(); g && cellsMapped_)
    for (const gw::Vec3i& key : g->keysOf(*this)) g->group_parts.markFull(key, *this, fills);
}

// Renews the stamp without measuring, so a caller whose move changes the block's keys would leave
// a wrong image in use.
void bs_Structure::keepImageAcross(const bs_Group& group) const { image_.stamp(transform(), group.transform()); }

bs_Group* bs_Structure::nearestGroup() const { return groupAbove(transform()); }

void bs_Structure::countWeightIn(bs_Group* group) {
  bs_Group* counted = weighedIn_.get();
  if (counted == group && weighedWeight_ == weight) return;
  // Takes off the weight that was added, not the present one, so the group's sum stays exact if
  // weight changed in between: counted as 3 and now 5, it loses 3 and gains 5. A null group only
  // takes the weight off.
  if (counted) counted->weigh(-weighedWeight_);
  weighedIn_ = group;
  weighedWeight_ = weight;
  if (group) group->weigh(weighedWeight_);
}

#include "game/building/bs_group.h"

#include <algorithm>
#include <typeinfo>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_structure.h"
#include "game/building/cell_box_collider.h"
#include "game/building/mutils.h"
#include "game/core/global_constants.h"

namespace {
constexpr int kFindRootSteps = 50;
}

// bs_Group is final, so its exact type is checked rather than cast to: this runs for every
// block that changes parents, on every object above it. A group never shares a block's own
// object, whose components a split would otherwise read once more per block.
bs_Group* groupAbove(const gw::Transform& node) {
  for (const gw::Transform* t = node.parent(); t; t = t->parent()) {
    const gw::GameObject& object = t->gameObject();
    if (!object.activeInHierarchy()) continue;
    for (const auto& component : object.components())
      if (typeid(*component) == typeid(bs_Group)) return static_cast<bs_Group*>(component.get());
  }
  return nullptr;
}

void HingeTally::countIn(bs_Group* group) {
  bs_Group* counted = countedIn_.get();
  if (counted == group) return;
  if (counted) --counted->hingeParts_;
  countedIn_ = group;
  if (group) ++group->hingeParts_;
}

// The merged boxes are on the build layer, as the blocks' own colliders are.
void bs_Group::awake() {
  _rb = gameObject().addComponent<gw::Rigidbody>();
  gameObject().setLayer(GlobalConstants::buildLayerIndex);
  boxes_ = gameObject().addComponent<CellBoxCollider>(*this);
}

void bs_Group::cellsChanged() {
  if (CellBoxCollider* boxes = boxes_.get()) boxes->boxesChanged();
}

// Released first: a block that comes from another group has its collider disabled.
void bs_Group::takeIntoBoxes(bs_Structure& str) {
  releaseFromBoxes(str);
  gw::Collider* own = cellFillingCollider(str, *this);
  str.inBoxes_ = own;
  if (own) own->setEnabled(false);
  str.setFillsBoxes(own && str.gameObject().activeInHierarchy());
}

void bs_Group::releaseFromBoxes(bs_Structure& str) {
  if (gw::Collider* own = str.inBoxes_.get()) own->setEnabled(true);
  str.inBoxes_ = nullptr;
  str.setFillsBoxes(false);
}

void bs_Group::Attach(bs_Structure& str, bool PhysReset) {
  std::vector<gw::Vec3i> keys;
  keys.reserve(str.parts.size());
  for (const StructurePart& part : str.parts) keys.push_back(mutils::partToGroupPoint(str, part.pos, *this));
  for (const gw::Vec3i& key : keys) {
    if (group_parts.contains(key)) {
      gw::logInfo("ath fail");
      gw::destroy(&str.gameObject());
      return;
    }
  }
  for (const gw::Vec3i& key : keys) group_parts.put(key, str, str.fillsBoxes());
  str.cellsMapped_ = true;
  str.group = this;
  str.status = 1;
  str.transform().setParent(&transform(), true);
  str.imageIn(*this);  // its cells' keys, kept for the floods and moves to come
  takeIntoBoxes(str);
  cellsChanged();
  if (PhysReset) {
    if (Grounded()) _rb->setKinematic(true);
    ResetPhysics();
  }
}

void bs_Group::Remove(bs_Structure& str, bool PhysReset) {
  const std::vector<gw::Vec3i> keys = keysOf(str);
  // While its entries are still its own: a group left with no other block goes only at the end
  // of the frame, and its boxes must not keep the block's cells until then.
  releaseFromBoxes(str);
  str.cellsMapped_ = false;
  removeEntries(keys, PhysReset);
}

void bs_Group::forget(const bs_Structure& str) {
  for (const gw::Vec3i& key : keysOf(str)) group_parts.erase(key);
  cellsChanged();
}

void bs_Group::removeEntries(const std::vector<gw::Vec3i>& keys, bool PhysReset) {
  cellsChanged();
  if (group_parts.size() > 1) {
    for (const gw::Vec3i& key : keys) group_parts.erase(key);
    if (!group_parts.empty()) {
      if (PhysReset) ResetPhysics();
      return;
    }
  }
  gw::destroy(&gameObject());
}

void bs_Group::Transfer(bs_Structure& part, bs_Group& targetGroup) { TransferAll({&part}, targetGroup); }

// The keys carry over unchanged (the target stands at this group's pose), and so do the
// blocks' images in the grid.
void bs_Group::moveUnder(const std::vector<bs_Structure*>& blocks, bs_Group& targetGroup) {
  std::vector<gw::Transform*> nodes;
  nodes.reserve(blocks.size());
  for (bs_Structure* block : blocks) {
    block->imageIn(*this);
    nodes.push_back(&block->transform());
  }
  gw::Transform::setParentOfAll(nodes, &targetGroup.transform());
  for (bs_Structure* block : blocks) {
    block->keepImageAcross(targetGroup);
    block->group = &targetGroup;
    block->cellsMapped_ = true;
  }
}

// Each cell is taken out where its image says it is, if the block holds it there; a block
// whose image does not account for all its parts (a map filled some other way) has its other
// entries looked for in the whole map. The keys are found first, and each key's slots in both
// maps are asked for a few keys ahead of their turn, so that the tables' cache misses overlap.
void bs_Group::handOverEntries(const std::vector<bs_Structure*>& blocks, bs_Group& targetGroup, std::size_t cells) {
  constexpr std::size_t kAhead = 16;
  targetGroup.group_parts.reserve(targetGroup.group_parts.size() + cells);
  std::vector<gw::Vec3i> keys;
  keys.reserve(cells);
  for (const bs_Structure* block : blocks) {
    const GridImage& image = block->imageIn(targetGroup);
    for (const StructurePart& part : block->parts) keys.push_back(image.key(*block, targetGroup, part.pos));
  }
  std::size_t next = 0;
  for (bs_Structure* block : blocks) {
    std::size_t taken = 0;
    for (std::size_t part = 0; part < block->parts.size(); ++part, ++next) {
      if (next + kAhead < keys.size()) {
        group_parts.prefetch(keys[next + kAhead]);
        targetGroup.group_parts.prefetch(keys[next + kAhead]);
      }
      if (!group_parts.erase(keys[next], *block)) continue;
      targetGroup.group_parts.put(keys[next], *block, block->fillsBoxes());
      ++taken;
    }
    if (taken == block->parts.size()) continue;
    std::vector<gw::Vec3i> rest;
    for (const auto& [key, holder] : group_parts)
      if (holder == block) rest.push_back(key);
    for (const gw::Vec3i& key : rest) {
      group_parts.erase(key);
      targetGroup.group_parts.put(key, *block, block->fillsBoxes());
    }
  }
  cellsChanged();
  targetGroup.cellsChanged();
}

// After the blocks moved: the maps trade places and the entries of the blocks that stayed
// move back.
void bs_Group::tradeEntries(bs_Group& targetGroup) {
  group_parts.swap(targetGroup.group_parts);
  cellsChanged();
  targetGroup.cellsChanged();
  std::vector<CellMap::Entry> staying;
  for (const CellMap::Entry& entry : targetGroup.group_parts)
    if (entry.block->group.get() != &targetGroup) staying.push_back(entry);
  group_parts.reserve(staying.size());
  for (const CellMap::Entry& entry : staying) {
    const bool full = targetGroup.group_parts.full(entry.key);
    targetGroup.group_parts.erase(entry.key);
    group_parts.put(entry.key, *entry.block, full);
  }
}

void bs_Group::TransferAll(const std::vector<bs_Structure*>& blocks, bs_Group& targetGroup) {
  if (blocks.empty()) return;
  std::size_t cells = 0;
  for (const bs_Structure* block : blocks) cells += block->parts.size();
  const bool most = targetGroup.group_parts.empty() && 2 * cells >= group_parts.size();
  moveUnder(blocks, targetGroup);
  if (most) {
    tradeEntries(targetGroup);
  } else {
    handOverEntries(blocks, targetGroup, cells);
  }
  // As the last Transfer would: the group goes once its last cell has left.
  if (group_parts.empty()) gw::destroy(&gameObject());
}

// The keys that hold `str`. Its own cells find them without walking the map, which keeps
// splitting a large group linear; only when they do not account for one entry per part (a map
// filled some other way) is every entry looked at.
std::vector<gw::Vec3i> bs_Group::keysOf(const bs_Structure& str) const {
  std::vector<gw::Vec3i> keys;
  keys.reserve(str.parts.size());
  const GridImage& image = str.imageIn(*this);
  for (const StructurePart& part : str.parts) {
    const gw::Vec3i key = image.key(str, *this, part.pos);
    if (group_parts.find(key) == &str && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  if (keys.size() == str.parts.size() || !str.cellsMapped_) return keys;
  keys.clear();
  for (const auto& [key, block] : group_parts)
    if (block == &str) keys.push_back(key);
  return keys;
}

void bs_Group::Unground() {
  for (const auto& [key, block] : group_parts) block->grounded = false;
  _rb->setKinematic(false);
  ResetPhysics();
}

// One refresh of the body at its next sync: it finds the centre and inertia from the colliders
// as they stand then (the group sets neither), and wakes it.
void bs_Group::ResetPhysics() { ResetMass(); }

void bs_Group::ResetMass() { _rb->setMass(massOfBlocks()); }

bool bs_Group::Grounded() const {
  return std::any_of(group_parts.begin(), group_parts.end(),
                     [](const CellMap::Entry& entry) { return entry.block->grounded; });
}

void bs_Group::PhysStatusRecursively(bool kinematic, gw::Transform* containerNode) {
  if (Grounded()) {
    _rb->setKinematic(true);
  } else {
    _rb->setKinematic(kinematic);
    transform().setParent(containerNode, true);
    if (!kinematic) Unground();
  }
  for (bs_Bearing* bearing : gameObject().getComponentsInChildren<bs_Bearing>()) {
    if (!bearing->attached) continue;
    if (bs_Group* hanging = bearing->attached->group()) hanging->PhysStatusRecursively(kinematic, containerNode);
  }
}

bs_Group* bs_Group::findRoot() {
  bs_Bearing_target* target = gameObject().getComponentInChildren<bs_Bearing_target>();
  if (!target || !target->hinge_controller) return nullptr;
  bs_Group* last = nullptr;
  for (int step = 0; step < kFindRootSteps && target && target->hinge_controller; ++step) {
    last = target->hinge_controller->group();
    target = last ? last->gameObject().getComponentInChildren<bs_Bearing_target>() : nullptr;
  }
  return last;
}

std::vector<bs_Group*> bs_Group::allRefs() {
  scanRefsBuff = {this};
  scanRefs(*this);
  std::vector<bs_Group*> groups;
  for (const gw::Ref<bs_Group>& g : scanRefsBuff)
    if (g) groups.push_back(g.get());
  return groups;
}

// The groups one bearing away from `group`: those hanging from its bearings, then those its
// blocks hang from, in hierarchy order.
std::vector<bs_Group*> bs_Group::hingedNeighbours() const {
  std::vector<bs_Group*> neighbours;
  for (bs_Bearing* bearing : gameObject().getComponentsInChildren<bs_Bearing>())
    if (bearing->joint && bearing->attached) neighbours.push_back(bearing->attached->group());
  for (bs_Bearing_target* target : gameObject().getComponentsInChildren<bs_Bearing_target>())
    if (target->hinge_controller) neighbours.push_back(target->hinge_controller->group());
  return neighbours;
}

// Depth first, each newly found group scanned at once, as a recursive scan would, but with an
// explicit stack so that a long chain of hinged groups cannot exhaust the call stack.
void bs_Group::scanRefs(bs_Group& start) {
  struct Frame {
    std::vector<bs_Group*> neighbours;
    std::size_t next = 0;
  };
  std::vector<Frame> stack;
  stack.push_back({start.hingedNeighbours()});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.neighbours.size()) {
      stack.pop_back();
      continue;
    }
    bs_Group* g = frame.neighbours[frame.next++];
    if (!g || std::any_of(scanRefsBuff.begin(), scanRefsBuff.end(), [&](const auto& r) { return r.get() == g; }))
      continue;
    scanRefsBuff.emplace_back(g);
    stack.push_back({g->hingedNeighbours()});
  }
}

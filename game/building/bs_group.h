#pragma once
// A rigid group: one object with one rigid body whose children are the blocks that move
// together, and a map from every cell they occupy (in the group's grid) to its block.
// Invariant: a block is the value of all its cells' entries in exactly one group, and that
// group is its `group` and its parent object; no two blocks of a group share a cell.
#include <vector>

#include "engine/math/vec3i.h"
#include "engine/scene/component.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/object.h"
#include "game/building/cell_map.h"

namespace gw {
class Rigidbody;
class Transform;
}  // namespace gw
class bs_Structure;
class CellBoxCollider;
class ConstructionContainer;
class bs_Group;

// The group whose object is the nearest active one above `node` (not `node` itself), or none.
bs_Group* groupAbove(const gw::Transform& node);

// Counts its owner, a component that handles "GroupChanged", in the group it stands below while
// the owner runs: the owner calls countIn as it is enabled, disabled and moved.
class HingeTally {
 public:
  void countIn(bs_Group* group);

 private:
  gw::Ref<bs_Group> countedIn_;
};

class bs_Group final : public gw::Component {
 public:
  CellMap group_parts;
  std::int32_t ID = 0;
  gw::Ref<gw::Rigidbody> _rb;
  gw::Ref<ConstructionContainer> container;

  void Attach(bs_Structure& str, bool PhysReset);
  void Remove(bs_Structure& str, bool PhysReset);
  void Transfer(bs_Structure& part, bs_Group& targetGroup);
  // The same as Transfer of every block in order (the blocks move in one go), but when the
  // blocks hold most of this group's cells the two maps trade places and only the rest moves
  // back.
  void TransferAll(const std::vector<bs_Structure*>& blocks, bs_Group& targetGroup);
  void Unground();
  void ResetPhysics();
  bool Grounded() const;
  void PhysStatusRecursively(bool kinematic, gw::Transform* container);
  bs_Group* findRoot();
  std::vector<bs_Group*> allRefs();
  // The mass ResetMass gives: 1 + the weight of every active bs_Structure on the group object
  // and below it, kept up to date by the structures themselves as they come and go.
  float massOfBlocks() const { return 1 + static_cast<float>(structureWeight_); }
  // The merged boxes of its full cells; none before it wakes.
  const CellBoxCollider* cellBoxes() const { return boxes_.get(); }
  // The running bearings and bearing targets below the group's object (HingeTally): with none,
  // nothing below it handles "GroupChanged".
  int hingeParts() const { return hingeParts_; }

 protected:
  void awake() override;

 private:
  friend class bs_Structure;
  friend class HingeTally;

  void ResetMass();
  void weigh(std::int64_t weight) { structureWeight_ += weight; }
  std::vector<gw::Vec3i> keysOf(const bs_Structure& str) const;
  void removeEntries(const std::vector<gw::Vec3i>& keys, bool PhysReset);
  // A block being destroyed takes its cells out of the map, so that no entry names it.
  void forget(const bs_Structure& str);
  void moveUnder(const std::vector<bs_Structure*>& blocks, bs_Group& targetGroup);
  // Moves the blocks' entries, after they moved, from this map into the target's.
  void handOverEntries(const std::vector<bs_Structure*>& blocks, bs_Group& targetGroup, std::size_t cells);
  void tradeEntries(bs_Group& targetGroup);
  // A block whose collider fills its cells collides through the merged boxes while it is here.
  void takeIntoBoxes(bs_Structure& str);
  void releaseFromBoxes(bs_Structure& str);
  void cellsChanged();
  std::vector<bs_Group*> hingedNeighbours() const;
  void scanRefs(bs_Group& start);

  std::vector<gw::Ref<bs_Group>> scanRefsBuff;
  gw::Ref<CellBoxCollider> boxes_;
  std::int64_t structureWeight_ = 0;
  int hingeParts_ = 0;
};

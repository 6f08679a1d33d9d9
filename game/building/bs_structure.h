#pragma once
// A placed block: its cells (parts) on the half-unit grid around its pivot, each with its
// connector faces. The values come from the block's template and never change at run time,
// except the bearing links of the connectors.
#include <string>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/math/vec3i.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/building/connector.h"
#include "game/building/grid_image.h"

class bs_Group;

class bs_Structure final : public gw::Component {
 public:
  std::int32_t weight = 1;
  gw::Vec3i size{1, 1, 1};
  std::vector<StructurePart> parts;
  bool grounded = false;
  // Scratch mark of the split's flood fill; nothing else reads it.
  //   -1  never in a group (the template's value)
  //    1  joined a group (bs_Group::Attach)
  //    0  in a group that a removal is splitting, not reached yet by any flood
  //    k  reached by the k-th flood of that removal (k = 1, 2, ...): a block of its k-th piece
  // So during a split, a block with status >= k is already taken when the k-th flood runs.
  std::int32_t status = -1;
  gw::Ref<bs_Group> group;
  std::string Id;

  // 1 on every axis along which size is even: the pivot is off the bounding box's centre there.
  gw::Vec3 centerOffset() const;

  // point: a cell in block-local grid coordinates; normal: a block-local direction.
  bool trySelect(gw::Vec3 point, gw::Vec3 normal, int& partID, gw::Vec3i& con_dir) const;
  // The last cell reached walking from the pivot cell along normal through the block's parts.
  gw::Vec3i normalBound(gw::Vec3i normal) const;

  // Bearings mounted on the faces of the block's parts. `part` indexes `parts`; an index out
  // of range holds no bearing. AttachBearing makes no check for an existing bearing: callers
  // ask ContainsBearing first. It returns the new bearing object, or none when the part index
  // or the bearing template is missing.
  gw::GameObject* AttachBearing(int part, gw::Vec3i dir);
  bool ContainsBearing(int part, gw::Vec3i con) const;
  gw::GameObject* GetAttachedBearingGO(int part, gw::Vec3i con) const;
  void RemoveBearing(int part, gw::Vec3i dir);
  // Whether a bearing is mounted on any face of any part.
  bool carriesBearings() const;

  // Where the block's cells lie in `group`'s grid (mutils::partToGroupPoint), measured once
  // and kept while the block keeps its place and pose in the group.
  const GridImage& imageIn(const bs_Group& group) const;
  // Tells the image that the block changed parents without its cells changing their keys
  // (bs_Group::Transfer to a group at the same pose).
  void keepImageAcross(const bs_Group& group) const;

  // Whether its group's merged boxes stand in for its own collider, which stays disabled then.
  bool standsInBoxes() const { return static_cast<bool>(inBoxes_); }
  gw::Collider* boxStoodInFor() const;
  // Whether its cells are among its group's full cells now: it stands in the boxes and is
  // active. Its group's cell map keeps the same mark beside each of its cells.
  bool fillsBoxes() const { return fillsBoxes_; }

 protected:
  // Keep the block's weight counted in the group it stands in (bs_Group::ResetMass).
  void onEnable() override {
    countWeightIn(nearestGroup());
    setFillsBoxes(static_cast<bool>(inBoxes_));
    tellBoxes();
  }
  void onDisable() override {
    countWeightIn(nullptr);
    setFillsBoxes(false);
    tellBoxes();
  }
  void onParentChanged() override { countWeightIn(nearestGroup()); }
  void onDestroy() override;

 private:
  friend class bs_Group;
  bs_Group* nearestGroup() const;
  void countWeightIn(bs_Group* group);
  // A block switched on or off comes into or leaves its group's merged boxes.
  void tellBoxes();
  // Sets the mark here and on its cells' entries in its group's map.
  void setFillsBoxes(bool fills);

  int findPart(gw::Vec3i point) const;
  bool partExist(gw::Vec3i point) const { return findPart(point) != -1; }
  const StructurePart* partAt(int part) const;

  gw::Ref<gw::Collider> inBoxes_;
  gw::Ref<bs_Group> weighedIn_;
  std::int32_t weighedWeight_ = 0;
  mutable GridImage image_;
  // Whether its cells are entries of `group`'s map: set when a group takes it in, cleared
  // when it is removed (its `group` is left as it was then).
  bool cellsMapped_ = false;
  bool fillsBoxes_ = false;
};

#pragma once
// A placed block: its cells (parts) on the half-unit grid around its pivot, each with its
// connector faces. The values come from the block's template and never change at run time,
// except the bearing links of the connectors.
#include <string>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/math/vec3i.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/building/connector.h"

class bs_Group;

class bs_Structure : public gw::Component {
 public:
  std::int32_t weight = 1;
  gw::Vec3i size{1, 1, 1};
  std::vector<StructurePart> parts;
  bool grounded = false;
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

 private:
  int findPart(gw::Vec3i point) const;
  bool partExist(gw::Vec3i point) const { return findPart(point) != -1; }
  const StructurePart* partAt(int part) const;
};

#pragma once
// A block template's description with its connection points: which cells of another block each
// of its own cells may join.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec3i.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

enum class BlockType : std::uint8_t {
  SimpleBlock = 0,
  JointBlock = 1,
  LogicBlock = 2,
  BoolBlock = 3,
  HorizontalBlock = 4,
};

struct Points {
  gw::Vec3i LocalPointPosition;
  std::vector<gw::Vec3i> PointPosition;
};

class InfBlock : public gw::Component {
 public:
  gw::TemplateRef TemplateBlock;
  std::string BlockName;
  BlockType Block_Type = BlockType::SimpleBlock;
  std::vector<Points> PointList;
  float ScaleSize = 1;
  float SizeSphere = 0.4f;

  // Whether a point at PosBlock of this block lists PointBlock; every point looked at is logged.
  bool BlockConnected(gw::Vec3i PosBlock, gw::Vec3i PointBlock) const;
};

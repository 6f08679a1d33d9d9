#pragma once
// What every prototype block says about itself: its kind, the body that carries it, for a motor
// the block it is mounted on, the directions its neighbours may lie in, and its record in its
// vehicle's block list.
#include <vector>

#include "engine/math/vec3i.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/prototypes/gen.h"

enum class VidBlock : int { Block = 0, BlockWheel = 1, Motor = 2 };

const char* vidBlockName(VidBlock vid);

class BlockInfo : public gw::Component {
 public:
  gw::Ref<gw::GameObject> parent;     // the rigid-body object that carries the block
  gw::Ref<gw::GameObject> Connecter;  // a motor's: the block it is mounted on
  bool block = true;                  // neighbours along the six axes; otherwise list_connectors
  std::vector<gw::Vec3i> list_connectors;
  VidBlock vid = VidBlock::Block;
  GenPtr BlockInf = std::make_shared<Gen>();

  // Reverses a launched motor's drive: same force and free spin, the target velocity negated.
  void UpDateWheel();
};

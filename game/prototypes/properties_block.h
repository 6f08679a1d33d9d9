#pragma once
// The free-look builder's block descriptions: connector directions, the collection a block
// belongs to, its kind, and the renderers a preview copy turns translucent.
#include <string>
#include <vector>

#include "engine/math/vec3i.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

class PropertiesBlock : public gw::Component {
 public:
  enum class CollectionBlock : int { Free = 0, Super = 1, Premium = 2 };
  enum class TypeBlock : int { One = 0, Wheel = 1, Logic = 2, Other = 3 };

  std::vector<gw::Vec3i> Conectors;  // the first one is the block's connector
};

class BlockINF : public PropertiesBlock {
 public:
  std::string NameBlock;
  CollectionBlock Collection_ = CollectionBlock::Free;
  TypeBlock TypeBlock_ = TypeBlock::One;
  std::vector<gw::Ref<gw::MeshRenderer>> Renders;
};

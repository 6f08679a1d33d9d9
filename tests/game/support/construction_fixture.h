#pragma once
// Blocks and groups built by hand, the way placement builds them, for the construction tests.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/core/global_constants.h"
#include "tests/support/test_world.h"

namespace gw::test {

class ConstructionFixture : public ::testing::Test {
 protected:
  TestWorld t;

  // A block of `size` cells laid out around its pivot as templates do, every face a connector,
  // with one box collider on a child on the build layer.
  bs_Structure& block(Vec3i size, Vec3 position, std::int32_t weight = 1, std::string id = "Cube") {
    GameObject& object = t.spawn(id);
    object.transform().setPosition(position);
    auto* s = object.addComponent<bs_Structure>();
    s->size = size;
    s->weight = weight;
    s->Id = std::move(id);
    Connector allFaces;
    for (Vec3i dir : kFaceDirections) allFaces.addAsVec(dir);
    for (int x = -(size.x - 1) / 2; x <= size.x / 2; ++x)
      for (int y = -(size.y - 1) / 2; y <= size.y / 2; ++y)
        for (int z = -(size.z - 1) / 2; z <= size.z / 2; ++z) s->parts.push_back({{x, y, z}, allFaces});
    GameObject& body = t.spawn("collider", &object);
    body.setLayer(GlobalConstants::buildLayerIndex);
    const Vec3 extent = size.toVec3() * 0.5f;
    body.addComponent<BoxCollider>(BoxColliderDef{.center = s->centerOffset() * 0.25f, .size = extent});
    return *s;
  }

  bs_Group& group(Vec3 position = {}, std::int32_t id = 1) {
    GameObject& object = t.spawn("Group" + std::to_string(id));
    object.transform().setPosition(position);
    auto* g = object.addComponent<bs_Group>();
    g->ID = id;
    return *g;
  }
};

}  // namespace gw::test

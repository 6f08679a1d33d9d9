#pragma once
// Blocks and groups for the construction tests, blocks made from the shipped block templates;
// and the checks every group must pass after any operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/template.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/cell_box_collider.h"
#include "game/content/block_templates.h"
#include "tests/support/test_world.h"

namespace gw::test {

// The mass ResetMass must give, found the long way: 1 + the weight of every active structure on
// the group object and below it.
inline float walkedMass(const bs_Group& group) {
  float mass = 1;
  for (const bs_Structure* s : group.gameObject().getComponentsInChildren<bs_Structure>())
    mass += static_cast<float>(s->weight);
  return mass;
}

// The solid colliders that belong to the group's body, in no particular order; its merged
// boxes count while there is any.
inline std::vector<Collider*> solidCollidersOf(const bs_Group& group) {
  std::vector<Collider*> found;
  for (Collider* c : group.gameObject().getComponentsInChildren<Collider>()) {
    if (!c->enabled() || c->isTrigger() || c->attachedRigidbody() != group._rb.get()) continue;
    if (c == group.cellBoxes() && group.cellBoxes()->fullCells().empty()) continue;
    found.push_back(c);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Every block whose own collider the merged boxes stand in for has it disabled, its cells are
// the boxes' cells, and the boxes cover exactly those cells.
inline void expectBoxesCoverFullCells(const bs_Group& group) {
  const CellBoxCollider* boxes = group.cellBoxes();
  ASSERT_NE(boxes, nullptr) << group.gameObject().name();
  for (const bs_Structure* s : group.gameObject().getComponentsInChildren<bs_Structure>(true))
    EXPECT_EQ(s->fillsBoxes(), s->standsInBoxes() && s->gameObject().activeInHierarchy())
        << s->gameObject().name() << "'s kept mark of filling the boxes";
  for (const CellMap::Entry& entry : group.group_parts)
    EXPECT_EQ(group.group_parts.full(entry.key), entry.block->fillsBoxes())
        << entry.block->gameObject().name() << "'s mark in the map";
  std::vector<Vec3i> cells;
  for (const bs_Structure* s : group.gameObject().getComponentsInChildren<bs_Structure>()) {
    if (!s->standsInBoxes()) continue;
    EXPECT_FALSE(s->boxStoodInFor()->enabled()) << s->gameObject().name() << "'s own collider";
    for (const StructurePart& part : s->parts) cells.push_back(s->imageIn(group).key(*s, group, part.pos));
  }
  std::vector<Vec3i> full = boxes->fullCells();
  const auto byCoordinates = [](Vec3i a, Vec3i b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); };
  std::sort(cells.begin(), cells.end(), byCoordinates);
  std::sort(full.begin(), full.end(), byCoordinates);
  EXPECT_EQ(full, cells) << group.gameObject().name() << "'s full cells";
  EXPECT_TRUE(boxesCoverExactly(boxes->cellBoxes(), full)) << group.gameObject().name() << "'s merged boxes";
}

// The group's kept mass is the walked one, and its body's compound (after a sync) holds exactly
// the solid colliders of its blocks and what is mounted on them, the merged boxes standing in
// for the blocks that fill their cells.
inline void expectMassAndCompoundMatchBlocks(const bs_Group& group) {
  EXPECT_EQ(group.massOfBlocks(), walkedMass(group)) << group.gameObject().name() << "'s kept mass";
  if (!group._rb) return;
  std::vector<Collider*> compound = group._rb->compoundColliders();
  std::sort(compound.begin(), compound.end());
  EXPECT_EQ(compound, solidCollidersOf(group)) << group.gameObject().name() << "'s compound";
  expectBoxesCoverFullCells(group);
}

class ConstructionFixture : public ::testing::Test {
 protected:
  TestWorld t;

  // A block of `size` cells made by the block template for a catalogue entry of that size,
  // weight and Id: cells around the pivot, every face a connector, its box collider on a child.
  bs_Structure& block(Vec3i size, Vec3 position, std::int32_t weight = 1, std::string id = "Cube") {
    TemplateRef& made = templates_[{size.x, size.y, size.z, weight, id}];
    if (!made) {
      CatalogueBlockEntry entry;
      entry.name = "Block" + id;
      entry.Id = id;
      entry.size = size;
      entry.weight = weight;
      made = makeBlockTemplate(entry);
    }
    return *instantiate(*made, position)->getComponent<bs_Structure>();
  }

  bs_Group& group(Vec3 position = {}, std::int32_t id = 1) {
    GameObject& object = t.spawn("Group" + std::to_string(id));
    object.transform().setPosition(position);
    auto* g = object.addComponent<bs_Group>();
    g->ID = id;
    return *g;
  }

 private:
  std::map<std::tuple<int, int, int, std::int32_t, std::string>, TemplateRef> templates_;
};

}  // namespace gw::test

/*
 * Loads the game's own catalogue and checks that its records are built the way the game looks them
 * up: children at fixed indexes, colliders on given layers, tools with the components they need.
 * The catalogue is loaded once for the suite into a shared static that the tests only read, and
 * each fixture test first asserts that the load succeeded. One test loads a second copy without
 * icons and compares the two record by record.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/platform/resources.h"
#include "engine/render/animation.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/sprite.h"
#include "game/building/bs_structure.h"
#include "game/building/construction_container.h"
#include "game/content/catalogue.h"
#include "game/content/game_resources.h"
#include "game/tools/paint_tool.h"
#include "tests/support/test_world.h"

namespace {

using gw::GameObject;

struct CatalogueContent : ::testing::Test {
  static void SetUpTestSuite() { catalogue = loadGameCatalogue(); }
  static inline std::optional<GameCatalogue> catalogue;
};

int opaquePixels(const SpriteRef& icon) {
  int count = 0;
  const auto& px = icon->pixels();
  // Pixels are four bytes with alpha last, so the walk visits bytes 3, 7, 11 and so on; a pixel
  // counts as opaque when its alpha is above 128.
  for (std::size_t i = 3; i < px.size(); i += 4) count += px[i] > 128;
  return count;
}

TEST_F(CatalogueContent, EveryBlockFollowsThePartLayoutWithCollidersOnDirectChildren) {
  ASSERT_TRUE(catalogue);
  for (const bsObjectData& record : catalogue->cObjects) {
    SCOPED_TRACE(record.name());
    const GameObject& proto = record.BlockTemplate()->prototype();
    const auto* s = proto.getComponent<bs_Structure>();
    ASSERT_NE(s, nullptr);
    // One part for each cell of the size: a 2 by 1 by 3 block needs 6.
    EXPECT_EQ(static_cast<int>(s->parts.size()), s->size.x * s->size.y * s->size.z);
    EXPECT_NE(record.name().find(s->Id), std::string::npos);
    int buildColliders = 0;
    for (const gw::Collider* c : proto.getComponentsInChildren<gw::Collider>(true)) {
      const GameObject& holder = c->gameObject();
      EXPECT_EQ(holder.transform().parent(), &proto.transform()) << holder.name() << " is not a direct child";
      // Only solid colliders on layer 9 count, so a trigger such as a mechanism's node cannot
      // stand in for a block's body.
      if (holder.layer() == 9 && !c->isTrigger()) ++buildColliders;
    }
    // The build ray passes a bearing to reach the face it sits on.
    if (proto.compareTag("Bearing"))
      EXPECT_EQ(buildColliders, 0);
    else
      EXPECT_GE(buildColliders, 1);
    EXPECT_GT(opaquePixels(record.Icon()), 200) << "the icon shows the block";
  }
}

TEST_F(CatalogueContent, MechanismBlocksKeepTheirNodeAtChildOneAndTheBearingSitsAtItsIndex) {
  ASSERT_TRUE(catalogue);
  // bearingId is a position in cObjects, so reordering the blocks without changing it would point
  // at another record; at() throws when it is out of range.
  const GameObject& bearing =
      catalogue->cObjects.at(static_cast<std::size_t>(catalogue->bearingId)).BlockTemplate()->prototype();
  EXPECT_TRUE(bearing.compareTag("Bearing"));
  const gw::Material* arrow = bearing.transform()
                                  .getChild(0)
                                  ->gameObject()
                                  .getComponentInChildren<gw::MeshRenderer>(true)
                                  ->sharedMaterial()
                                  .get();
  EXPECT_NE(arrow->mainTexture(), nullptr);
  for (const char* name : {"BlockSeat", "BlockToggle", "BlockMotor", "BlockRotator", "BlockBearing"}) {
    SCOPED_TRACE(name);
    const bsObjectData* record = findBlockRecord(catalogue->cObjects, name);
    ASSERT_NE(record, nullptr);
    // The node is found by child index, not by name, so a child inserted ahead of it would shift
    // it and fail here. The same holds for the seat's SeatPoint at index 0.
    const gw::Transform* node = record->BlockTemplate()->prototype().transform().getChild(1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->gameObject().layer(), 11);
    EXPECT_FALSE(node->gameObject().activeSelf());
    EXPECT_TRUE(node->gameObject().getComponent<gw::Collider>()->isTrigger());
  }
  EXPECT_EQ(findBlockRecord(catalogue->cObjects, "BlockSeat")
                ->BlockTemplate()
                ->prototype()
                .transform()
                .getChild(0)
                ->gameObject()
                .name(),
            "SeatPoint");
  int rewards = 0;
  for (const bsObjectData& r : catalogue->cObjects) rewards += r.rewardBlock();
  EXPECT_GE(rewards, 2);
}

TEST_F(CatalogueContent, ToolsCarryWhatTheirUsersNeed) {
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->cTools.size(), 5u);
  for (const bsToolData& tool : catalogue->cTools) {
    SCOPED_TRACE(tool.name());
    // Comparing the two conditions checks both ways: an Empty tool has no template, and any other
    // tool has at least one. toolOf counts on that when it calls front().
    EXPECT_EQ(tool.ToolTemplates().empty(), tool.Type() == EquipmentTypes::Empty);
    EXPECT_GT(opaquePixels(tool.Icon()), 50);
  }
  auto toolOf = [&](EquipmentTypes type) -> const GameObject& {
    for (const bsToolData& t : catalogue->cTools)
      if (t.Type() == type) return t.ToolTemplates().front()->prototype();
    // ASSERT macros need a function returning void, and this one returns a reference, so a missing
    // type ends the test by throwing.
    throw std::runtime_error("missing tool");
  };
  const auto* animation = toolOf(EquipmentTypes::Hammer).getComponent<gw::Animation>();
  ASSERT_NE(animation, nullptr);
  EXPECT_NE(animation->clip("hammer_attack"), nullptr);
  EXPECT_NE(animation->clip("hammer_idle"), nullptr);

  const GameObject& lift = toolOf(EquipmentTypes::Lift);
  const GameObject& platform = lift.transform().getChild(0)->getChild(0)->gameObject();  // mover, then platform
  EXPECT_NE(platform.getComponent<ConstructionContainer>(), nullptr);
  bool deck = false, sensor = false;
  for (const gw::Collider* c : lift.getComponentsInChildren<gw::Collider>(true)) {
    EXPECT_TRUE(c->gameObject().compareTag("lift")) << c->gameObject().name();
    // The flags gather over the whole loop, so one matching collider is enough. The deck must also
    // hang below the platform, or it would not move along with it.
    deck |= c->gameObject().layer() == 9 && c->gameObject().transform().isChildOf(platform.transform());
    sensor |= c->gameObject().layer() == 12;
  }
  EXPECT_TRUE(deck);
  EXPECT_TRUE(sensor);

  EXPECT_NE(toolOf(EquipmentTypes::Paint).getComponent<PaintTool>(), nullptr);
}

TEST_F(CatalogueContent, LoadsWithoutIconsAsTheSameRecordsInTheSameOrder) {
  ASSERT_TRUE(catalogue);
  const std::optional<GameCatalogue> bare = loadGameCatalogue(CatalogueIcons::None);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->bearingId, catalogue->bearingId);
  // Records are compared by position because position is how bearingId refers to them; asserting
  // equal sizes first keeps the loop within both lists.
  ASSERT_EQ(bare->cObjects.size(), catalogue->cObjects.size());
  for (std::size_t i = 0; i < bare->cObjects.size(); ++i) {
    const bsObjectData& block = bare->cObjects[i];
    SCOPED_TRACE(block.name());
    EXPECT_EQ(block.name(), catalogue->cObjects[i].name());
    EXPECT_EQ(block.rewardBlock(), catalogue->cObjects[i].rewardBlock());
    EXPECT_EQ(block.videoCount(), catalogue->cObjects[i].videoCount());
    // A template still present beside a null icon shows that only the picture was skipped.
    EXPECT_NE(block.BlockTemplate(), nullptr);
    EXPECT_EQ(block.Icon(), nullptr);
  }
  ASSERT_EQ(bare->cTools.size(), catalogue->cTools.size());
  for (std::size_t i = 0; i < bare->cTools.size(); ++i) {
    const bsToolData& tool = bare->cTools[i];
    SCOPED_TRACE(tool.name());
    EXPECT_EQ(tool.name(), catalogue->cTools[i].name());
    EXPECT_EQ(tool.Type(), catalogue->cTools[i].Type());
    EXPECT_EQ(tool.ToolTemplates().size(), catalogue->cTools[i].ToolTemplates().size());
    EXPECT_EQ(tool.Icon(), nullptr);
  }
}

TEST(GameResources, MaterialsAndSoundsAreFoundByPath) {
  // This test has no fixture and loads no catalogue, so it registers the resources itself before
  // looking them up.
  registerGameResources();
  for (const char* path :
       {"Materials/line", "Materials/bdefault", "Materials/ctm_free", "Materials/ctm_motor", "Materials/ctm_rotator"})
    EXPECT_NE(gw::Resources::load<gw::Material>(path), nullptr) << path;
}

}  // namespace

// The free-look builders through their scene: snapping the aimed ground point, choosing the
// kind, motors, wheels on motors, and the template builder's connector offset.
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/prototypes/block_info.h"
#include "game/prototypes/car.h"
#include "game/prototypes/craft_sys.h"
#include "game/prototypes/craft_system.h"
#include "game/prototypes/prototype_content.h"
#include "tests/game/prototypes/builder_view.h"
#include "tests/game/prototypes/prototype_fixture.h"

namespace gw::test {
namespace {

// Drives two builders through the loaded craft scene with real mouse and key input, then reads the
// resulting objects back from the scene. The vehicle builder is active first; Tab hands over to
// the template builder, which works on what the first one left. Aiming goes from a world point
// through the camera to a screen point, so the view has to be set and stepped before anything is
// pointed at. The connector rule is checked apart from the scene, by calling it with chosen
// normals.
constexpr float kFace = 0.25f;
constexpr float kGround = prototype_content::kGroundTop;

class CraftPrototype : public PrototypeFixture {
 protected:
  void SetUp() override {
    load(kProtoCraftScene);
    craft = find<CraftSystem>();
    ASSERT_NE(craft, nullptr);
    viewFrom(*craft, {1.5f, 2.5f, -3}, {0.5f, 0, 0});
    // The look angles are taken in during a frame; without this step the first pointAt would work
    // out its screen point through a camera not yet turned.
    t.step();
  }

  std::size_t objectCount() { return t.world().activeScene().objectCount(); }

  CraftSystem* craft = nullptr;
};

TEST_F(CraftPrototype, TheAimedGroundPointIsCutTowardZeroOnTheHalfGrid) {
  // On the half grid -0.7 is -1.4 steps, cut to -1, which gives -0.5; 1.3 is 2.6 steps, cut to 2,
  // which gives 1.0.
  pointAt({-0.7f, kGround, 1.3f});
  GameObject& marker = *craft->VisualBlock;
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_EQ(marker.transform().position(), (Vec3{-0.5f, 0, 1.0f})) << "-0.7 goes to -0.5, not -1.0";
  clickMouse(MouseButton::Left);
  const BlockInfo* built = nullptr;
  for (GameObject* root : t.world().activeScene().rootObjects())
    if (root->name() == "Car") built = root->getComponentInChildren<BlockInfo>();
  ASSERT_NE(built, nullptr);
  // The block has to land exactly where the marker showed it.
  EXPECT_EQ(built->transform().position(), (Vec3{-0.5f, 0, 1.0f}));
}

TEST_F(CraftPrototype, SpaceCyclesTheKindsAndShowsTheirNames) {
  const Text& label = *craft->NameBlock;
  t.step();
  EXPECT_EQ(label.text(), "Block");
  tapKey(KeyCode::Space);
  EXPECT_EQ(label.text(), "BlockWheel");
  tapKey(KeyCode::Space);
  EXPECT_EQ(label.text(), "Motor");
  // The third press wraps from the last kind back to the first.
  tapKey(KeyCode::Space);
  EXPECT_EQ(craft->Vid, VidBlock::Block);
}

TEST_F(CraftPrototype, AWheelOnAMotorTurnsWithItAndNothingIsBuiltOnAWheel) {
  // Cut to the half grid, 0.1 becomes 0, so this block stands at the origin and its +x face lies
  // at 0.25.
  buildAt({0.1f, kGround, 0.1f});
  craft->Vid = VidBlock::Motor;
  buildAt({kFace, 0, 0});
  BlockInfo* motor = nullptr;
  for (BlockInfo* info : craft->car->getComponentsInChildren<BlockInfo>())
    if (info->vid == VidBlock::Motor) motor = info;
  ASSERT_NE(motor, nullptr);
  EXPECT_EQ(motor->transform().position(), (Vec3{kFace, 0, 0})) << "a quarter unit out: on the block's face";
  // Only the first block and the motor exist so far, and the motor's Connecter has to be the block
  // it was built on.
  const BlockInfo* mount = nullptr;
  for (GameObject* root : t.world().activeScene().rootObjects())
    if (root->name() == "Car") mount = root->getComponentInChildren<BlockInfo>();
  EXPECT_EQ(motor->Connecter.get(), &mount->gameObject());

  craft->Vid = VidBlock::BlockWheel;
  // The motor stands out from the +x face with its z size lying along world x, so half of that
  // size leads from its centre to its outer end.
  buildAt(motor->transform().position() + Vec3{prototype_content::kMotorSize.z / 2, 0, 0});
  ASSERT_EQ(motor->transform().childCount(), 1);
  GameObject& wheel = motor->transform().getChild(0)->gameObject();
  EXPECT_EQ(wheel.getComponent<BlockInfo>()->parent.get(), &motor->gameObject());

  // Counting every object in the scene catches a stray block wherever it would have been put, not
  // only under the car.
  const std::size_t before = objectCount();
  craft->Vid = VidBlock::Block;
  buildAt(wheel.transform().position() + Vec3{prototype_content::kWheelWidth / 2, 0.2f, 0});
  EXPECT_EQ(objectCount(), before) << "pointing at a wheel builds nothing";

  tapKey(KeyCode::F);
  ASSERT_NE(motor->gameObject().getComponent<HingeJoint>(), nullptr);
  // The hinge needs some time to bring the wheel up to speed; the sign of the velocity is left
  // open, since either direction counts as turning.
  t.stepSeconds(1);
  EXPECT_EQ(wheel.transform().parent(), &motor->transform());
  EXPECT_GT(std::abs(motor->gameObject().getComponent<HingeJoint>()->velocity()), 100)
      << "the wheel turns with its motor";
}

// The template builder over a block built first by the vehicle builder: the selected "Other"
// block's translucent preview goes half a step out, and with E further along its connector
// (1, 0, 1), turned to look backwards; the placed copy ignores the connector.
TEST_F(CraftPrototype, TheTemplateBuildersPreviewFollowsTheConnectorOnlyWhenAsked) {
  buildAt({0.1f, kGround, 0.1f});
  tapKey(KeyCode::Tab);
  // The search finds active components only, so the Tab press has to come first or there would be
  // nothing to dereference.
  CraftSys& templates = *find<CraftSys>();
  tapKey(KeyCode::Space);
  tapKey(KeyCode::Space);
  ASSERT_EQ(templates.typeInstantiete, 2);
  GameObject& preview = *templates.blocks_[2];
  EXPECT_TRUE(preview.activeInHierarchy());
  EXPECT_FALSE(templates.blocks_[0]->activeInHierarchy()) << "one preview at a time";
  const MeshRenderer& look = *preview.getComponent<MeshRenderer>();
  EXPECT_EQ(look.sharedMaterial(), Resources::load<Material>(CraftSys::kPreviewMaterial));
  // With its collider on, the preview could catch the ray that aims it.
  EXPECT_FALSE(preview.getComponent<Collider>()->enabled());

  pointAt({0, kFace, 0});
  // The top of the block is at 0.25, and half a step of 0.25 along the upward normal gives 0.5.
  EXPECT_EQ(preview.transform().position(), (Vec3{0, 0.5f, 0}));
  tapKey(KeyCode::E);
  // For an upward face the connector (1, 0, 1) adds a quarter of its x sideways and half of its z
  // upward: (0, 0.5, 0) + (0.25, 0.5, 0).
  EXPECT_EQ(preview.transform().position(), (Vec3{0.25f, 1.0f, 0}));
  EXPECT_LT(angle(preview.transform().rotation(), Quat::lookRotation(Vec3::back())), 0.5f);

  clickMouse(MouseButton::Left);
  GameObject* placed = nullptr;
  // The preview carries a BlockINF as well, so it has to be left out by its address.
  for (GameObject* root : t.world().activeScene().rootObjects())
    if (root->getComponent<BlockINF>() && root != &preview) placed = root;
  ASSERT_NE(placed, nullptr);
  // E is still in force here, yet the copy goes to the plain half-step spot and not to where the
  // preview stands.
  EXPECT_EQ(placed->transform().position(), (Vec3{0, 0.5f, 0}));

  pointAt(placed->transform().position() + Vec3{0, 0.125f, 0});
  clickMouse(MouseButton::Right);
  t.step();
  for (GameObject* root : t.world().activeScene().rootObjects())
    EXPECT_TRUE(!root->getComponent<BlockINF>() || root == &preview) << "the placed copy is removed";
  pointAt({2, kGround, 3});
  clickMouse(MouseButton::Right);
  t.step();
  bool groundStays = false;
  for (GameObject* root : t.world().activeScene().rootObjects()) groundStays |= root->name() == "Ground";
  EXPECT_TRUE(groundStays) << "a right click removes placed copies only, never the ground";
}

// Each row of the rule by hand, for the connector c = (2, 4, 6): the faces along +x, +y, +z, -x,
// -y, -z, a normal that fits no row, and normals that fit two rows (the first listed wins).
struct ConnectorCase {
  Vec3 normal;
  Vec3 expected;
  // Expected for the -y face alone; the last case also leans toward -y but matches -x first, so it
  // must log nothing.
  bool logsMinus;
};

class ConnectorOffset : public ::testing::TestWithParam<ConnectorCase> {};

TEST_P(ConnectorOffset, FollowsTheRuleForItsFace) {
  // Has to exist before the call below, or the message would be missed.
  LogCapture log;
  EXPECT_EQ(CraftSys::GetPosition(GetParam().normal, {2, 4, 6}), GetParam().expected);
  EXPECT_EQ(log.contains("Minus"), GetParam().logsMinus);
}

// With c.z = 6 the part along the matched face's own axis is 3, half of it, with the sign of the
// normal. The normal (0.7, 0.7, 0) fits +x and +y and must give the +x result.
INSTANTIATE_TEST_SUITE_P(
    Faces, ConnectorOffset,
    ::testing::Values(ConnectorCase{{1, 0, 0}, {3, 1, 1}, false}, ConnectorCase{{0, 1, 0}, {0.5f, 3, 1}, false},
                      ConnectorCase{{0, 0, 1}, {1, 2, 3}, false}, ConnectorCase{{-1, 0, 0}, {-3, 0.5f, 1}, false},
                      ConnectorCase{{0, -1, 0}, {0.5f, -3, 1}, true}, ConnectorCase{{0, 0, -1}, {0.5f, 1, -3}, false},
                      ConnectorCase{{0.5f, 0.5f, -0.5f}, {0, 0, 0}, false},
                      ConnectorCase{{0.7f, 0.7f, 0}, {3, 1, 1}, false},
                      ConnectorCase{{-0.7f, -0.7f, 0}, {-3, 0.5f, 1}, false}));

}  // namespace
}  // namespace gw::test

// The preview: orientation state and search, tint and overlap test, the lift tool's preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {
namespace {

using Preview = BuildFixture;
using State = std::pair<int, int>;  // (normal, side)

State stateOf(const BuildManager& m) { return {m.normal_selector_idx, m.side_selector_idx}; }

// Counts a pair as one number, normal * 6 + side, so the side turns fastest and carries into the
// normal; past 35 it wraps to (0, 0). From (0, 5) one step gives 6, which is (1, 0). A negative
// sum would stay negative under %.
State stepsOn(State s, int steps) {
  const int index = (s.first * 6 + s.second + steps) % 36;
  return {index / 6, index % 6};
}

TEST_F(Preview, SwitchRotationWalksAllThirtySixPairsSideFirstAndComesBack) {
  hold("BlockCube");
  look({0, 2, 0}, {0, 10, 0});  // at the sky: no update turns anything
  std::vector<State> seen;
  for (int i = 0; i < 36; ++i) {
    tap("SwitchRotation");
    // Entry i holds the state after i + 1 taps, so the starting (0, 0) appears last, at 35, and
    // the first carry into the normal shows at 5.
    seen.push_back(stateOf(*manager));
  }
  EXPECT_EQ(seen[0], State(0, 1));
  EXPECT_EQ(seen[4], State(0, 5));
  EXPECT_EQ(seen[5], State(1, 0));
  EXPECT_EQ(seen[34], State(5, 5));
  EXPECT_EQ(seen[35], State(0, 0));
  EXPECT_FALSE(previewShown());
  EXPECT_FALSE(manager->lastSelection());
}

TEST_F(Preview, EveryOrientationPointsForwardAlongTheSideAndUpAlongTheNormalWhereItCan) {
  hold("BlockCube");  // fits every orientation, so the search keeps each one
  aimAtGround(kFirstCell.x, kFirstCell.z);
  for (std::int16_t normal = 0; normal < 6; ++normal) {
    for (std::int16_t side = 0; side < 6; ++side) {
      manager->normal_selector_idx = normal;
      manager->side_selector_idx = side;
      t.step();
      SCOPED_TRACE(testing::Message() << "normal " << normal << " side " << side);
      // The axes below are compared with the pair set by hand, so a search that had moved on would
      // make them meaningless; this stops the test first.
      ASSERT_EQ(stateOf(*manager), State(normal, side));
      const Transform& p = preview()->transform();
      const Vec3 forward = kOrientationAxes[static_cast<std::size_t>(side)];
      const Vec3 up = kOrientationAxes[static_cast<std::size_t>(normal)];
      EXPECT_TRUE(approximatelyEqual(p.forward(), forward, 1e-4f));
      // When side and normal name the same axis, or its two ends, no rotation can meet both;
      // forward wins and up is left unchecked. (0, 0) is such a pair.
      if (std::abs(dot(forward, up)) < 0.5f) {
        EXPECT_TRUE(approximatelyEqual(p.up(), up, 1e-4f));
      }
    }
  }
}

TEST_F(Preview, TheSearchKeepsAnOrientationThatFitsAndWalksTwentySixOnWhenNoneDoes) {
  hold("BlockCube");
  aimAtGround(kFirstCell.x, kFirstCell.z);
  manager->normal_selector_idx = 3;
  manager->side_selector_idx = 1;
  t.step(3);
  EXPECT_EQ(stateOf(*manager), State(3, 1));

  holdExtra({.name = "Faceless", .Id = "Faceless", .shortName = "Faceless", .faces = {}});
  t.step();  // one update: 27 tries, 26 turns
  // (3, 1) is number 19; 26 turns make 45, which wraps to 9, or (1, 3).
  EXPECT_EQ(stateOf(*manager), stepsOn({3, 1}, 26));
  t.step();
  // The second update goes on from where the first stopped, not from (3, 1), so the turns add up:
  // 19 + 52 = 71 wraps to 35, or (5, 5).
  EXPECT_EQ(stateOf(*manager), stepsOn({3, 1}, 52));
}

TEST_F(Preview, TheSearchStopsAtTheFirstOrientationWithAFaceTowardTheSurface) {
  turnLikeTheWorld();
  hold("BlockCube");
  ASSERT_NE(cubeOnGround(), nullptr);
  manager->normal_selector_idx = 0;
  manager->side_selector_idx = 0;
  hold("BlockWheel");  // faces only on its axle, negY and posY
  aimAtFace(kFirstCell, Vec3::right());
  use();
  EXPECT_EQ(stateOf(*manager), State(0, 2));  // (0, 0) and (0, 1) keep the axle upright
  bs_Structure* wheel = blockAt(kFirstCell + Vec3{0.5f, 0, 0});
  ASSERT_NE(wheel, nullptr);
  // In (0, 2) forward is +y and up is +x, so the wheel's axle, its own up, points straight out of
  // the cube's face.
  EXPECT_TRUE(approximatelyEqual(wheel->transform().up(), Vec3::right(), 1e-4f));
}

TEST_F(Preview, ABearingAimedAtTheGroundShowsNothing) {
  hold("BlockBearing");
  aimAtGround(kFirstCell.x, kFirstCell.z);
  t.step(2);
  EXPECT_FALSE(previewShown());
  tap("Use");
  EXPECT_TRUE(blocks().empty());
}

// ---- tint and overlap ----

std::vector<Color> tints(const bs_preview& p) {
  std::vector<Color> colours;
  for (const MeshRenderer* r : p.gameObject().getComponentsInChildren<MeshRenderer>())
    colours.push_back(r->drawnMaterial().color());
  return colours;
}

// An empty list has to count as untinted, because all_of is true for no elements and a preview
// without renderers would pass for either colour.
bool allTinted(const bs_preview& p, Color c) {
  const std::vector<Color> colours = tints(p);
  return !colours.empty() && std::all_of(colours.begin(), colours.end(), [&](Color x) { return x == c; });
}

constexpr Color kGreen{0, 1, 0.5f, 0.5f};
constexpr Color kRed{1, 0, 0, 0.5f};

// The aim stays the same throughout and only the player moves, so the turn from red to green comes
// from the overlap test alone.
TEST_F(Preview, ACellOverAnotherColliderTurnsThePreviewRedAndRefusesThePlacement) {
  GameObject& player = t.spawn("Player");  // not on the build layer: the look ray passes it
  player.transform().setPosition({kFirstCell.x, 1.0f, kFirstCell.z});
  player.addComponent<BoxCollider>(BoxColliderDef{.size = {0.4f, 1.6f, 0.4f}});
  hold("BlockPillar");  // three cells up from the ground cell, where the player stands
  turnLikeTheWorld();
  aimAtGround(kFirstCell.x, kFirstCell.z);
  t.step(3);
  ASSERT_TRUE(previewShown());
  EXPECT_TRUE(preview()->obstacleDetected);
  EXPECT_TRUE(allTinted(*preview(), kRed));
  tap("Use");
  EXPECT_TRUE(blocks().empty());

  player.transform().setPosition({5, 1, 5});
  t.step();
  EXPECT_FALSE(preview()->obstacleDetected);
  EXPECT_TRUE(allTinted(*preview(), kGreen));
  tap("Use");
  EXPECT_EQ(blocks().size(), 1u);
}

// Cells are 0.5 wide, so the aimed cell shares a whole face with the cube. If that contact counted
// as overlap, no block could be set beside another.
TEST_F(Preview, ABlockThatOnlyTouchesTheCellFaceToFaceIsNoObstacle) {
  turnLikeTheWorld();
  hold("BlockCube");
  ASSERT_NE(cubeOnGround(), nullptr);
  aimAtGround(kFirstCell.x + 0.5f, kFirstCell.z);
  t.step(2);
  ASSERT_TRUE(previewShown());
  EXPECT_FALSE(preview()->obstacleDetected);
}

// A wheel's tread stands a little beyond its cell: against a flat neighbour it only touches,
// but two treads side by side would pass through each other.
struct Neighbours {
  const char* standing;
  const char* held;
  Vec3 toward;  // from the standing block to the aimed cell
  bool refused;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// Neighbours; without it a failing case would be printed as raw bytes.
void PrintTo(const Neighbours& n, std::ostream* os) {
  *os << n.held << " beside " << n.standing << " toward " << n.toward.x << "," << n.toward.y << "," << n.toward.z;
}

class NeighbourOverlap : public BuildFixture, public ::testing::WithParamInterface<Neighbours> {};

TEST_P(NeighbourOverlap, ThePreviewRefusesWhatTheCollidersWouldRefuse) {
  const Neighbours& n = GetParam();
  turnLikeTheWorld();
  hold(n.standing);
  aimAtGround(kFirstCell.x, kFirstCell.z);
  use();
  ASSERT_EQ(blocks().size(), 1u);
  hold(n.held);
  // The cell on top is reached through the standing block's upper face; the cells beside it are
  // reached through the ground, as the ray needs a surface to hit.
  if (n.toward == Vec3::up()) {
    aimAtFace(kFirstCell, Vec3::up());
  } else {
    const Vec3 cell = kFirstCell + n.toward * 0.5f;
    aimAtGround(cell.x, cell.z);
  }
  t.step(2);
  ASSERT_TRUE(previewShown());
  EXPECT_EQ(preview()->obstacleDetected, n.refused);
  EXPECT_TRUE(allTinted(*preview(), n.refused ? kRed : kGreen));
  tap("Use");
  EXPECT_EQ(blocks().size(), n.refused ? 1u : 2u);
  expectGroupInvariants();
}

// Two wheels clash along x and z, where tread meets tread, but not when stacked. The diagonal case
// (1, 0, 1) aims 0.5 away on both axes, where the cells share only an edge and the round treads
// stay apart.
INSTANTIATE_TEST_SUITE_P(Cases, NeighbourOverlap,
                         ::testing::Values(Neighbours{"BlockWheel", "BlockWheel", Vec3::right(), true},
                                           Neighbours{"BlockWheel", "BlockWheel", Vec3::back(), true},
                                           Neighbours{"BlockWheel", "BlockWheel", Vec3::up(), false},
                                           Neighbours{"BlockWheel", "BlockCube", Vec3::right(), false},
                                           Neighbours{"BlockCube", "BlockWheel", Vec3::right(), false},
                                           Neighbours{"BlockWheel", "BlockWheel", Vec3{1, 0, 1}, false}));

// A new preview is made at the world origin, half in the ground.
TEST_F(Preview, ANewPreviewIsUntintedAndReportsNoObstacleUntilItHasStarted) {
  hold("BlockCube");
  ASSERT_NE(preview(), nullptr);
  // Asked before the preview's first frame: the answer is false although it already overlaps the
  // ground.
  EXPECT_FALSE(preview()->CheckObstacles());
  EXPECT_FALSE(preview()->obstacleDetected);
  for (const MeshRenderer* r : preview()->gameObject().getComponentsInChildren<MeshRenderer>())
    EXPECT_FALSE(r->drawnMaterial().shader().isTransparent());

  look({0, 2, 0}, {0, 10, 0});  // the preview stays hidden at the origin
  // This step starts the preview, which swaps in the transparent shader. It has not moved, yet the
  // same question now gets true.
  t.step();
  for (const MeshRenderer* r : preview()->gameObject().getComponentsInChildren<MeshRenderer>())
    EXPECT_EQ(r->drawnMaterial().shader().name(), "Legacy Shaders/Transparent/Diffuse");
  EXPECT_TRUE(preview()->CheckObstacles());
}

TEST_F(Preview, ThePreviewsTintLeavesTheTemplateAndPlacedBlocksAlone) {
  hold("BlockCube");
  aimAtGround(kFirstCell.x, kFirstCell.z);
  // The block is placed while the preview is tinted, so a colour written into a material they
  // share would show on the block.
  use();
  const bs_Structure* placed = blockAt(kFirstCell);
  ASSERT_NE(placed, nullptr);
  for (const MeshRenderer* r : placed->gameObject().getComponentsInChildren<MeshRenderer>()) {
    EXPECT_FALSE(r->drawnMaterial().shader().isTransparent());
    EXPECT_NE(r->drawnMaterial().color(), kGreen);
  }
}

// ---- the lift tool and the lift's deck ----

using LiftPreview = LiftFixture;

TEST_F(LiftPreview, TheLiftToolAimedAtABlockHidesThePreviewAndMarksItObstructed) {
  hold("BlockCube");
  ASSERT_NE(cubeOnGround({5.25f, 0.25f, 5.25f}), nullptr);
  holdLift();
  aimAtFace({5.25f, 0.25f, 5.25f}, Vec3::up());
  t.step(3);
  EXPECT_FALSE(previewShown());
  EXPECT_TRUE(preview()->obstacleDetected);
  tap("Use");
  // The manager still points at the fixture's lift, so the tap has not put another in its place.
  EXPECT_EQ(manager->liftInstance.get(), lift);
}

// The deck tilted about x by the given degrees.
class TiltedDeck : public LiftFixture, public ::testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(TiltedDeck, ABlockIsShownOnTheDeckOnlyWithinADegreeOfLevel) {
  const auto [degrees, shown] = GetParam();
  lift->transform().setRotation(Quat::euler(degrees, 0, 0));
  hold("BlockCube");
  // Point and direction are taken from the deck's own space, so the aim follows the tilt and meets
  // the same spot at each angle; only the slope differs between cases.
  aimAt(deck->transformPoint({0.25f, kDeckTop, 0.25f}), deck->up());
  t.step(2);
  EXPECT_EQ(previewShown(), shown);
  EXPECT_EQ(preview()->obstacleDetected, !shown);
}

INSTANTIATE_TEST_SUITE_P(Degrees, TiltedDeck,
                         ::testing::Values(std::pair{0.5f, true}, std::pair{1.5f, false}, std::pair{30.0f, false}));

}  // namespace
}  // namespace gw::test

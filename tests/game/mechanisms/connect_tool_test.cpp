// The connect tool as the player holds it: picking a node and then another links or unlinks
// them, a miss or the same node drops the pick, the preview wire follows the view, a long press
// opens the motor or rotator window, and "SwitchRotation" flips a bearing.
#include "game/mechanisms/connect_tool.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/platform/log.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/text.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "game/mechanisms/ui_drive_config.h"
#include "tests/game/support/build_fixture.h"
#include "tests/game/support/mechanism_ui.h"
#include "tests/game/support/panel_driver.h"

namespace gw::test {
namespace {

// Plays the connect tool with aimed views and the "Use" and "SwitchRotation" inputs against a
// small set of placed blocks: a seat, a motor, a rotator and a bearing on a cube. SetUp places the
// blocks first and equips the tool last, which also switches the player's mode. The tests pick
// nodes through pick(), where two picks in a row form a pair, and hold the button through
// pressFor(). Outcomes are read from the connections, the log, the preview wire in the scene and
// the configuration windows.
class ConnectToolTest : public BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    windows = configWindows(t);

    hold("BlockCube");
    turnLikeTheWorld();
    bearingCarrier = cubeOnGround({3.25f, 0.25f, 0.25f});
    hold("BlockBearing");
    // The bearing goes on the cube's top face, which is why it is looked up below at part 0 in
    // direction {0, 1, 0}.
    aimAtFace(bearingCarrier->transform().position(), Vec3::up());
    use();
    seat = &placed<bs_Seat>("BlockSeat", {0.25f, 0.25f, 0.25f});
    motor = &placed<bs_Motor>("BlockMotor", {1.25f, 0.25f, 0.25f});
    rotator = &placed<bs_Rotator>("BlockRotator", {2.25f, 0.25f, 0.25f});
    GameObject* bearingObject = bearingCarrier->GetAttachedBearingGO(0, {0, 1, 0});
    // A fatal failure here leaves SetUp before equip(), and gtest then skips the test body, so no
    // test runs with a null bearing.
    ASSERT_NE(bearingObject, nullptr);
    bearing = bearingObject->getComponent<bs_Bearing>();
    equip();
  }

  // Throws instead of asserting because gtest's fatal assertions need a function returning void. T
  // has to be a component on the record's own block object.
  template <class T>
  T& placed(const char* record, Vec3 cell) {
    hold(record);
    turnLikeTheWorld();
    bs_Structure* block = cubeOnGround(cell);
    if (!block) throw std::runtime_error(std::string("could not place ") + record);
    return *block->gameObject().getComponent<T>();
  }

  // The equipment manager's part: the tool from its template, and the mode.
  void equip() {
    // Takes the first catalogue entry of the connect tool's type and the first of its templates.
    for (const bsToolData& entry : manager->cTools) {
      if (entry.Type() != EquipmentTypes::ConnectTool) continue;
      tool = instantiate(*entry.ToolTemplates().front());
      ModeController::setMode(PlayerMode::ConnectTool);
      t.step();  // the nodes are shown from the next physics step
      return;
    }
    FAIL() << "the catalogue has no connect tool";
  }

  void aimAtNode(const bs_Connection& c) { aimAt(c.node->transform().position(), Vec3::up(), 2); }
  void pick(const bs_Connection& c) {
    aimAtNode(c);
    // The step lets the tool see the new view before the button goes down; without it the tap
    // could act on the previous aim.
    t.step();
    tap("Use");
  }
  void pickNothing() {
    look({0, 5, -5}, {0, 6, -10});  // the sky
    t.step();
    tap("Use");
  }
  // Held for `seconds`, then released.
  void pressFor(float seconds) {
    feed->press("Use");
    t.stepSeconds(seconds);
    // The release is only noticed in the step that follows, so callers can check the result
    // straight after this returns.
    feed->release("Use");
    t.step();
  }

  // Searches the scene afresh at every call and gives null when there is no wire. Don't keep the
  // pointer over a step that may end the pick.
  GameObject* previewWire() {
    for (GameObject* root : t.world().activeScene().rootObjects())
      if (root->name() == "cc_prev" && counts(*root)) return root;
    return nullptr;
  }

  ConfigWindows windows;
  bs_Structure* bearingCarrier = nullptr;
  bs_Seat* seat = nullptr;
  bs_Motor* motor = nullptr;
  bs_Rotator* rotator = nullptr;
  bs_Bearing* bearing = nullptr;
  // Filled by equip(); the world owns the object, and one test destroys it early.
  GameObject* tool = nullptr;
};

TEST_F(ConnectToolTest, ASecondNodeLinksTheFirstToItAndPickingThePairAgainUnlinksIt) {
  LogCapture log;
  pick(*seat->connect);
  ASSERT_NE(previewWire(), nullptr);
  pick(*motor->connect);
  EXPECT_TRUE(log.contains("connect ok"));
  EXPECT_TRUE(motor->connect->isConnected(*seat->connect));
  // The seat adds a control record for the motor, so the link runs from seat to motor.
  EXPECT_EQ(seat->controls.size(), 1u);
  EXPECT_EQ(previewWire(), nullptr);

  // Cleared so that the answer found below can only come from the second pair.
  log.clear();
  // Picked in the opposite order to the link: an existing link is found from either end, though a
  // motor could not feed a seat.
  pick(*motor->connect);
  pick(*seat->connect);
  EXPECT_TRUE(log.contains("connect fail")) << "unlinking answers false";
  EXPECT_FALSE(motor->connect->isConnectedAny());
  EXPECT_TRUE(seat->controls.empty());
}

TEST_F(ConnectToolTest, APairTheRuleRefusesFails) {
  LogCapture log;
  pick(*seat->connect);
  pick(*bearing->connect);  // a seat feeds no bearing
  EXPECT_TRUE(log.contains("connect fail"));
  EXPECT_FALSE(bearing->connect->isConnectedAny());
  EXPECT_TRUE(seat->connect->outputs.empty());

  // The refused pair also ended the pick. Were the seat or bearing still held, the rotator would
  // count as a second node and the next pick would not link.
  pick(*rotator->connect);
  pick(*bearing->connect);
  EXPECT_TRUE(log.contains("connect ok"));
  EXPECT_EQ(bearing->mode(), bs_Bearing::Mode::RotatorDriven);
}

TEST_F(ConnectToolTest, AMissOrTheSameNodeAgainDropsThePick) {
  LogCapture log;
  pick(*seat->connect);
  pickNothing();
  EXPECT_EQ(previewWire(), nullptr);
  pick(*motor->connect);  // a first pick again, not a link
  EXPECT_FALSE(motor->connect->isConnectedAny());
  ASSERT_NE(previewWire(), nullptr);

  pick(*motor->connect);
  EXPECT_EQ(previewWire(), nullptr);
  pick(*seat->connect);
  EXPECT_NE(previewWire(), nullptr) << "the seat is a new first pick";
  // The bare word matches both "connect ok" and "connect fail", so this shows that no pair was
  // tried at all.
  EXPECT_FALSE(log.contains("connect"));
}

TEST_F(ConnectToolTest, ThePreviewWireRunsFromThePickedNodeToJustBeforeTheEyes) {
  pick(*motor->connect);
  GameObject* wire = previewWire();
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(wire->layer(), GlobalConstants::ConnectionsLayerIndex);
  // The view moves after the pick, so the wire's far end must be worked out again and not kept
  // from the moment of picking.
  look({0, 3, -4}, {1, 0, 1});
  t.step();
  const auto* line = wire->getComponent<LineRenderer>();
  ASSERT_EQ(line->positionCount(), 2);
  const Transform& view = camera->transform();
  EXPECT_TRUE(approximatelyEqual(line->positions()[0], motor->connect->node->transform().position(), 1e-4f));
  EXPECT_TRUE(approximatelyEqual(line->positions()[1], view.position() + view.forward(), 1e-4f));
  // One unit from the eye, a wire as wide as a block would cover a good part of the view.
  EXPECT_TRUE(line->widthInPixels());
  for (float width : {line->startWidth(), line->endWidth()}) EXPECT_TRUE(width >= 1 && width <= 5) << width;
}

TEST_F(ConnectToolTest, UnequippingTheToolWhilePickingRemovesThePreviewWire) {
  pick(*motor->connect);
  ASSERT_NE(previewWire(), nullptr);
  // The wire is a root object of the scene and not a child of the tool, so it does not vanish with
  // the tool by itself and has to be removed separately.
  destroy(tool);
  ModeController::setMode(PlayerMode::Normal);
  t.step(2);
  EXPECT_EQ(previewWire(), nullptr);
}

TEST_F(ConnectToolTest, ALongPressOnAMotorOrRotatorOpensItsWindowAtTheRelease) {
  // Aims at the block's face and not its node: the window opens for the block as a whole.
  aimAtFace(motor->transform().position(), Vec3::back());
  t.step();
  pressFor(0.2f);
  EXPECT_FALSE(windows.motor.window->activeSelf()) << "0.3 s or less is a normal press";

  // Press and release are split here so the window can be checked while the button is still down,
  // already past the 0.3 s limit.
  feed->press("Use");
  t.stepSeconds(0.5f);
  EXPECT_FALSE(windows.motor.window->activeSelf()) << "it opens at the release";
  feed->release("Use");
  t.step();
  ASSERT_TRUE(windows.motor.window->activeSelf());
  EXPECT_EQ(PanelDriver::find(*windows.motor.window, "PowerValue").getComponent<Text>()->text(), "50");
  EXPECT_FALSE(Game::ActiveControls());
  // An open window turns the player's controls off, so it has to be closed before the next press;
  // it also makes the last check below meaningful.
  windows.motor.config->Close();

  aimAtFace(rotator->transform().position(), Vec3::back());
  t.step();
  pressFor(0.5f);
  EXPECT_TRUE(windows.rotator.window->activeSelf());
  EXPECT_FALSE(windows.motor.window->activeSelf());
}

TEST_F(ConnectToolTest, ALongPressOnANodeDropsThePickItMadeAndOpensNothingOnASeat) {
  aimAtFace(seat->transform().position(), Vec3::back());
  t.step();
  pressFor(0.5f);
  EXPECT_FALSE(windows.motor.window->activeSelf());
  EXPECT_FALSE(windows.rotator.window->activeSelf());

  aimAtNode(*motor->connect);  // the press picks the node; the long release drops it again
  t.step();
  pressFor(0.5f);
  EXPECT_EQ(previewWire(), nullptr);
  ASSERT_TRUE(windows.motor.window->activeSelf()) << "aimed at a motor, it opens the motor's window";
  windows.motor.config->Close();
  t.step();
  // If the long press had left the motor picked, this would complete a pair and no wire would
  // remain.
  pick(*seat->connect);
  EXPECT_NE(previewWire(), nullptr) << "the seat is a first pick, not the second of a pair";
  EXPECT_TRUE(seat->connect->outputs.empty());
}

TEST_F(ConnectToolTest, SwitchRotationAtABearingsNodeFlipsItsDirectionAndElsewhereDoesNothing) {
  aimAtNode(*bearing->connect);
  t.step();
  tap("SwitchRotation");
  EXPECT_TRUE(bearing->inverse);
  tap("SwitchRotation");
  EXPECT_FALSE(bearing->inverse);
  aimAtNode(*motor->connect);
  t.step();
  // The flip depends on the node aimed at now; the bearing flipped earlier is not remembered.
  tap("SwitchRotation");
  EXPECT_FALSE(bearing->inverse);
}

TEST_F(ConnectToolTest, TheToolPlaysItsSoundsQuietly) {
  const auto* source = tool->getComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FLOAT_EQ(source->volume(), 0.4f);
  // Otherwise the source would sound as soon as the tool is equipped.
  EXPECT_FALSE(source->playOnAwake());
  const auto* connectTool = tool->getComponent<ConnectTool>();
  EXPECT_TRUE(connectTool->s_sel && connectTool->s_ath);
}

}  // namespace
}  // namespace gw::test

// What the sandbox's on-screen controls tell a touch player: the Mirror button names the plane in
// force as its taps cycle it, with a block in hand and with the brush; and the connect tool's
// hint shows only while the tool is aimed at a motor or a rotator.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget_factory.h"
#include "game/building/bs_paint.h"
#include "game/content/sandbox_hud.h"
#include "game/localization/ui_localization.h"
#include "game/tools/paint_tool.h"
#include "tests/game/support/build_fixture.h"
#include "tests/game/support/panel_driver.h"

namespace gw::test {
namespace {

// The fixture puts the sandbox HUD on a canvas in the build world and works it through simulated
// touches. Widgets are looked up by object name or path, so renaming one in the HUD breaks these
// lookups.
class SandboxHudTest : public BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    UiSystem::install(t.world());
    canvas = &createCanvas();
    hud = buildSandboxHud(*canvas);
    t.step();
  }

  GameObject& mirrorButton() { return PanelDriver::find(*hud.buildExpandControls, "Mirror"); }
  // The paint palette has a button also named "Mirror", so this one is reached by its full path
  // from the canvas.
  GameObject& paintMirrorButton() {
    return PanelDriver::find(canvas->gameObject(), "PaintPalette/PaintControls/Mirror");
  }
  std::string mirrorState() { return stateOf(mirrorButton()); }
  // Compares the localization key rather than the displayed text, so the checks don't depend on a
  // language.
  static std::string stateOf(GameObject& button) {
    return PanelDriver::find(button, "State").getComponent<UILocalization>()->Key;
  }
  Color mirrorFace() { return mirrorButton().getComponent<Image>()->color(); }
  void tapMirror() { tapButton(mirrorButton()); }
  // No frame is stepped between or after the two halves of the tap, so a label checked right
  // afterwards must have changed within the tap itself.
  void tapButton(GameObject& button) {
    finger.press(button);
    finger.release(button);
  }
  // activeSelf reads the hint's own switch, whatever its parents are set to.
  bool hintShown() { return PanelDriver::find(canvas->gameObject(), "ConnectHint/Hint").activeSelf(); }

  Canvas* canvas = nullptr;
  SandboxHud hud;
  PanelDriver finger{t};
};

TEST_F(SandboxHudTest, TheMirrorButtonNamesThePlaneItsTapsCycleThrough) {
  const std::vector<bs_Structure*> row = rowOfCubes(3);
  EXPECT_EQ(mirrorState(), "hud_mirror_off");
  // The colour before any tap is the reference for "unlit" in the rest of the test.
  const Color off = mirrorFace();
  aimAtFace(row[1]->transform().position(), Vec3::up());
  t.step(2);
  // Starting from off, three taps go through X and Z and arrive back at off.
  const char* cycle[] = {"hud_mirror_x", "hud_mirror_z", "hud_mirror_off"};
  for (const char* state : cycle) {
    tapMirror();
    EXPECT_EQ(mirrorState(), state);
    // Two truth values are compared: the face must have its off colour exactly when the state is
    // off. For "hud_mirror_x" both sides are false, for "hud_mirror_off" both are true.
    EXPECT_EQ(mirrorFace() == off, std::string(state) == "hud_mirror_off") << state << ": lit while a plane is on";
  }

  // The plane goes with its group: the label follows without a tap.
  tapMirror();
  // Asserted because the checks after the destruction would prove nothing if the mirror had not
  // been on.
  ASSERT_EQ(mirrorState(), "hud_mirror_x");
  destroy(&row[0]->group->gameObject());
  t.step(2);
  EXPECT_EQ(mirrorState(), "hud_mirror_off");
  EXPECT_EQ(mirrorFace(), off);
}

TEST_F(SandboxHudTest, WithTheBrushInHandItsOwnMirrorButtonSwitchesMirrorBuildingAndTheImageIsPainted) {
  const std::vector<bs_Structure*> row = rowOfCubes(5);
  ModeController::setMode(PlayerMode::PaintTool);
  t.spawn("Brush").addComponent<PaintTool>();
  // Aiming at the middle cube makes row[2] the mirror's centre: row[4], two cells to one side, has
  // its image at row[0], two cells to the other.
  aimAtFace(row[2]->transform().position(), Vec3::up());
  t.step(2);
  GameObject& mirror = paintMirrorButton();
  ASSERT_TRUE(mirror.activeInHierarchy()) << "shown while painting";
  tapButton(mirror);
  EXPECT_EQ(manager->mirror.axis(), MirrorBuilding::Axis::X);
  EXPECT_EQ(stateOf(mirror), "hud_mirror_x");

  const BlockColor blue = PaintTool::kPalette[6];
  // brush() hands back a reference, so this assignment sets the colour the next stroke uses.
  PaintTool::brush() = blue;
  aimAtFace(row[4]->transform().position(), Vec3::up());
  t.step();
  tap("Use");
  // The aim was at row[4], so row[0] can have turned blue only through the mirror.
  EXPECT_EQ(row[0]->gameObject().getComponent<bs_Paint>()->color(), blue) << "the mirror image";

  // From X, the first tap leads to Z and the second to off.
  tapButton(mirror);
  tapButton(mirror);
  EXPECT_EQ(manager->mirror.axis(), MirrorBuilding::Axis::Off);
  EXPECT_EQ(stateOf(mirror), "hud_mirror_off");
}

TEST_F(SandboxHudTest, TheConnectHintShowsOnlyWithTheConnectToolAimedAtAMotorOrARotator) {
  const Vec3 motorCell = kFirstCell, rotatorCell = kFirstCell + Vec3{1, 0, 0}, cubeCell = kFirstCell + Vec3{2, 0, 0};
  for (const auto& [record, cell] :
       {std::pair{"BlockMotor", motorCell}, {"BlockRotator", rotatorCell}, {"BlockCube", cubeCell}}) {
    hold(record);
    turnLikeTheWorld();
    // Each block must really stand there, or the cases expecting no hint would pass for want of a
    // target.
    ASSERT_NE(cubeOnGround(cell), nullptr) << record;
  }
  struct Case {
    PlayerMode mode;
    Vec3 aim;  // a block's cell, or a point of the bare ground
    bool shown;
  };
  // The first four cases keep the connect tool and vary the target; the last two aim at blocks
  // that would bring the hint up and change the mode instead.
  const Case cases[] = {
      {PlayerMode::ConnectTool, motorCell, true}, {PlayerMode::ConnectTool, rotatorCell, true},
      {PlayerMode::ConnectTool, cubeCell, false}, {PlayerMode::ConnectTool, {3.25f, 0, 3.25f}, false},
      {PlayerMode::BuildTool, motorCell, false},  {PlayerMode::Normal, rotatorCell, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " at " + std::to_string(c.aim.x));
    ModeController::setMode(c.mode);
    // The height picks the way of aiming: a block's cell lies above zero, while the bare point
    // {3.25, 0, 3.25} has y = 0 and goes to aimAtGround.
    if (c.aim.y > 0)
      aimAtFace(c.aim, Vec3::up());
    else
      aimAtGround(c.aim.x, c.aim.z);
    t.step(2);
    EXPECT_EQ(hintShown(), c.shown);
  }
}

}  // namespace
}  // namespace gw::test

// The motor and rotator windows as the player uses them: opened by the interface manager on a
// catalogue block, the power on the slider's scale, the angle's steps, loop, and closing.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/global_constants.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/ui_drive_config.h"
#include "tests/game/support/mechanism_fixture.h"
#include "tests/game/support/mechanism_ui.h"
#include "tests/game/support/panel_driver.h"

namespace gw::test {
namespace {

// Opens the two windows on real catalogue blocks, works them with simulated clicks, and compares
// what the widgets show with the fields of the block being configured. SetUp creates the windows
// once per test. A test then places its blocks, opens a window through the interface manager and
// steps the world before reading widgets. Widgets are looked up by their path under the window, so
// renaming one breaks these tests even when behaviour is unchanged.
class ConfigWindowTest : public MechanismFixture {
 protected:
  void SetUp() override {
    MechanismFixture::SetUp();
    windows = configWindows(t);
    t.step();
  }

  GameObject& widget(const MotorConfigPanel& p, std::string_view path) { return PanelDriver::find(*p.window, path); }
  GameObject& widget(const RotatorConfigPanel& p, std::string_view path) { return PanelDriver::find(*p.window, path); }
  std::string text(const RotatorConfigPanel& p, std::string_view path) {
    return widget(p, path).getComponent<Text>()->text();
  }
  // Takes the window object rather than a panel because both windows call this widget
  // "PowerValue".
  std::string powerText(GameObject& window) {
    return PanelDriver::find(window, "PowerValue").getComponent<Text>()->text();
  }
  float fill() { return windows.rotator.config->angleIndicator->fillAmount(); }

  // The point of the power slider's track that stands for `value` of 0..100.
  Vec2 sliderPoint(GameObject& window, float value) {
    // The point is taken from the track's bounds on screen, halfway up its height. On a scale of
    // 100, a track starting at x = 50 and 200 wide puts 80 at x = 210.
    const Rect track = PanelDriver::find(window, "PowerSlider").getComponent<RectTransform>()->screenBounds();
    return {track.x + track.width * value / kPowerSliderMax, track.y + track.height / 2};
  }

  ConfigWindows windows;
  PanelDriver finger{t};
};

TEST_F(ConfigWindowTest, TheMotorWindowShowsPowerOnTheSlidersScaleAndTheSliderSetsIt) {
  bs_Motor& motor = fromCatalogue<bs_Motor>("BlockMotor");
  windows.ui->OpenMotorConfig(motor);
  t.step();
  ASSERT_TRUE(windows.motor.window->activeSelf());
  EXPECT_FALSE(Game::ActiveControls());
  EXPECT_EQ(powerText(*windows.motor.window), "50");
  EXPECT_FLOAT_EQ(PanelDriver::find(*windows.motor.window, "PowerSlider").getComponent<Slider>()->value(), 50);
  EXPECT_FLOAT_EQ(motor.powerMul, 0.5f) << "opening changes nothing";

  // The motor has the new power before Close is clicked, so closing is not what commits a change.
  finger.click(sliderPoint(*windows.motor.window, 80));
  EXPECT_FLOAT_EQ(motor.powerMul, 0.8f);
  EXPECT_EQ(powerText(*windows.motor.window), "80");

  finger.click(widget(windows.motor, "Close"));
  EXPECT_FALSE(windows.motor.window->activeSelf());
  EXPECT_TRUE(Game::ActiveControls());
  EXPECT_FLOAT_EQ(motor.powerMul, 0.8f);
}

TEST_F(ConfigWindowTest, APowerBetweenSliderStepsIsShownRoundedAndKeptUntilTheSliderMoves) {
  bs_Motor& motor = fromCatalogue<bs_Motor>("BlockMotor");
  // 0.125 is exact in binary, so the product is a true tie and the shown text depends on the
  // rounding rule alone.
  motor.powerMul = 0.125f;  // 12.5 on the scale: halves go to the even neighbour
  windows.ui->OpenMotorConfig(motor);
  t.step();
  EXPECT_EQ(powerText(*windows.motor.window), "12");
  finger.click(widget(windows.motor, "Close"));
  // Would be 0.12 if opening or closing wrote the rounded value back to the motor.
  EXPECT_FLOAT_EQ(motor.powerMul, 0.125f);
}

TEST_F(ConfigWindowTest, TheRotatorsAngleStepsByTwentyTwoAndAHalfWithinItsRange) {
  bs_Rotator& rotator = fromCatalogue<bs_Rotator>("BlockRotator");
  windows.ui->OpenRotatorConfig(rotator);
  t.step();
  EXPECT_EQ(text(windows.rotator, "AngleDial/AngleValue"), "90");
  // For 90 degrees the fill is 0.2502, and the indicator itself is turned by half the angle.
  EXPECT_NEAR(fill(), 90 * 0.00278f, 1e-6f);
  EXPECT_NEAR(windows.rotator.config->angleIndicator->transform().localEulerAngles().z, 45, 1e-3f);

  finger.click(widget(windows.rotator, "AngleUp"));
  EXPECT_FLOAT_EQ(rotator.angle, 112.5f);
  EXPECT_EQ(text(windows.rotator, "AngleDial/AngleValue"), "112.5");
  // From 112.5 eleven clicks reach 360; the other nine check that the angle stops there.
  for (int i = 0; i < 20; ++i) finger.click(widget(windows.rotator, "AngleUp"));
  EXPECT_FLOAT_EQ(rotator.angle, 360);
  EXPECT_FLOAT_EQ(fill(), 1) << "a full turn fills 1.0008, clamped";
  // Fifteen clicks go from 360 down to 22.5, and the last five must not take it to zero.
  for (int i = 0; i < 20; ++i) finger.click(widget(windows.rotator, "AngleDown"));
  EXPECT_FLOAT_EQ(rotator.angle, 22.5f);
  EXPECT_EQ(text(windows.rotator, "AngleDial/AngleValue"), "22.5");
}

TEST_F(ConfigWindowTest, LoopShowsAFullDialAndFreezesTheAngleUntilItIsUnticked) {
  bs_Rotator& rotator = fromCatalogue<bs_Rotator>("BlockRotator");
  rotator.angle = 180;
  windows.ui->OpenRotatorConfig(rotator);
  t.step();
  finger.click(widget(windows.rotator, "Loop"));
  EXPECT_TRUE(rotator.loop);
  EXPECT_EQ(text(windows.rotator, "AngleDial/AngleValue"), "loop");
  EXPECT_FLOAT_EQ(fill(), 1);
  finger.click(widget(windows.rotator, "AngleUp"));
  finger.click(widget(windows.rotator, "AngleDown"));
  EXPECT_FLOAT_EQ(rotator.angle, 180);

  // Unticking does not bring back the 180 from before: the angle starts again at a single step.
  finger.click(widget(windows.rotator, "Loop"));
  EXPECT_FALSE(rotator.loop);
  EXPECT_FLOAT_EQ(rotator.angle, 22.5f);
  EXPECT_EQ(text(windows.rotator, "AngleDial/AngleValue"), "22.5");
}

TEST_F(ConfigWindowTest, OpeningAnotherRotatorShowsItsOwnSettingsAndChangesNeither) {
  bs_Rotator& looping = fromCatalogue<bs_Rotator>("BlockRotator");
  looping.loop = true;
  bs_Rotator& swinging = fromCatalogue<bs_Rotator>("BlockRotator", {1, 0, 0});
  swinging.angle = 135;
  swinging.powerMul = 0.3f;

  // This window is not closed before the next one opens, so the same toggle has to go from ticked
  // to unticked while the panel changes rotators.
  windows.ui->OpenRotatorConfig(looping);
  t.step();
  EXPECT_TRUE(windows.rotator.config->t_loop->isOn());
  EXPECT_EQ(text(windows.rotator, "AngleDial/AngleValue"), "loop");
  windows.ui->OpenRotatorConfig(swinging);
  t.step();
  EXPECT_FALSE(windows.rotator.config->t_loop->isOn());
  EXPECT_EQ(text(windows.rotator, "AngleDial/AngleValue"), "135");
  EXPECT_EQ(powerText(*windows.rotator.window), "30");
  finger.click(widget(windows.rotator, "Close"));

  // Refilling the toggle must not count as the player unticking it. That would clear the first
  // rotator's loop, or set an angle back to 22.5 as in the test above.
  EXPECT_TRUE(looping.loop);
  EXPECT_FLOAT_EQ(looping.angle, 90);
  EXPECT_FALSE(swinging.loop);
  EXPECT_FLOAT_EQ(swinging.angle, 135);
  EXPECT_FLOAT_EQ(swinging.powerMul, 0.3f);
  EXPECT_TRUE(Game::ActiveControls());
}

}  // namespace
}  // namespace gw::test

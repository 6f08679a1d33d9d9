// The motor and rotator windows as the player uses them: opened by the interface manager on a
// catalogue block, the power on the slider's scale, the angle's steps, loop, and closing.
#include <gtest/gtest.h>


#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget_factory.h"
#include "game/content/mechanism_panels.h"
#include "game/core/global_constants.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/ui_drive_config.h"
#include "game/player/ui_manager.h"
#include "tests/game/mechanisms/mechanism_fixture.h"
#include "tests/game/mechanisms/panel_driver.h"

namespace gw::test {
namespace {

class ConfigWindowTest : public MechanismFixture {
 protected:
  void SetUp() override {
    MechanismFixture::SetUp();
    UiSystem::install(t.world());
    Canvas& canvas = createCanvas("Windows");
    canvas.setMatchWidthOrHeight(1);
    motorWindow = buildMotorConfigWindow(canvas.transform());
    rotatorWindow = buildRotatorConfigWindow(canvas.transform());
    ui = t.spawn("Interface").addComponent<UIManager>();
    ui->MotorConfigWindow = motorWindow.window;
    ui->RotatorConfigWindow = rotatorWindow.window;
    t.step();
  }
  void TearDown() override {
    Game::ActiveControls = true;
    MechanismFixture::TearDown();
  }

  GameObject& widget(const MotorConfigPanel& p, std::string_view path) { return PanelDriver::find(*p.window, path); }
  GameObject& widget(const RotatorConfigPanel& p, std::string_view path) { return PanelDriver::find(*p.window, path); }
  std::string text(const RotatorConfigPanel& p, std::string_view path) {
    return widget(p, path).getComponent<Text>()->text();
  }
  std::string powerText(GameObject& window) {
    return PanelDriver::find(window, "PowerValue").getComponent<Text>()->text();
  }
  float fill() { return rotatorWindow.config->angleIndicator->fillAmount(); }

  // The point of the power slider's track that stands for `value` of 0..100.
  Vec2 sliderPoint(GameObject& window, float value) {
    const Rect track = PanelDriver::find(window, "PowerSlider").getComponent<RectTransform>()->screenBounds();
    return {track.x + track.width * value / kPowerSliderMax, track.y + track.height / 2};
  }

  MotorConfigPanel motorWindow;
  RotatorConfigPanel rotatorWindow;
  UIManager* ui = nullptr;
  PanelDriver finger{t};
};

TEST_F(ConfigWindowTest, TheMotorWindowShowsPowerOnTheSlidersScaleAndTheSliderSetsIt) {
  bs_Motor& motor = fromCatalogue<bs_Motor>("BlockMotor");
  ui->OpenMotorConfig(motor);
  t.step();
  ASSERT_TRUE(motorWindow.window->activeSelf());
  EXPECT_FALSE(Game::ActiveControls);
  EXPECT_EQ(powerText(*motorWindow.window), "50");
  EXPECT_FLOAT_EQ(PanelDriver::find(*motorWindow.window, "PowerSlider").getComponent<Slider>()->value(), 50);
  EXPECT_FLOAT_EQ(motor.powerMul, 0.5f) << "opening changes nothing";

  finger.click(sliderPoint(*motorWindow.window, 80));
  EXPECT_FLOAT_EQ(motor.powerMul, 0.8f);
  EXPECT_EQ(powerText(*motorWindow.window), "80");

  finger.click(widget(motorWindow, "Close"));
  EXPECT_FALSE(motorWindow.window->activeSelf());
  EXPECT_TRUE(Game::ActiveControls);
  EXPECT_FLOAT_EQ(motor.powerMul, 0.8f);
}

TEST_F(ConfigWindowTest, APowerBetweenSliderStepsIsShownRoundedAndKeptUntilTheSliderMoves) {
  bs_Motor& motor = fromCatalogue<bs_Motor>("BlockMotor");
  motor.powerMul = 0.125f;  // 12.5 on the scale: halves go to the even neighbour
  ui->OpenMotorConfig(motor);
  t.step();
  EXPECT_EQ(powerText(*motorWindow.window), "12");
  finger.click(widget(motorWindow, "Close"));
  EXPECT_FLOAT_EQ(motor.powerMul, 0.125f);
}

TEST_F(ConfigWindowTest, TheRotatorsAngleStepsByTwentyTwoAndAHalfWithinItsRange) {
  bs_Rotator& rotator = fromCatalogue<bs_Rotator>("BlockRotator");
  ui->OpenRotatorConfig(rotator);
  t.step();
  EXPECT_EQ(text(rotatorWindow, "AngleDial/AngleValue"), "90");
  EXPECT_NEAR(fill(), 90 * 0.00278f, 1e-6f);
  EXPECT_NEAR(rotatorWindow.config->angleIndicator->transform().localEulerAngles().z, 45, 1e-3f);

  finger.click(widget(rotatorWindow, "AngleUp"));
  EXPECT_FLOAT_EQ(rotator.angle, 112.5f);
  EXPECT_EQ(text(rotatorWindow, "AngleDial/AngleValue"), "112.5");
  for (int i = 0; i < 20; ++i) finger.click(widget(rotatorWindow, "AngleUp"));
  EXPECT_FLOAT_EQ(rotator.angle, 360);
  EXPECT_FLOAT_EQ(fill(), 1) << "a full turn fills 1.0008, clamped";
  for (int i = 0; i < 20; ++i) finger.click(widget(rotatorWindow, "AngleDown"));
  EXPECT_FLOAT_EQ(rotator.angle, 22.5f);
  EXPECT_EQ(text(rotatorWindow, "AngleDial/AngleValue"), "22.5");
}

TEST_F(ConfigWindowTest, LoopShowsAFullDialAndFreezesTheAngleUntilItIsUnticked) {
  bs_Rotator& rotator = fromCatalogue<bs_Rotator>("BlockRotator");
  rotator.angle = 180;
  ui->OpenRotatorConfig(rotator);
  t.step();
  finger.click(widget(rotatorWindow, "Loop"));
  EXPECT_TRUE(rotator.loop);
  EXPECT_EQ(text(rotatorWindow, "AngleDial/AngleValue"), "loop");
  EXPECT_FLOAT_EQ(fill(), 1);
  finger.click(widget(rotatorWindow, "AngleUp"));
  finger.click(widget(rotatorWindow, "AngleDown"));
  EXPECT_FLOAT_EQ(rotator.angle, 180);

  finger.click(widget(rotatorWindow, "Loop"));
  EXPECT_FALSE(rotator.loop);
  EXPECT_FLOAT_EQ(rotator.angle, 22.5f);
  EXPECT_EQ(text(rotatorWindow, "AngleDial/AngleValue"), "22.5");
}

TEST_F(ConfigWindowTest, OpeningAnotherRotatorShowsItsOwnSettingsAndChangesNeither) {
  bs_Rotator& looping = fromCatalogue<bs_Rotator>("BlockRotator");
  looping.loop = true;
  bs_Rotator& swinging = fromCatalogue<bs_Rotator>("BlockRotator", {1, 0, 0});
  swinging.angle = 135;
  swinging.powerMul = 0.3f;

  ui->OpenRotatorConfig(looping);
  t.step();
  EXPECT_TRUE(rotatorWindow.config->t_loop->isOn());
  EXPECT_EQ(text(rotatorWindow, "AngleDial/AngleValue"), "loop");
  ui->OpenRotatorConfig(swinging);
  t.step();
  EXPECT_FALSE(rotatorWindow.config->t_loop->isOn());
  EXPECT_EQ(text(rotatorWindow, "AngleDial/AngleValue"), "135");
  EXPECT_EQ(powerText(*rotatorWindow.window), "30");
  finger.click(widget(rotatorWindow, "Close"));

  EXPECT_TRUE(looping.loop);
  EXPECT_FLOAT_EQ(looping.angle, 90);
  EXPECT_FALSE(swinging.loop);
  EXPECT_FLOAT_EQ(swinging.angle, 135);
  EXPECT_FLOAT_EQ(swinging.powerMul, 0.3f);
  EXPECT_TRUE(Game::ActiveControls);
}

}  // namespace
}  // namespace gw::test

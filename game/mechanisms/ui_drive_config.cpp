/*
 * Binds the two configuration windows to a block's live settings. LoadConfig stores the target and
 * fills the widgets from it without raising their change events; from then on the slider, the
 * toggle and the angle buttons write to the target and redraw what they changed. The shared power
 * row reaches the block through the virtual drive(), which gives null once Close has forgotten the
 * target, and the edits then do nothing.
 */
#include "game/mechanisms/ui_drive_config.h"

#include <algorithm>
#include <charconv>

#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/global_constants.h"
#include "game/mechanisms/bs_drive.h"

namespace {
// Not 1/360: a full turn fills 1.0008, which the image clamps.
constexpr float kFillPerDegree = 0.00278f;
}  // namespace

std::string angleText(float degrees) {
  char digits[32];
  // to_chars writes no terminator, so the string is built from the range it returns; a failed
  // conversion gives an empty text.
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, degrees);
  return error == std::errc{} ? std::string(digits, end) : std::string{};
}

// ---- uiDriveConfig ----

float uiDriveConfig::sliderMax() const { return s_power ? s_power->maxValue() : 1; }

void uiDriveConfig::loadPower(bs_Drive& target) {
  if (gw::Slider* slider = s_power.get()) {
    // Set silently, because the slider shows a rounded value: with a maximum of 10, a powerMul of
    // 0.33 shows as 3, and a notification would write 0.3 back to the block just for opening the
    // window.
    slider->setValueWithoutNotify(static_cast<float>(gw::roundToInt(target.powerMul * sliderMax())));
    // The window is loaded again for each block, so the listener is added only the first time; a
    // second one would apply every change twice.
    if (!sliderListener_) sliderListener_ = slider->onValueChanged().addListener(this, &uiDriveConfig::ApplyPower);
  }
  showPower();
  Game::ActiveControls() = false;
}

void uiDriveConfig::ApplyPower(float value) {
  bs_Drive* target = drive();
  if (!target) return;
  target->powerMul = value / sliderMax();
  showPower();
}

void uiDriveConfig::showPower() {
  const bs_Drive* target = drive();
  if (gw::Text* text = t_power.get(); text && target)
    text->setText(std::to_string(gw::roundToInt(target->powerMul * sliderMax())));
}

void uiDriveConfig::Close() {
  forgetTarget();
  gameObject().setActive(false);
  Game::ActiveControls() = true;
}

// ---- uiMotorConfig ----

bs_Drive* uiMotorConfig::drive() const { return target.get(); }

void uiMotorConfig::LoadConfig(bs_Motor& motor) {
  // The target comes before loadPower, whose showPower reads the power back through drive().
  target = &motor;
  loadPower(motor);
}

// ---- uiRotatorConfig ----

bs_Drive* uiRotatorConfig::drive() const { return target.get(); }

void uiRotatorConfig::onEnable() {
  if (gw::Toggle* toggle = t_loop.get())
    loopListener_ = toggle->onValueChanged().addListener(this, &uiRotatorConfig::LoopChange);
}

void uiRotatorConfig::onDisable() {
  if (gw::Toggle* toggle = t_loop.get()) toggle->onValueChanged().removeListener(loopListener_);
  loopListener_ = {};
}

// The power row first, as on the motor's window; the controls are taken last.
void uiRotatorConfig::LoadConfig(bs_Rotator& rotator) {
  target = &rotator;
  loadPower(rotator);
  refresh(true);
}

void uiRotatorConfig::stepAngle(int steps) {
  bs_Rotator* rotator = target.get();
  // A looping rotator shows "loop" in place of an angle, so the step buttons leave it alone.
  if (!rotator || rotator->loop) return;
  rotator->angle = std::clamp(rotator->angle + static_cast<float>(steps) * bs_Rotator::kAngleStep,
                              bs_Rotator::kMinAngle, bs_Rotator::kMaxAngle);
  refresh(false);
}

void uiRotatorConfig::LoopChange(bool loop) {
  bs_Rotator* rotator = target.get();
  if (!rotator) return;
  rotator->loop = loop;
  if (loop) {
    showLoop();
    return;
  }
  // Leaving loop restarts the angle at its minimum; the angle set before looping does not come
  // back. The toggle already shows the player's choice, so refresh skips it.
  rotator->angle = bs_Rotator::kMinAngle;
  refresh(false);
}

void uiRotatorConfig::refresh(bool withToggle) {
  const bs_Rotator* rotator = target.get();
  if (!rotator) return;
  if (withToggle) {
    if (gw::Toggle* toggle = t_loop.get()) toggle->setIsOnWithoutNotify(rotator->loop);
    if (rotator->loop) {
      showLoop();
      return;
    }
  }
  if (gw::Image* indicator = angleIndicator.get()) {
    // An angle of 90 turns the indicator by 45 degrees and fills 0.2502 of it.
    indicator->transform().setLocalEulerAngles({0, 0, rotator->angle * 0.5f});
    indicator->setFillAmount(rotator->angle * kFillPerDegree);
  }
  if (gw::Text* text = angle.get()) text->setText(angleText(rotator->angle));
}

void uiRotatorConfig::showLoop() {
  if (gw::Image* indicator = angleIndicator.get()) indicator->setFillAmount(1);
  if (gw::Text* text = angle.get()) text->setText("loop");
}

#pragma once
// The motor and rotator configuration windows: opened on a block with a long press of the
// connect tool, they write straight into the block's settings, which reach its bearings with the
// next control value. Power is shown and set on the slider's scale: shown = round(powerMul x M),
// halves to even, with M the slider's maximum; a slider value v sets powerMul = v / M. While a
// window is open Game::ActiveControls() is false.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_event.h"

namespace gw {
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace gw
class bs_Drive;
class bs_Motor;
class bs_Rotator;

// The power row and the close button both windows have.
class uiDriveConfig : public gw::Component {
 public:
  gw::Ref<gw::Text> t_power;
  gw::Ref<gw::Slider> s_power;

  void ApplyPower(float value);
  // Forgets the block, hides the window and gives the controls back.
  void Close();

 protected:
  // Shows the block's power without changing it, then lets the slider set it.
  void loadPower(bs_Drive& drive);
  virtual void forgetTarget() = 0;
  virtual bs_Drive* drive() const = 0;

 private:
  float sliderMax() const;
  void showPower();

  gw::ListenerId sliderListener_;
};

class uiMotorConfig : public uiDriveConfig {
 public:
  void LoadConfig(bs_Motor& target);

 private:
  void forgetTarget() override { target = nullptr; }
  bs_Drive* drive() const override;

  gw::Ref<bs_Motor> target;
};

class uiRotatorConfig : public uiDriveConfig {
 public:
  gw::Ref<gw::Toggle> t_loop;
  gw::Ref<gw::Text> angle;
  gw::Ref<gw::Image> angleIndicator;

  void LoadConfig(bs_Rotator& target);
  void incAngle() { stepAngle(1); }
  void decAngle() { stepAngle(-1); }
  void LoopChange(bool loop);

 protected:
  // The loop toggle drives LoopChange only while the window is shown.
  void onEnable() override;
  void onDisable() override;

 private:
  void forgetTarget() override { target = nullptr; }
  bs_Drive* drive() const override;
  void stepAngle(int steps);
  // With the toggle (on opening) the toggle takes the rotator's loop setting first, silently.
  void refresh(bool withToggle);
  void showLoop();

  gw::Ref<bs_Rotator> target;
  gw::ListenerId loopListener_;
};

// The angle as the window shows it: the shortest decimal form (22.5, 45, 67.5 ...).
std::string angleText(float degrees);

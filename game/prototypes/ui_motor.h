#pragma once
// G shows a button over every motor of the scene (objects tagged "Motor"); a click reverses that
// motor. While shown, the buttons follow their motors on screen. Hiding removes them, so that
// showing again gives one fresh button per motor.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace gw {
class Transform;
}

class UI_Motor : public gw::Component {
 public:
  static constexpr const char* kMotorTag = "Motor";

  bool viewMotor = false;
  std::vector<gw::Ref<gw::GameObject>> MotorList;
  std::vector<gw::Ref<gw::GameObject>> buttons_motor_ui;
  gw::TemplateRef Template_ui;
  gw::Ref<gw::Transform> parent_ui;

  void toggle();

 protected:
  void update() override;

 private:
  void show();
  void hide();
  void followMotors();
};

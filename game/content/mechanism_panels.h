#pragma once
// The panels of the mechanisms: the motor and rotator configuration windows, the seat controls
// panel with its edit button, and the two on-screen control templates it builds from. Each
// panel is built under a given parent (a canvas that holds its whole 1920x1080 reference on
// every screen, so the windows fit any shape) and starts hidden; the interface manager shows it.
#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace gw {
class Button;
class GameObject;
class Transform;
}  // namespace gw
class uiMotorConfig;
class uiRotatorConfig;
class uiSeatControlsManager;

struct MotorConfigPanel {
  gw::Ref<gw::GameObject> window;
  gw::Ref<uiMotorConfig> config;
};

struct RotatorConfigPanel {
  gw::Ref<gw::GameObject> window;
  gw::Ref<uiRotatorConfig> config;
};

struct SeatControlsPanel {
  gw::Ref<gw::GameObject> panel;  // the seat-controls canvas content the interface manager shows
  gw::Ref<uiSeatControlsManager> manager;
  gw::Ref<gw::Button> editButton;
};

// The slider's maximum: power is shown as 0..100.
inline constexpr float kPowerSliderMax = 100;

MotorConfigPanel buildMotorConfigWindow(gw::Transform& parent);
RotatorConfigPanel buildRotatorConfigWindow(gw::Transform& parent);
SeatControlsPanel buildSeatControlsPanel(gw::Transform& parent);

// One control of the seat controls panel: child 0 the face (label, a -1 and a +1 button),
// child 1 the edit overlay with the label's input field. Motor controls also follow the "MoveV"
// axis (stick up and down, W and S), rotator controls "MoveH" (left and right): the walking
// axes are free while the player sits.
gw::TemplateRef motorControlTemplate();
gw::TemplateRef rotatorControlTemplate();

#pragma once
// The sandbox's on-screen controls for a landscape phone: the walking stick and look pad, the
// action buttons grouped into the panels the interface manager switches by mode, the lift
// controls, the crosshair, and the help and advertisement buttons. Laid out on a canvas that
// follows the screen's height, so a 1280x720 and a 2400x1080 screen show the same layout.
#include "engine/scene/object.h"

namespace gw {
class Button;
class Canvas;
class GameObject;
}  // namespace gw

struct SandboxHud {
  gw::Ref<gw::Canvas> canvas;
  // Each panel is one object whose children are its controls.
  gw::Ref<gw::GameObject> playerControls;  // stick, look pad, Use, Jump, Grab
  gw::Ref<gw::GameObject> buildAndConnectControls;  // SwitchRotation
  gw::Ref<gw::GameObject> buildExpandControls;      // Remove
  gw::Ref<gw::GameObject> liftControls;             // LiftUp, LiftDown; hidden until a lift is aimed at
  gw::Ref<gw::GameObject> crosshair;
  gw::Ref<gw::Button> helpButton;
  gw::Ref<gw::Button> adButton;
};

SandboxHud buildSandboxHud();

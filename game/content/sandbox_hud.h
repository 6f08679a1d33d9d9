#pragma once
// The sandbox's on-screen controls for a landscape phone: the walking stick and look pad, the
// action buttons grouped into the panels the interface manager switches by mode, the lift
// controls, the crosshair, the connect tool's hint, and the help and advertisement buttons. Laid
// out on the scene's canvas (1920x1080 units, following the screen's height), beside the quick
// bar at the bottom.
#include "engine/scene/object.h"

namespace gw {
class Button;
class Canvas;
class GameObject;
}  // namespace gw

struct SandboxHud {
  // Each panel is one object whose children are its controls.
  gw::Ref<gw::GameObject> playerControls;  // stick, look pad, Use, Jump, Grab
  gw::Ref<gw::GameObject> buildAndConnectControls;  // SwitchRotation
  gw::Ref<gw::GameObject> buildExpandControls;      // Remove
  gw::Ref<gw::GameObject> liftControls;             // LiftUp, LiftDown; hidden until a lift is aimed at
  gw::Ref<gw::GameObject> crosshair;
  gw::Ref<gw::Button> helpButton;
  gw::Ref<gw::Button> adButton;
  gw::Ref<gw::Button> savesButton;  // opens the save and load window
};

SandboxHud buildSandboxHud(gw::Canvas& canvas);

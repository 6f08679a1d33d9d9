#pragma once
// The sandbox's on-screen controls for a landscape phone: the walking stick and look pad, the
// action buttons grouped into the panels the interface manager switches by mode, the lift
// controls, the crosshair, the connect tool's hint, and the help and advertisement buttons. Laid
// out by corners on the scene's canvas, which holds its whole 1920x1080 reference on every screen
// (landscape from 4:3 to 21:9, and portrait), beside the quick bar at the bottom. A screen taller
// than wide shows a card over the game asking for the device to be turned.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class Button;
class Canvas;
class GameObject;
}  // namespace gw

// Shows its card while the screen is taller than wide, and hides it otherwise.
class TurnDeviceCard : public gw::Component {
 public:
  gw::Ref<gw::GameObject> card;

 protected:
  void update() override;
};

struct SandboxHud {
  // Each panel is one object whose children are its controls.
  gw::Ref<gw::GameObject> playerControls;           // stick, look pad, Use, Jump, Grab
  gw::Ref<gw::GameObject> buildAndConnectControls;  // SwitchRotation
  gw::Ref<gw::GameObject> buildExpandControls;      // Remove
  gw::Ref<gw::GameObject> liftControls;             // LiftUp, LiftDown; hidden until a lift is aimed at
  gw::Ref<gw::GameObject> crosshair;
  gw::Ref<gw::Button> helpButton;
  gw::Ref<gw::Button> adButton;
  gw::Ref<gw::Button> savesButton;     // opens the save and load window
  gw::Ref<TurnDeviceCard> turnDevice;  // on a canvas of its own, above every other
};

SandboxHud buildSandboxHud(gw::Canvas& canvas);

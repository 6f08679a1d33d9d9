#pragma once
// The interface manager: owns the scene's panels and shows them by player mode. It publishes
// itself in its scene and listens to "modechange" while it is enabled; the mode holder's
// announcement on the first frame makes the panels match the mode from then on.
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/event_manager.h"
#include "game/core/scene_instance.h"

namespace gw {
class GameObject;
}
class bs_Motor;
class bs_Rotator;

class UIManager : public gw::Component {
 public:
  static gw::Ref<UIManager> instance() { return SceneInstance<UIManager>::find(); }

  gw::Ref<gw::GameObject> playerControlsCanvas;  // the walking controls
  gw::Ref<gw::GameObject> VehControlsCanvas;     // the seat controls
  gw::Ref<gw::GameObject> ControlsEM_LP_CT;      // shown in the build and connect modes
  gw::Ref<gw::GameObject> ControlsLift;          // switched by the player while aiming at a lift
  gw::Ref<gw::GameObject> RotatorConfigWindow;
  gw::Ref<gw::GameObject> MotorConfigWindow;
  gw::Ref<gw::GameObject> SaveLoadWindow;
  gw::Ref<gw::GameObject> buildmodeExpandControls;  // shown only in BuildTool

  void ActivePlayerControls(bool state);
  void ActiveSeatControls(bool state);
  void SaveLoadWindowState(bool state);
  // Show the window, then hand it the block (the connect tool's long press).
  void OpenRotatorConfig(bs_Rotator& target);
  void OpenMotorConfig(bs_Motor& target);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void HandleModeSwitchEvent(const EventPayload* eventParams);
  EventListener modeListener() { return EventListener::of(this, &UIManager::HandleModeSwitchEvent); }
};

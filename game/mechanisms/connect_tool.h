#pragma once
// The connect tool: the equipment that wires machines. The equipment manager makes it when the
// tool is chosen and destroys it when another is, and the mode is ConnectTool meanwhile, so the
// connection nodes are shown and can be aimed at.
//
// The pick, on each press of "Use" (ray on the connections layer):
//   state    aimed at                       then
//   idle     a node                         first pick := it, preview wire, s_sel -> picking
//   idle     nothing                        s_ath
//   picking  another node                   TryConnect, "connect ok"/"connect fail", s_ath -> idle
//   picking  the same node, or nothing      s_ath -> idle
//   either   a connections-layer collider   nothing changes
//            of no connection
// A press held longer than kLongPress ends in idle at its release (s_ath) and opens the motor or
// rotator window of the block aimed at on the build layer.
#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class AudioClip;
class AudioSource;
class GameObject;
class LineRenderer;
}  // namespace gw
class bs_Connection;
class bs_Drive;
class bs_Motor;
class bs_Rotator;

class ConnectTool : public gw::Component {
 public:
  static constexpr float kLongPress = 0.3f;  // seconds; a longer hold is a long press

  std::shared_ptr<const gw::AudioClip> s_sel;  // a first node is picked
  std::shared_ptr<const gw::AudioClip> s_ath;  // a pick ends
  // What a long press opens: handed over by whoever makes the tool (the interface manager's
  // windows in the game); without them a long press only ends the pick.
  std::function<void(bs_Rotator&)> openRotatorConfig;
  std::function<void(bs_Motor&)> openMotorConfig;

  // The motor or rotator under the crosshair, whose settings a long press opens; null otherwise.
  static bs_Drive* aimedDrive();

 protected:
  void onEnable() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override { removePreviewWire(); }

 private:
  void switchRotation();
  void pick();
  void longPress();
  void createPreviewWire();
  void removePreviewWire();
  void play(const std::shared_ptr<const gw::AudioClip>& clip);

  gw::Ref<gw::AudioSource> _as;
  float usePressTime = 0;
  gw::Ref<bs_Connection> tmpFirstConSel;
  gw::Ref<gw::LineRenderer> tmpPreviewConnectLine;
};

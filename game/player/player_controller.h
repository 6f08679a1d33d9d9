#pragma once
// The first-person player: a capsule with a rigid body and a camera child, driven by the named
// virtual axes. It casts the look ray other parts aim with, sits down in seats and flips toggle
// buttons with "Use", and shows the lift controls while the crosshair rests on a lift. One per
// scene; it publishes itself in its scene when it is created.
#include <string>
#include <string_view>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/event_manager.h"
#include "game/core/scene_instance.h"

namespace gw {
class Rigidbody;
class Transform;
}  // namespace gw
class bs_Seat;
class rotateonmouse;

class PlayerController : public gw::Component {
 public:
  static gw::Ref<PlayerController> instance() { return SceneInstance<PlayerController>::find(); }

  static constexpr float kLookRange = 50;
  static constexpr float kMinPitch = -80;
  static constexpr float kMaxPitch = 80;
  // Out of a seat: how far beside it the player may step, nearest first; how far below its
  // head the ground may lie; and how far above the ground its capsule is tested, so that the
  // ground itself is no obstacle.
  static constexpr float kStepOutDistances[] = {1.0f, 1.5f, 2.0f};
  static constexpr float kStepOutDrop = 4;
  static constexpr float kStepOutLift = 0.05f;

  gw::Ref<gw::Transform> m_cameraNode;  // the first-person camera, a child of the player
  float flyMoveMul = 0.5f;              // on the move input while not grounded, once per physics step
  float moveSpeed = 1;                  // propulsion only below this speed per unit of input
  float jumpForce = 18;
  gw::LayerMask nongroundLayers = 0;
  std::string camera_YAxis = "CamY";  // turns the player left and right
  std::string camera_XAxis = "CamX";  // tilts the camera up and down
  std::string move_horizontalAxis = "MoveH";
  std::string move_verticalAxis = "MoveV";
  std::string jumpButton = "Jump";
  gw::Ref<bs_Seat> seatlink;
  gw::Ref<rotateonmouse> cam_vehicle_controller;  // the seat camera, enabled only while seated

  // False while the player sits in a seat.
  bool canMove() const;
  // The nearest hit on the build layer along the main camera's view, at most kLookRange away;
  // its collider is none when nothing is there.
  gw::RaycastHit getLookHit() const;
  // 1 sits down in the seat under the crosshair, 0 stands up; other values do nothing.
  void SeatInteraction(int act);
  // An even chance of an interstitial, when the advertising manager exists.
  void ShowInst();
  // The help link in the system's browser, when the build gives a real one; a failure to open
  // it is logged.
  void OpenUrl();

 protected:
  void awake() override { SceneInstance<PlayerController>::publish(*this); }
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  // The first child of the camera is the connect tool's view, shown only in ConnectTool mode.
  void HandleModeSwitchEvent(const EventPayload* eventParams);
  EventListener modeListener() { return EventListener::of(this, &PlayerController::HandleModeSwitchEvent); }
  void handleUse();
  void useAimedObject();
  void sitDown();
  void standUp();
  void stepOutBeside(const gw::Transform& seat);
  void readMovement();
  void look();
  void checkGround();
  void showLiftControlsWhenAimed();
  void propel();

  gw::Ref<gw::Rigidbody> m_body;
  gw::Vec2 moveInput;    // x sideways, y forward
  gw::Vec2 rotateInput;  // x pitch axis, y yaw axis
  float rotX = 0;        // camera pitch, degrees, within kMinPitch..kMaxPitch
  bool grounded = false;
  gw::Vec3 CamStartPos;
};

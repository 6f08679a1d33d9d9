#pragma once
// The player as the game scene holds it: a capsule body with the first-person camera (its first
// child is the connect tool's view, hidden), the hand node for held tools, the seat camera
// (disabled until the player sits down) and the player controller wired to them.
#include "engine/math/vec3.h"

namespace gw {
class Camera;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace gw
class PlayerController;
class rotateonmouse;

struct PlayerRig {
  gw::GameObject* player = nullptr;
  gw::Rigidbody* body = nullptr;
  PlayerController* controller = nullptr;
  gw::Camera* camera = nullptr;
  gw::Transform* cameraNode = nullptr;
  gw::GameObject* connectToolView = nullptr;  // child 0 of the camera node
  gw::Transform* toolsParent = nullptr;       // where held tools hang
  rotateonmouse* seatCamera = nullptr;
};

// A new root object with its feet at `position`, facing +z.
PlayerRig buildPlayerRig(gw::Vec3 position = {});

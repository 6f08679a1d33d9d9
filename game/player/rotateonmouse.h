#pragma once
// The seat camera: orbits its object around `target` with turning inertia, a pitch range, a
// distance taken from an on-screen slider and a pull-in when something blocks the view. It runs
// after all other per-frame work, only while enabled; its angles and distance are kept while it
// is disabled, so the next seat entry resumes the last orbit.
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
struct Quat;
class Slider;
class Transform;
}  // namespace gw

class rotateonmouse : public gw::Component {
 public:
  enum class CamType {
    Free,    // orbit
    Point1,  // leave the camera where it is
  };

  // Wraps once towards the -360..360 range, then clamps.
  static float ClampAngle(float angle, float min, float max);

  CamType camType = CamType::Free;
  gw::Ref<gw::Transform> target;
  float distance1 = 5;  // wanted distance; follows distCam when it is set
  float distance = 5;   // distance1, or less while the view is blocked
  float xSpeed = 120;
  float ySpeed = 120;
  bool rotate = false;  // the target's yaw from its local rotation instead of its world rotation
  float yMinLimit = -20;
  float yMaxLimit = 80;
  float distanceMin = 0.5f;
  float distanceMax = 15;
  float smoothTime = 2;  // decay rate of the turning inertia, per second
  gw::Ref<gw::Slider> distCam;
  gw::LayerMask mask = 0;  // what blocks the view between target and camera

 protected:
  void lateUpdate() override;

 private:
  void accelerate();
  float targetYaw() const;
  void place(const gw::Quat& orientation);
  void decayInertia();
  void checkView(const gw::Quat& orientation);

  float rotationYAxis = 0;  // degrees, unbounded
  float rotationXAxis = 0;  // degrees, within yMinLimit..yMaxLimit
  float velocityX = 0;      // yaw inertia, degrees per frame
  float velocityY = 0;      // pitch inertia, degrees per frame
  float a = 2;              // the smoothed current distance
};

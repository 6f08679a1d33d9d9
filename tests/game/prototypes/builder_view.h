#pragma once
// Points a builder's rig at a spot of the world: the rig put at `from`, its look angles turned
// toward `to`, taken in by the builder's next frame.
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/scene/transform.h"

namespace gw::test {

template <class Builder>
void viewFrom(Builder& builder, Vec3 from, Vec3 to) {
  builder.transform().setPosition(from);
  const Vec3 euler = Quat::lookRotation(to - from).eulerAngles();
  builder.yaw = euler.y;
  builder.pitch = deltaAngle(0, euler.x);
}

}  // namespace gw::test

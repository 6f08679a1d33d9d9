#pragma once
// Conversions between engine math and Bullet math (private to the physics module).
// Both use the same axes and the usual quaternion formula, so values copy across unchanged.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace gw::detail {

// A rigid pose: where an object's frame sits, without its scale.
struct Pose {
  Vec3 position;
  Quat rotation;
};

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBullet(const Pose& p) { return btTransform(toBullet(p.rotation), toBullet(p.position)); }

inline Vec3 toEngine(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toEngine(const btQuaternion& q) { return Quat{q.x(), q.y(), q.z(), q.w()}.normalized(); }
inline Pose toEngine(const btTransform& t) { return {toEngine(t.getOrigin()), toEngine(t.getRotation())}; }

inline bool isFinite(float v) { return std::isfinite(v); }
inline bool isFinite(Vec3 v) { return isFinite(v.x) && isFinite(v.y) && isFinite(v.z); }
inline bool isFinite(Quat q) { return isFinite(q.x) && isFinite(q.y) && isFinite(q.z) && isFinite(q.w); }
inline bool isFinite(const btVector3& v) { return isFinite(toEngine(v)); }
inline bool isFinite(const btTransform& t) {
  const btMatrix3x3& b = t.getBasis();
  return isFinite(t.getOrigin()) && isFinite(b[0]) && isFinite(b[1]) && isFinite(b[2]);
}

}  // namespace gw::detail

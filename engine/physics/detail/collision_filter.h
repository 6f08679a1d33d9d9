#pragma once
// Who collides with whom: the process-wide layer matrix and trigger setting, the broadphase
// filter, and the compound-child test that applies the matrix per collider (private).
#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace gw::detail {

// Broadphase groups: bodies meet bodies and statics; query-only objects (triggers) meet nothing.
enum CollisionGroup : int {
  kBodyGroup = 1,
  kStaticGroup = 2,
  kQueryOnlyGroup = 4,
};

class CollisionSettings {
 public:
  static bool layersCollide(int a, int b);
  // While some pair is ignored, Bullet's compound algorithms ask about every pair of children;
  // with the full matrix they are left alone.
  static void setLayersCollide(int a, int b, bool collide);
  // Grows on every matrix change, so worlds know to drop contacts the matrix now forbids.
  static std::uint64_t matrixGeneration();
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool hit);
};

// Drops pairs that can never produce a response: two static or kinematic objects.
class BodyPairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace gw::detail

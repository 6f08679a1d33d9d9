/*
 * Decides which objects may collide, at two levels. The broadphase filter rejects whole objects by
 * group, mask and mobility, and the layer matrix is then tested per pair of compound children
 * through Bullet's global callbacks. The matrix is shared by the whole process, and changing it
 * also bumps the generation and installs or removes those callbacks.
 */
#include "engine/physics/detail/collision_filter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <array>

#include "engine/physics/detail/collider_proxy.h"

namespace gw::detail {
namespace {

struct Settings {
  std::array<std::uint32_t, 32> collidesWith;  // row a, bit b: layers a and b collide
  // Counts unordered layer pairs, so a and b together count once; zero matches the full matrix set
  // below.
  int ignoredPairs = 0;
  std::uint64_t generation = 0;
  bool queriesHitTriggers = true;
  Settings() { collidesWith.fill(0xFFFFFFFFu); }
};

Settings& settings() {
  static Settings s;
  return s;
}

// Shapes without a collider (a query's own shape, another user's world) always pass.
bool childShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
  const ColliderProxy* ca = ColliderProxy::of(a);
  const ColliderProxy* cb = ColliderProxy::of(b);
  return !ca || !cb || CollisionSettings::layersCollide(ca->layer(), cb->layer());
}

}  // namespace

// Both layers must lie in 0..31, the range of the rows and of their bits.
bool CollisionSettings::layersCollide(int a, int b) { return (settings().collidesWith[a] >> b) & 1u; }

void CollisionSettings::setLayersCollide(int a, int b, bool collide) {
  Settings& s = settings();
  // Ignoring the same pair twice would otherwise count it twice and keep the callbacks installed
  // after it is allowed again.
  if (layersCollide(a, b) == collide) return;
  const std::uint32_t bitA = 1u << a, bitB = 1u << b;
  // Both rows change, so argument order does not matter: ignoring layers 2 and 5 clears bit 5 in
  // row 2 and bit 2 in row 5.
  s.collidesWith[a] = collide ? s.collidesWith[a] | bitB : s.collidesWith[a] & ~bitB;
  s.collidesWith[b] = collide ? s.collidesWith[b] | bitA : s.collidesWith[b] & ~bitA;
  s.ignoredPairs += collide ? -1 : 1;
  ++s.generation;
  const btShapePairCallback test = s.ignoredPairs > 0 ? childShapesCollide : nullptr;
  gCompoundChildShapePairCallback = test;
  gCompoundCompoundChildShapePairCallback = test;
}

std::uint64_t CollisionSettings::matrixGeneration() { return settings().generation; }
bool CollisionSettings::queriesHitTriggers() { return settings().queriesHitTriggers; }
void CollisionSettings::setQueriesHitTriggers(bool hit) { settings().queriesHitTriggers = hit; }

bool BodyPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  // An installed filter callback replaces Bullet's own group and mask test, so it is repeated
  // here.
  if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
      !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
    return false;
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  // Groups alone do not tell a kinematic object from a dynamic one, so the objects themselves are
  // asked.
  return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
}

}  // namespace gw::detail

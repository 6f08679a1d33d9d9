#pragma once
// Physics: scene queries and the global settings of the rigid-body simulation.
// Queries look at the physics worlds of the current World's active scene and of its persistent
// scene (whichever exist), after both have taken in every transform change made by code. Hit
// records hold weak handles; the collider lists of overlapBox are valid until the frame ends.
#include <cstdint>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/scene/object.h"

namespace gw {

class Collider;
class Rigidbody;

// Bit i selects layer i.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;
// Longer queries (an "infinite" distance included) are cut to this length.
inline constexpr float kMaxQueryDistance = 100000.0f;

struct RaycastHit {
  Ref<Collider> collider;    // null after a miss; then every other field is zero too
  Ref<Rigidbody> rigidbody;  // the body the collider belongs to; null for a static collider
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

class Physics {
 public:
  // Nearest hit along the ray within maxDistance. A ray that starts inside a collider does not
  // hit that collider.
  static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kMaxQueryDistance,
                      LayerMask layerMask = kAllLayers);
  // Nearest hit of a sphere swept along the ray. Colliders the sphere overlaps at its start are
  // not reported.
  static bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                         float maxDistance = kMaxQueryDistance, LayerMask layerMask = kAllLayers);
  // Nearest hit on the segment from start to end.
  static bool linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask layerMask = kAllLayers);
  // Colliders that overlap the box; shapes that merely come close are not reported.
  static std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents, Quat orientation = Quat::identity(),
                                           LayerMask layerMask = kAllLayers);

  // Layer collision matrix: every pair collides until told otherwise. Queries ignore it.
  static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool getIgnoreLayerCollision(int layerA, int layerB);
  // Whether queries report trigger colliders (true by default).
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool hit);
};

}  // namespace gw

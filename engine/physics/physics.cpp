/*
 * Answers scene queries by checking the arguments, bringing the physics worlds in reach up to date
 * and asking each in turn. The three casts hand a small lambda to one shared helper, which keeps
 * the nearest candidate and turns it into the public hit record at the end. The box overlap
 * instead lets every world append to a single list. Layer and trigger settings bypass the worlds
 * and go straight to the shared collision settings.
 */
#include "engine/physics/physics.h"

#include <cmath>
#include <string>

#include "engine/physics/box_set_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/body_proxy.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/detail/collider_proxy.h"
#include "engine/physics/detail/collision_filter.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/world.h"

namespace gw {
namespace {

// The worlds a query looks at, each brought up to date with the scene first.
std::vector<detail::BulletWorld*> queryWorlds() {
  // Empty when there is no current World, so a query then reports a miss. A scene without a
  // physics service is skipped. The active scene comes first, which fixes the order of overlap
  // results and settles ties between casts.
  std::vector<detail::BulletWorld*> worlds;
  World* world = World::tryCurrent();
  if (!world) return worlds;
  for (Scene* scene : {&world->activeScene(), &world->persistentScene()}) {
    if (PhysicsWorld* physics = scene->findService<PhysicsWorld>()) {
      physics->state().sync();
      worlds.push_back(&physics->state());
    }
  }
  return worlds;
}

bool validLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

// Returns true when the query must stop, so callers use it directly as their early-out condition.
bool refuseQuery(const char* query, bool inputIsFinite) {
  if (inputIsFinite) return false;
  logWarning(std::string("Physics.") + query + " refused a non-finite argument");
  return true;
}

// A box set chooses the collider to report from the hit point and normal; any other collider
// reports itself. Without an owning body the rigidbody handle stays null.
RaycastHit toRaycastHit(const detail::QueryHit& q) {
  const detail::BodyProxy* owner = q.collider->owner();
  BoxSetCollider* set = q.collider->boxSet();
  Collider* collider = set ? &set->reportedAt(q.point, q.normal) : &q.collider->collider();
  return {collider, owner ? &owner->component() : nullptr, q.point, q.normal, q.distance};
}

// Runs the same cast in every world and keeps the nearest hit.
template <class Cast>
bool nearestHit(RaycastHit& hit, Cast cast) {
  hit = {};
  detail::QueryHit best;
  bool found = false;
  for (detail::BulletWorld* w : queryWorlds()) {
    detail::QueryHit candidate;
    // The strict comparison leaves an exact tie with the world asked first. Each world fills its
    // own candidate, so a farther hit cannot overwrite the best one.
    if (cast(*w, candidate) && (!found || candidate.distance < best.distance)) {
      best = candidate;
      found = true;
    }
  }
  if (found) hit = toRaycastHit(best);
  return found;
}

}  // namespace

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask layerMask) {
  hit = {};
  // Only NaN is refused for the distance; infinity passes and is cut below. Direction (0, 0, 5)
  // with distance 10 becomes unit (0, 0, 1) and ends 10 units from the origin, so the direction's
  // length never stretches the ray.
  if (refuseQuery("raycast", detail::isFinite(origin) && detail::isFinite(direction) && !std::isnan(maxDistance)))
    return false;
  const Vec3 dir = direction.normalized();
  const float length = std::min(maxDistance, kMaxQueryDistance);
  if (dir == Vec3::zero() || length <= 0) return false;
  return nearestHit(hit, [&](detail::BulletWorld& w, detail::QueryHit& q) {
    return w.raycast(origin, origin + dir * length, layerMask, q);
  });
}

bool Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask layerMask) {
  hit = {};
  if (refuseQuery("sphereCast", detail::isFinite(origin) && detail::isFinite(direction) && detail::isFinite(radius) &&
                                    !std::isnan(maxDistance)))
    return false;
  const Vec3 dir = direction.normalized();
  const float length = std::min(maxDistance, kMaxQueryDistance);
  if (dir == Vec3::zero() || length <= 0 || radius <= 0) return false;
  return nearestHit(hit, [&](detail::BulletWorld& w, detail::QueryHit& q) {
    return w.sphereCast(origin, origin + dir * length, radius, layerMask, q);
  });
}

bool Physics::linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask layerMask) {
  hit = {};
  if (refuseQuery("linecast", detail::isFinite(start) && detail::isFinite(end))) return false;
  if (start == end) return false;
  return nearestHit(hit,
                    [&](detail::BulletWorld& w, detail::QueryHit& q) { return w.raycast(start, end, layerMask, q); });
}

std::vector<Collider*> Physics::overlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, LayerMask layerMask) {
  std::vector<Collider*> found;
  if (refuseQuery("overlapBox",
                  detail::isFinite(center) && detail::isFinite(halfExtents) && detail::isFinite(orientation)))
    return found;
  // Negative half extents count by their size: (-1, 2, 1) tests the same box as (1, 2, 1).
  const Vec3 half{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
  for (detail::BulletWorld* w : queryWorlds()) w->overlapBox(center, half, orientation.normalized(), layerMask, found);
  return found;
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  // Both layers are checked before anything is written, so a pair such as 3 and 32 logs an error
  // and changes nothing.
  if (!validLayer(layerA) || !validLayer(layerB)) {
    logError("ignoreLayerCollision: layers " + std::to_string(layerA) + " and " + std::to_string(layerB) +
             " must be within 0..31; matrix unchanged");
    return;
  }
  detail::CollisionSettings::setLayersCollide(layerA, layerB, !ignore);
}

bool Physics::getIgnoreLayerCollision(int layerA, int layerB) {
  // An invalid layer yields false without a log entry, the same answer as for a pair that
  // collides.
  return validLayer(layerA) && validLayer(layerB) && !detail::CollisionSettings::layersCollide(layerA, layerB);
}

bool Physics::queriesHitTriggers() { return detail::CollisionSettings::queriesHitTriggers(); }
void Physics::setQueriesHitTriggers(bool hit) { detail::CollisionSettings::setQueriesHitTriggers(hit); }

}  // namespace gw

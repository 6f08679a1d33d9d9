#pragma once
// PhysicsWorld: the rigid-body simulation of one scene, made on first use by the scene's
// physics components (scene.service<PhysicsWorld>()) and destroyed after the scene's objects.
// It steps once per fixed step, after fixedUpdate; bodies of different scenes never touch.
// Objects moved to another scene without a callback (kept over a load) stay in this world until
// it goes, then continue in their new scene's. Bullet stays behind the private state.
#include <memory>

#include "engine/scene/scene.h"

namespace gw {

namespace detail {
class BulletWorld;
}

class PhysicsWorld final : public SceneService {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void afterFixedStep() override;

  detail::BulletWorld& state() { return *state_; }

 private:
  std::unique_ptr<detail::BulletWorld> state_;
};

}  // namespace gw

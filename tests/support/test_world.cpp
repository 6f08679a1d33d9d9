/*
 * Drives a test's World in equal frames; time-based stepping reduces to frame counts.
 */
#include "tests/support/test_world.h"

#include <cmath>

namespace gw::test {

void TestWorld::step(int frames) {
  for (int i = 0; i < frames; ++i) world_.runFrame(frameDelta_);
}

void TestWorld::stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds / frameDelta_))); }

GameObject& TestWorld::spawn(std::string name, GameObject* parent) {
  return *GameObject::create(std::move(name), parent ? &parent->transform() : nullptr);
}

}  // namespace gw::test

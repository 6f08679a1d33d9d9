#pragma once
// TestWorld: a fresh World for one test, stepped with a fixed frame delta on a fake clock, so the
// same inputs give the same run. Later suites add scenes, systems and scripted input on top.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace gw::test {

class TestWorld {
 public:
  explicit TestWorld(float frameDelta = 0.02f) : frameDelta_(frameDelta) {}

  World& world() { return world_; }
  void step(int frames = 1);
  void stepSeconds(float seconds);  // as many frames of frameDelta as fit
  GameObject& spawn(std::string name = "Object", GameObject* parent = nullptr);

 private:
  World world_;
  float frameDelta_;
};

}  // namespace gw::test

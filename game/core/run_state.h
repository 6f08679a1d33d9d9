#pragma once
// State of the whole run of the game (the player mode, the held items, the controls switch): it
// outlives a scene reload, so a reloaded scene inherits the mode and announces it again. Held in
// the World's persistent scene, so a new World (each test's) starts from T's defaults.
// Read and written only while a World runs.
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

template <class T>
class RunState : public gw::SceneService {
 public:
  explicit RunState(gw::Scene&) {}

  static T& current() { return gw::World::current().persistentScene().template service<RunState>().value_; }

 private:
  T value_{};
};

#pragma once
// State that lasts as long as the active scene (the player mode, the held items): a service of
// that scene, so every scene starts from T's defaults and nothing is left over from the last one.
// Read and written only while a World runs.
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

template <class T>
class SceneState : public gw::SceneService {
 public:
  explicit SceneState(gw::Scene&) {}

  static T& current() { return gw::World::current().activeScene().template service<SceneState>().value_; }

 private:
  T value_{};
};

#pragma once
// The one component of a kind that a scene publishes for the rest of the game to reach (the build
// manager, the save store, the interface manager). A service of the scene holds it, so it goes
// with its scene and a new scene starts with none. Readers look in the active scene, then in the
// persistent one, and get a null Ref where neither has one.
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

template <class T>
class SceneInstance : public gw::SceneService {
 public:
  explicit SceneInstance(gw::Scene&) {}

  // In the scene `component`'s object is in now, over any published before it.
  static void publish(T& component) {
    component.gameObject().scene().template service<SceneInstance>().published_ = &component;
  }

  static gw::Ref<T> find() {
    gw::World* world = gw::World::tryCurrent();
    if (!world) return nullptr;
    for (const gw::Scene* scene : {&world->activeScene(), &world->persistentScene()})
      if (const auto* held = scene->template findService<SceneInstance>(); held && held->published_)
        return held->published_;
    return nullptr;
  }

 private:
  gw::Ref<T> published_;
};

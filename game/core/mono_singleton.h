#pragma once
// A component of which exactly one instance exists: found in the loaded scenes, or made on an
// object of its own that survives scene loads, and published in the scene it lives in. Once any
// component of the type has been destroyed, Instance() answers none for the rest of that World's
// run (no resurrection during teardown); a later World is a new run and starts afresh.
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/type_name.h"
#include "engine/scene/world.h"
#include "game/core/scene_instance.h"

template <class T>
class MonoSingleton : public gw::Component {
 public:
  static T* Instance() {
    if (IsDestroyedInThisRun()) return nullptr;
    if (const gw::Ref<T> published = SceneInstance<T>::find()) return published.get();
    T* found = gw::findFirstActive<T>();
    if (!found) {
      gw::GameObject* holder = gw::GameObject::create(gw::shortTypeName<T>());
      gw::dontDestroyOnLoad(holder);
      found = holder->addComponent<T>();
    }
    SceneInstance<T>::publish(*found);
    return found;
  }
  static bool IsLive() { return !IsDestroyedInThisRun(); }

 protected:
  // Derived types that handle onDestroy call this too.
  void onDestroy() override {
    s_IsDestroyed = true;
    s_DestroyedInRun = gw::World::current().runId();
  }

 private:
  static bool IsDestroyedInThisRun() {
    const gw::World* world = gw::World::tryCurrent();
    return s_IsDestroyed && (!world || world->runId() == s_DestroyedInRun);
  }

  static inline bool s_IsDestroyed = false;
  static inline std::uint64_t s_DestroyedInRun = 0;
};

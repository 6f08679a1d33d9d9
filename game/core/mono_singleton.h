#pragma once
// A component of which exactly one instance exists: found in the loaded scenes, or made on an
// object of its own that survives scene loads. Once any component of the type has been
// destroyed, Instance() answers none for the rest of that World's run (no resurrection during
// teardown); a later World is a new run and starts afresh.
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/type_name.h"
#include "engine/scene/world.h"

template <class T>
class MonoSingleton : public gw::Component {
 public:
  static T* Instance() {
    if (IsDestroyedInThisRun()) return nullptr;
    if (!s_Instance) s_Instance = gw::findFirstActive<T>();
    if (!s_Instance) {
      gw::GameObject* holder = gw::GameObject::create(gw::shortTypeName<T>());
      gw::dontDestroyOnLoad(holder);
      s_Instance = holder->addComponent<T>();
    }
    return s_Instance.get();
  }
  static bool IsLive() { return !IsDestroyedInThisRun(); }

 protected:
  // Derived types that handle onDestroy call this too.
  void onDestroy() override {
    s_Instance = nullptr;
    s_IsDestroyed = true;
    s_DestroyedInRun = gw::World::current().runId();
  }

 private:
  static bool IsDestroyedInThisRun() {
    const gw::World* world = gw::World::tryCurrent();
    return s_IsDestroyed && (!world || world->runId() == s_DestroyedInRun);
  }

  static inline gw::Ref<T> s_Instance;
  static inline bool s_IsDestroyed = false;
  static inline std::uint64_t s_DestroyedInRun = 0;
};

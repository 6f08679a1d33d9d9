#pragma once
// A component of which exactly one instance exists: found in the loaded scenes, or made on an
// object of its own that survives scene loads. Once any component of the type has been
// destroyed, Instance() answers none for the rest of the run (no resurrection during teardown).
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/type_name.h"
#include "engine/scene/world.h"

template <class T>
class MonoSingleton : public gw::Component {
 public:
  static T* Instance() {
    if (s_IsDestroyed) return nullptr;
    if (!s_Instance) s_Instance = gw::findFirstActive<T>();
    if (!s_Instance) {
      gw::GameObject* holder = gw::GameObject::create(gw::shortTypeName<T>());
      gw::dontDestroyOnLoad(holder);
      s_Instance = holder->addComponent<T>();
    }
    return s_Instance.get();
  }
  static bool IsLive() { return !s_IsDestroyed; }

 protected:
  // Derived types that handle onDestroy call this too.
  void onDestroy() override {
    s_Instance = nullptr;
    s_IsDestroyed = true;
  }

 private:
  static inline gw::Ref<T> s_Instance;
  static inline bool s_IsDestroyed = false;
};

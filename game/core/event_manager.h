#pragma once
// The named-event bus of a scene. Listeners are (owner, handler) pairs, so a component removes
// its registration by naming itself and its handler again. Delivery is synchronous, in
// registration order, over a snapshot of the list: changes made by a listener count from the
// next delivery. A listener whose owner has been destroyed is skipped.
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

using EventPayload = std::map<std::string, std::any>;

class EventListener {
 public:
  template <class T>
  static EventListener of(T* owner, void (T::*handler)(const EventPayload*)) {
    static_assert(std::is_base_of_v<gw::Object, T>);
    static_assert(sizeof(handler) <= sizeof(HandlerBytes));
    EventListener listener(owner, typeid(handler));
    std::memcpy(listener.handlerBytes_.data(), &handler, sizeof(handler));
    gw::Ref<T> weakOwner(owner);
    listener.call_ = [weakOwner, handler](const EventPayload* payload) {
      if (T* target = weakOwner.get()) (target->*handler)(payload);
    };
    return listener;
  }

  void operator()(const EventPayload* payload) const { call_(payload); }
  friend bool operator==(const EventListener& a, const EventListener& b) {
    return a.ownerId_ == b.ownerId_ && a.handlerType_ == b.handlerType_ && a.handlerBytes_ == b.handlerBytes_;
  }

 private:
  using HandlerBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  EventListener(const gw::Object* owner, const std::type_info& handlerType)
      : ownerId_(owner->instanceId()), handlerType_(handlerType) {}

  std::int32_t ownerId_;
  std::type_index handlerType_;
  HandlerBytes handlerBytes_{};
  std::function<void(const EventPayload*)> call_;
};

struct GameEvent {
  std::vector<EventListener> listeners;
};

class EventManager : public gw::Component {
 public:
  // The bus of the current scene, found on first use; none (with an error line) when the scene
  // has no active bus.
  static EventManager* instance();
  static void StartListening(const std::string& eventName, const EventListener& listener);
  // Never searches for a bus, so unregistering during a scene teardown finds nothing to do.
  static void StopListening(const std::string& eventName, const EventListener& listener);
  static void TriggerEvent(const std::string& eventName, const EventPayload& eventParams);
  static void TriggerEvent(const std::string& eventName);

  std::unique_ptr<std::map<std::string, GameEvent>> eventDictionary;
  static inline gw::Ref<EventManager> eventManager;

 private:
  static void deliver(const std::string& eventName, const EventPayload* payload);
  void Init();
};

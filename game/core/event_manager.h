#pragma once
// The named-event bus of a scene. Listeners are (owner, handler) pairs, so a component removes
// its registration by naming itself and its handler again. Delivery is synchronous, in
// registration order, over a snapshot of the list: changes made by a listener count from the
// next delivery. A listener whose owner has been destroyed is skipped.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

using EventPayload = std::map<std::string, std::any>;

class EventListener {
 public:
  template <class T>
  static EventListener of(T* owner, void (T::*handler)(const EventPayload*)) {
    static_assert(std::is_base_of_v<gw::Object, T>);
    EventListener listener(owner);
    listener.handler_ = handler;
    // Member-function pointers of one type compare with ==; any_cast yields null for another type.
    listener.sameHandler_ = [](const std::any& a, const std::any& b) {
      const auto* mine = std::any_cast<decltype(handler)>(&a);
      const auto* theirs = std::any_cast<decltype(handler)>(&b);
      return mine && theirs && *mine == *theirs;
    };
    gw::Ref<T> weakOwner(owner);
    listener.call_ = [weakOwner, handler](const EventPayload* payload) {
      if (T* target = weakOwner.get()) (target->*handler)(payload);
    };
    return listener;
  }

  void operator()(const EventPayload* payload) const { call_(payload); }
  friend bool operator==(const EventListener& a, const EventListener& b) {
    return a.ownerId_ == b.ownerId_ && a.sameHandler_(a.handler_, b.handler_);
  }

 private:
  explicit EventListener(const gw::Object* owner) : ownerId_(owner->instanceId()) {}

  std::int32_t ownerId_;
  std::any handler_;
  bool (*sameHandler_)(const std::any&, const std::any&) = nullptr;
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

 private:
  static void deliver(const std::string& eventName, const EventPayload* payload);
  void Init();
};

/*
 * Finds the scene's bus and passes named events through it. Registering and triggering go through
 * instance(), which publishes the bus on first use; both do nothing when there is none. Both forms
 * of TriggerEvent end in deliver(), where a null payload means the event came without one.
 */
#include "game/core/event_manager.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/world.h"
#include "game/core/scene_instance.h"

// The bus found first is published in its scene, so the next scene looks for its own.
EventManager* EventManager::instance() {
  if (const gw::Ref<EventManager> published = SceneInstance<EventManager>::find()) return published.get();
  EventManager* found = gw::findFirstActive<EventManager>();
  if (!found) {
    gw::logError("One active EventManager component must be present on an object of the scene.");
    return nullptr;
  }
  // Must precede publishing: StartListening and deliver use the dictionary of the bus they get
  // without checking it.
  found->Init();
  SceneInstance<EventManager>::publish(*found);
  return found;
}

void EventManager::Init() {
  // An existing dictionary is kept, so a repeated call loses no registrations.
  if (!eventDictionary) eventDictionary = std::make_unique<std::map<std::string, GameEvent>>();
}

void EventManager::StartListening(const std::string& eventName, const EventListener& listener) {
  EventManager* bus = instance();
  if (!bus) return;
  (*bus->eventDictionary)[eventName].listeners.push_back(listener);
}

void EventManager::StopListening(const std::string& eventName, const EventListener& listener) {
  EventManager* bus = SceneInstance<EventManager>::find().get();
  if (!bus || !bus->eventDictionary) return;
  auto it = bus->eventDictionary->find(eventName);
  if (it == bus->eventDictionary->end()) return;
  // Removes every equal entry, so a listener registered twice is gone after one call.
  std::erase(it->second.listeners, listener);
}

void EventManager::TriggerEvent(const std::string& eventName, const EventPayload& eventParams) {
  deliver(eventName, &eventParams);
}

void EventManager::TriggerEvent(const std::string& eventName) { deliver(eventName, nullptr); }

void EventManager::deliver(const std::string& eventName, const EventPayload* payload) {
  EventManager* bus = instance();
  if (!bus) return;
  auto it = bus->eventDictionary->find(eventName);
  if (it == bus->eventDictionary->end()) return;
  // The copy is needed because a listener may register another for this event, and the push_back
  // could move the vector being walked.
  const std::vector<EventListener> snapshot = it->second.listeners;
  for (const EventListener& listener : snapshot) listener(payload);
}

/*
 * Finds the scene's bus on demand and routes named events through it. Registration and delivery
 * both go through instance(), which prepares the dictionary before handing out a newly found bus,
 * while removal uses only a bus already found.
 */
#include "game/core/event_manager.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/world.h"

EventManager* EventManager::instance() {
  if (eventManager) return eventManager.get();
  eventManager = gw::findFirstActive<EventManager>();
  if (!eventManager) {
    gw::logError("One active EventManager component must be present on an object of the scene.");
    return nullptr;
  }
  eventManager->Init();
  return eventManager.get();
}

void EventManager::Init() {
  if (!eventDictionary) eventDictionary = std::make_unique<std::map<std::string, GameEvent>>();
}

// The first registration for a name creates its entry. Registering an equal listener twice makes
// it run twice per event.
void EventManager::StartListening(const std::string& eventName, const EventListener& listener) {
  EventManager* bus = instance();
  if (!bus) return;
  (*bus->eventDictionary)[eventName].listeners.push_back(listener);
}

void EventManager::StopListening(const std::string& eventName, const EventListener& listener) {
  EventManager* bus = eventManager.get();
  if (!bus || !bus->eventDictionary) return;
  auto it = bus->eventDictionary->find(eventName);
  if (it == bus->eventDictionary->end()) return;
  // Removes every equal registration, so one call undoes duplicates too.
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
  // Iterating the live vector would break if a handler registered or unregistered, as that can
  // move its elements.
  const std::vector<EventListener> snapshot = it->second.listeners;
  for (const EventListener& listener : snapshot) listener(payload);
}

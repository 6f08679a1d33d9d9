/*
 * Packs a mode into an event payload and unpacks it again, giving none for a missing payload or
 * entry.
 */
#include "game/core/mode_change.h"

#include <any>

namespace {

constexpr const char* kStateEntry = "state";

}  // namespace

EventPayload ModeChange::payload() const { return EventPayload{{kStateEntry, state}}; }

std::optional<ModeChange> ModeChange::from(const EventPayload* payload) {
  if (!payload) return std::nullopt;
  const auto entry = payload->find(kStateEntry);
  if (entry == payload->end()) return std::nullopt;
  // The pointer form of any_cast yields null for another type instead of throwing; even a plain
  // int is refused.
  const PlayerMode* mode = std::any_cast<PlayerMode>(&entry->second);
  if (!mode) return std::nullopt;
  return ModeChange{*mode};
}

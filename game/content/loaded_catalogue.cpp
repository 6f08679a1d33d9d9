/*
 * Keeps one catalogue in a function-local static; a failed load leaves it empty, so a later
 * loadShipped() call tries again.
 */
#include "game/content/loaded_catalogue.h"

#include <optional>

#include "game/content/game_resources.h"

namespace {

std::optional<GameCatalogue>& held() {
  static std::optional<GameCatalogue> catalogue;
  return catalogue;
}

}  // namespace

const GameCatalogue* LoadedCatalogue::get() { return held() ? &*held() : nullptr; }

bool LoadedCatalogue::loadShipped() {
  if (!held()) held() = loadGameCatalogue();
  if (held()) registerGameResources();
  return held().has_value();
}

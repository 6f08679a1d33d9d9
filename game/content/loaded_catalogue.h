#pragma once
// The catalogue the game loaded at start-up, for every scene to build from: the app loads it
// once, with the checking loader, before the first scene; scenes copy what they need (the build
// manager's cObjects, cTools, bearingId). Process-wide, like the file it comes from.
#include "game/content/catalogue.h"

struct LoadedCatalogue {
  static void set(GameCatalogue catalogue);
  // None until set.
  static const GameCatalogue* get();
  // The shipped catalogue through its checking loader, held, with the resources scenes load by
  // path registered: what every run (and every suite that builds a game scene) does first. Once
  // held it stays; false, after the loader's error line, when the file is missing or broken.
  static bool loadShipped();
};

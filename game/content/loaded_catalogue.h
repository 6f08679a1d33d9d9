#pragma once
// The catalogue file as the game loaded it at start-up: the app loads it once, with the checking
// loader, before the first scene. A scene that builds gives its build manager a copy (cObjects,
// cTools, bearingId), and from then on the game reads the catalogue there, the one the held
// items index. Process-wide, like the file it comes from.
#include "game/content/catalogue.h"

struct LoadedCatalogue {
  // None until set.
  static const GameCatalogue* get();
  // The shipped catalogue through its checking loader, held, with the resources scenes load by
  // path registered: what every run (and every suite that builds a game scene) does first. Once
  // held it stays; false, after the loader's error line, when the file is missing or broken.
  static bool loadShipped();
};

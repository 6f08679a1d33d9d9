// One run of the game from parsed options: picks the window or headless backends, loads the
// chosen scene and runs frames until the frame limit, a quit request or a closed window.
#pragma once

#include <vector>

#include "app/command_line.h"
#include "engine/scene/world.h"

namespace gw::app {

// Exit codes of the executable.
inline constexpr int kExitOk = 0;
// 1: no display, no OpenGL, no assets folder, a missing or damaged catalogue, a script line that
// cannot play, the screenshot or the report not written (or refused before the run).
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;  // a bad command line, a scene not in the build list

// The scenes a run can load, by index: 0 the main menu, 1 the game's sandbox, 2 the demo scene,
// then the early craft prototypes.
std::vector<SceneDefinition> buildList();

int runGame(const Options& options);

}  // namespace gw::app

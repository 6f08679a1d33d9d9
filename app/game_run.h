// One run of the game from parsed options: picks the window or headless backends, loads the
// chosen scene and runs frames until the frame limit, a quit request or a closed window.
#pragma once

#include <vector>

#include "app/command_line.h"
#include "engine/scene/world.h"

namespace gw::app {

// Exit codes of the executable.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // no display, no OpenGL, the screenshot not written
inline constexpr int kExitUsage = 2;    // a bad command line

// The scenes a run can load, by index.
std::vector<SceneDefinition> buildList();

int runGame(const Options& options);

}  // namespace gw::app

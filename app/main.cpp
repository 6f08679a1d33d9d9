/*
 * Parses the command line, then reports an error, prints the help or runs the game, and returns
 * the matching exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_run.h"
#include "engine/platform/log.h"

int main(int argc, char** argv) {
  // Starts at argv + 1 to skip the program's name.
  const gw::app::ParsedCommandLine parsed = gw::app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    gw::logError(parsed.error + " (see --help)");
    return gw::app::kExitUsage;
  }
  if (parsed.options.help) {
    std::cout << gw::app::usageText();
    return gw::app::kExitOk;
  }
  return gw::app::runGame(parsed.options);
}

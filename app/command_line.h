// The gridwright command line: what a run should do, parsed once at start-up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gw::app {

struct Options {
  bool headless = false;
  bool fixedDeltaTime = false;          // every frame steps 1 / frame rate, as headless runs do
  std::optional<int> frames;            // stop after this many frames
  std::filesystem::path screenshot;     // PNG of the last frame, when set
  std::optional<int> screenshotEvery;   // also a numbered PNG beside it every this many frames
  std::filesystem::path dataDirectory;  // overrides the platform's, when set
  std::filesystem::path inputScript;    // timed input played from the first frame, when set
  std::filesystem::path report;         // the game's state as JSON at exit, when set
  int windowWidth = 1280;               // --size, in points
  int windowHeight = 720;
  bool sizeGiven = false;                 // --size wins over the size the window was left at
  std::filesystem::path assetsDirectory;  // overrides the one found beside the executable, when set
  int scene = 0;
  std::string sceneName;  // chosen by name instead of index, when set
  std::optional<std::uint32_t> seed;
  bool demo = false;  // the shipped demo script in the sandbox, on the fixed clock
  bool help = false;
};

struct ParsedCommandLine {
  Options options;
  std::string error;  // one line; empty when the command line is good
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();

}  // namespace gw::app

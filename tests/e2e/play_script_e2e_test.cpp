// The ./play wrapper and scripts/build as a new user meets them, run on a stand-in checkout: the
// real scripts with a stub set-up, build and game, so what the wrapper says and passes on can be
// read off. And the real executable's --help.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/e2e/shell_run.h"

namespace gw::e2e {
namespace {

const std::filesystem::path kSource = GW_SOURCE_DIR;
const char* kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

void writeExecutable(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

// A checkout holding the real ./play, whose build prints two steps and whose game prints what it got.
std::filesystem::path standInCheckout(const std::string& name) {
  const std::filesystem::path top = freshFolder(name) / "checkout";
  std::filesystem::create_directories(top / "scripts");
  std::filesystem::copy_file(kSource / "play", top / "play");
  writeExecutable(top / "scripts" / "setup-deps", "#!/bin/sh\n");
  writeExecutable(top / "scripts" / "build",
                  "#!/bin/sh\necho '[1/2] Building CXX object app/main.cpp.o'\n"
                  "echo '[2/2] Linking CXX executable app/gridwright'\n");
  writeExecutable(top / "build" / "release" / "app" / "gridwright",
                  "#!/bin/sh\necho \"game got: $*\"\necho \"video driver: ${SDL_VIDEODRIVER:-none}\"\n");
  return top;
}

ShellResult play(const std::string& name, const std::string& arguments) {
  const std::filesystem::path top = standInCheckout(name);
  return runShell(std::string(kNoDisplay) + " " + quoted((top / "play").string()) + " " + arguments, top.parent_path());
}

TEST(PlayScriptE2eTest, WithoutADisplayABareRunSaysInOneLineWhatElseCanBeDone) {
  const ShellResult run = play("play_bare", "");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.outContains("game got: --headless\n")) << run.out;
  for (const char* said : {"a window", "DISPLAY", "--screenshot FILE", "Ctrl+C"})
    EXPECT_TRUE(run.errContains(said)) << said << " in: " << run.err;
}

TEST(PlayScriptE2eTest, ShowsTheBuildStepsThenSaysTheGameStarts) {
  const ShellResult run = play("play_progress", "--frames 3");
  const auto step = run.err.find("[2/2] Linking CXX executable app/gridwright");
  ASSERT_NE(step, std::string::npos) << run.err;
  EXPECT_NE(run.err.find("starting the game", step), std::string::npos) << run.err;
  EXPECT_TRUE(run.outContains("game got: --headless --frames 3\n")) << run.out;
}

// Nothing the wrapper says may be contradicted by the game: it stays out of help and of runs
// that chose how to run.
TEST(PlayScriptE2eTest, LeavesHelpAndAChosenModeToTheGame) {
  struct Case {
    const char* name;
    const char* arguments;
    const char* passed;
    const char* videoDriver;
  };
  const Case cases[] = {
      {"play_help", "--help", "game got: --help\n", "none"},
      {"play_h", "-h", "game got: -h\n", "none"},
      {"play_headless_screenshot", "--headless --screenshot x.png", "game got: --headless --screenshot x.png\n",
       "none"},
      {"play_screenshot", "--screenshot x.png", "game got: --screenshot x.png\n", "offscreen"},
  };
  for (const Case& c : cases) {
    const ShellResult run = play(c.name, c.arguments);
    EXPECT_TRUE(run.outContains(c.passed)) << c.name << ": " << run.out;
    EXPECT_TRUE(run.outContains(std::string("video driver: ") + c.videoDriver)) << c.name << ": " << run.out;
    EXPECT_FALSE(run.errContains("headless")) << c.name << ": " << run.err;
    if (std::string_view(c.videoDriver) == "none") {
      EXPECT_FALSE(run.errContains("offscreen")) << c.name << ": " << run.err;
    }
  }
  const ShellResult help = play("play_help_quiet", "--help");
  EXPECT_FALSE(help.errContains("starting")) << help.err;
}

TEST(PlayScriptE2eTest, TheGamesHelpPrintsOnlyTheHelp) {
  const ShellResult run = runShell(std::string(kNoDisplay) + " " + gridwright() + " --help", freshFolder("help"));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.starts_with("Usage: gridwright")) << run.out;
  EXPECT_TRUE(run.outContains("--fixed-dt")) << run.out;
  EXPECT_EQ(run.err, "");
}

// A build folder configured for another source folder (a moved or copied checkout) would build
// that other tree: scripts/build configures it afresh. A stub cmake on PATH records the calls.
TEST(PlayScriptE2eTest, ABuildFolderOfAnotherCheckoutIsConfiguredAfresh) {
  const std::filesystem::path work = freshFolder("build_other_checkout");
  writeExecutable(work / "bin" / "cmake", "#!/bin/sh\necho \"cmake $*\" >>" + quoted((work / "calls").string()) + "\n");
  const std::filesystem::path build = work / "build";
  std::filesystem::create_directories(build);
  const auto run = [&](const std::string& configuredFor) {
    std::ofstream(build / "CMakeCache.txt") << "CMAKE_HOME_DIRECTORY:INTERNAL=" << configuredFor << "\n";
    std::ofstream(build / "build.ninja") << "# from before\n";
    std::filesystem::remove(work / "calls");
    const ShellResult result =
        runShell("env PATH=" + quoted((work / "bin").string()) + ":\"$PATH\" " +
                     quoted((kSource / "scripts" / "build").string()) + " " + quoted(build.string()) + " -DOPTION=1",
                 work);
    return std::pair{result, readText(work / "calls")};
  };
  const std::string top = std::filesystem::canonical(kSource).string();
  const auto [moved, movedCalls] = run("/somewhere/else");
  EXPECT_TRUE(moved.errContains("configured for /somewhere/else")) << moved.err;
  EXPECT_NE(movedCalls.find("cmake -S " + top + " -B " + build.string() + " -G Ninja -DOPTION=1"), std::string::npos)
      << movedCalls;

  const auto [same, sameCalls] = run(top);
  EXPECT_EQ(same.err, "");
  EXPECT_EQ(sameCalls, "cmake --build " + build.string() + "\n");
}

}  // namespace
}  // namespace gw::e2e

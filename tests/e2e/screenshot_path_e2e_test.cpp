// Where the screenshot goes, through the real executable: a path it must not write to is refused
// in one line before the run starts, and a symbolic link is followed, the link left in place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "engine/render/image.h"
#include "tests/e2e/run_gridwright.h"
#include "tests/e2e/shell_run.h"

namespace gw::e2e {
namespace {

// Each test lays out its own folder of targets, runs one drawn frame with the screenshot aimed at
// one of them, then inspects both what the run printed and what is left on disk. The launcher
// below goes unquoted into the shell command, so env sets the driver for that child alone. Folder
// names matter: runGridwright first deletes the work folder of the name it is given, so a run must
// never share its name with the folder holding the targets.
const char* kOffscreen = "env SDL_VIDEODRIVER=offscreen";

RunResult drawOneFrameInto(const std::string& name, const std::filesystem::path& shot) {
  return runGridwright(name, {"--frames", "1", "--screenshot", shot.string(), "--data-dir", workFile(name, "data")},
                       kOffscreen);
}

TEST(ScreenshotPathE2eTest, APlaceThatIsNoRegularFileOrHasNoFolderIsRefusedBeforeTheRun) {
  const std::filesystem::path places = freshFolder("screenshot_places");
  ASSERT_EQ(::mkfifo((places / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(places / "folder");
  // The link's own path looks harmless; the expected "is a FIFO" shows that the check looks at
  // what the link leads to.
  std::filesystem::create_symlink(places / "fifo", places / "link-to-fifo");
  // Run as root, the game once turned a device into a PNG; making one needs root too.
  const bool haveDevice = ::mknod((places / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  struct Case {
    const char* name;
    std::filesystem::path shot;
    const char* said;
  };
  const Case cases[] = {
      {"fifo", places / "fifo", "is a FIFO"},
      {"folder", places / "folder", "is a directory"},
      {"link_to_fifo", places / "link-to-fifo", "is a FIFO"},
      {"missing_folder", places / "missing" / "shot.png", "No such file or directory"},
      {"device", places / "device", "is a device"},
  };
  for (const Case& c : cases) {
    // Without the node this path would simply not exist, so the expected message could not appear.
    if (std::string_view(c.name) == "device" && !haveDevice) continue;
    const RunResult run = drawOneFrameInto(std::string("screenshot_refused_") + c.name, c.shot);
    EXPECT_EQ(run.exitCode, 1) << c.name;
    // An assertion, not an expectation: the lines below call front(), which needs at least one
    // line.
    ASSERT_EQ(run.stderrLines.size(), 1u) << c.name << ": refused before the window opens";
    EXPECT_TRUE(run.stderrContains(c.said)) << run.stderrLines.front();
    EXPECT_TRUE(run.stderrContains(c.shot.string())) << run.stderrLines.front();
  }
  EXPECT_EQ(std::filesystem::symlink_status(places / "fifo").type(), std::filesystem::file_type::fifo);
  // symlink_status does not follow links; status would report the FIFO behind it and miss a
  // replaced link.
  EXPECT_EQ(std::filesystem::symlink_status(places / "link-to-fifo").type(), std::filesystem::file_type::symlink);
  EXPECT_TRUE(std::filesystem::is_empty(places / "folder"));
  if (haveDevice) {
    EXPECT_TRUE(std::filesystem::is_character_file(places / "device"));
  }
}

TEST(ScreenshotPathE2eTest, ASymbolicLinkGetsThePictureWrittenToWhereItLeads) {
  const std::filesystem::path places = freshFolder("screenshot_link");
  std::filesystem::create_directory(places / "pictures");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // run starts.
  std::ofstream(places / "pictures" / "old.png") << "an older picture";
  // A relative target resolves from the link's own folder, not from the working directory of the
  // test or the game.
  std::filesystem::create_symlink("pictures/old.png", places / "shot.png");
  const RunResult run = drawOneFrameInto("screenshot_link_run", places / "shot.png");
  ASSERT_EQ(run.exitCode, 0) << (run.stderrLines.empty() ? "" : run.stderrLines.back());
  EXPECT_TRUE(std::filesystem::is_symlink(places / "shot.png"));
  // The old content was plain text, so reading an image 1280 wide here means the run replaced it.
  const std::optional<PixelImage> image = readImageFile(places / "pictures" / "old.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 1280);
}

}  // namespace
}  // namespace gw::e2e

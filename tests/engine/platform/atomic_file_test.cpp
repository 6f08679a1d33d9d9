/*
 * Runs the atomic writer, its early check, the sweep of interrupted writes and the size-limited
 * reader against real files in a fresh folder. The checks combine the return value, the folder's
 * entries afterwards and the captured log text, so a stray temporary file or a wrong reason fails
 * as surely as a wrong result. Failures are provoked with real file-system objects and a file-size
 * limit. The fixture turns stderr logging off for the length of a test and on again afterwards.
 */
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/platform/log.h"
#include "tests/engine/platform/platform_test_support.h"

namespace gw {
namespace {

class AtomicFileTest : public testing::Test {
 protected:
  void SetUp() override { setLogToStderr(false); }
  void TearDown() override { setLogToStderr(true); }

  test::TemporaryDirectory folder_;
  LogCapture log_;
};

// The writes go longer, then empty: the file must shrink from 14 bytes to 0, so an empty string is
// valid content and not a refusal. One entry in the folder means that no temporary file outlived
// its write.
TEST_F(AtomicFileTest, WritesAndReplacesLeavingNoTemporaryFiles) {
  const auto file = folder_.path() / "save.json";
  ASSERT_TRUE(writeFileAtomically(file, "first"));
  ASSERT_TRUE(writeFileAtomically(file, "second, longer"));
  ASSERT_TRUE(writeFileAtomically(file, ""));
  EXPECT_EQ(test::readFile(file), "");
  EXPECT_EQ(test::countEntries(folder_.path()), 1u);
  EXPECT_TRUE(log_.entries().empty());
}

TEST_F(AtomicFileTest, FailedWriteKeepsThePreviousFileAndNamesFileAndReason) {
  const auto file = folder_.path() / "save.json";
  ASSERT_TRUE(writeFileAtomically(file, "good"));
  {
    // 4096 bytes against a limit of 1024 make the write break off part-way. The limit holds for
    // the whole process, so the inner scope lifts it before the checks run.
    test::FileSizeLimit diskAlmostFull(1024);
    EXPECT_FALSE(writeFileAtomically(file, std::string(4096, 'x')));
  }
  EXPECT_EQ(test::readFile(file), "good");
  EXPECT_EQ(test::countEntries(folder_.path()), 1u);
  ASSERT_EQ(log_.count(LogLevel::Error), 1u);
  EXPECT_TRUE(log_.contains(file.string()));
  // This is the system's text for EFBIG, the error that the limit produces.
  EXPECT_TRUE(log_.contains("File too large"));
}

TEST_F(AtomicFileTest, UnwritablePlacesFailWithAnError) {
  test::writeFile(folder_.path() / "plain-file", "");
  std::filesystem::create_directory(folder_.path() / "a-folder");
  struct Case {
    std::filesystem::path target;
    std::string reason;
  };
  // The first two targets fail because of their parent, the third because the target itself is a
  // folder.
  const Case cases[] = {
      {folder_.path() / "plain-file" / "save.json", "Not a directory"},
      {folder_.path() / "missing" / "save.json", "No such file or directory"},
      {folder_.path() / "a-folder", "is a directory"},
  };
  for (const Case& c : cases) {
    // Without clearing, a message from an earlier case could satisfy the checks of this one.
    log_.clear();
    EXPECT_FALSE(writeFileAtomically(c.target, "content")) << c.target;
    EXPECT_TRUE(log_.contains(c.target.string())) << c.target;
    EXPECT_TRUE(log_.contains(c.reason)) << c.target;
  }
  // The folder holds only what the test made: the failed rename removed its temporary file.
  EXPECT_EQ(test::countEntries(folder_.path()), 2u);
  // The content must not have landed inside the folder that was named as the target.
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path() / "a-folder"));
}

// A listening Unix socket at `file`, as a running program leaves one.
int bindSocket(const std::filesystem::path& file) {
  // Binding is what creates the socket's entry in the file system; the entry stays after the
  // descriptor is closed.
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying at most one byte less than the array holds into the zeroed struct keeps the
  // terminating NUL; a longer path would be cut short.
  std::strncpy(address.sun_path, file.c_str(), sizeof address.sun_path - 1);
  ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  // The caller owns the descriptor and has to close it.
  return descriptor;
}

// Whatever sits at the path stays what it was: nothing but a regular file is replaced, also
// through a symbolic link, and the early check says the same as the write.
TEST_F(AtomicFileTest, OnlyARegularFileIsReplaced) {
  const auto& dir = folder_.path();
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const int socket = bindSocket(dir / "socket");
  std::filesystem::create_directory(dir / "folder");
  std::filesystem::create_symlink(dir / "fifo", dir / "link-to-fifo");
  std::filesystem::create_symlink(dir / "nothing", dir / "dangling-link");
  // Making a device node needs root; when it works, the device case runs too.
  const bool haveDevice = ::mknod((dir / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  struct Case {
    const char* name;
    // Type of the entry itself, with links not followed, whereas the reason describes what the
    // link leads to: link-to-fifo stays a symlink but is refused as a FIFO.
    std::filesystem::file_type kind;
    const char* reason;
  };
  const Case cases[] = {
      {"fifo", std::filesystem::file_type::fifo, "is a FIFO"},
      {"socket", std::filesystem::file_type::socket, "is a socket"},
      {"folder", std::filesystem::file_type::directory, "is a directory"},
      {"link-to-fifo", std::filesystem::file_type::symlink, "is a FIFO"},
      {"dangling-link", std::filesystem::file_type::symlink, "leads nowhere"},
      {"device", std::filesystem::file_type::character, "is a device"},
  };
  for (const Case& c : cases) {
    // Where mknod failed nothing exists at this path, and a new file in a writable folder is
    // allowed, so the case would fail for the wrong reason.
    if (std::string_view(c.name) == "device" && !haveDevice) continue;
    const auto target = dir / c.name;
    log_.clear();
    EXPECT_NE(whyNotWritable(target).find(c.reason), std::string::npos) << c.name << ": " << whyNotWritable(target);
    EXPECT_FALSE(writeFileAtomically(target, "content")) << c.name;
    EXPECT_TRUE(log_.contains(target.string())) << c.name;
    EXPECT_TRUE(log_.contains(c.reason)) << c.name;
    // symlink_status does not follow links, so this also notices a link that was replaced by a
    // regular file.
    EXPECT_EQ(std::filesystem::symlink_status(target).type(), c.kind) << c.name;
  }
  // Writing through the dangling link must not create the file it points to.
  EXPECT_FALSE(std::filesystem::exists(dir / "nothing"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
  ::close(socket);
}

TEST_F(AtomicFileTest, ASymbolicLinkIsFollowedAndStays) {
  const auto& dir = folder_.path();
  std::filesystem::create_directory(dir / "real");
  test::writeFile(dir / "real" / "save.json", "old");
  // The link's target is relative and resolves against the folder holding the link, not against
  // the process's current folder.
  std::filesystem::create_symlink("real/save.json", dir / "save.json");
  // An empty answer means that nothing stands in the way of writing.
  EXPECT_EQ(whyNotWritable(dir / "save.json"), "");
  ASSERT_TRUE(writeFileAtomically(dir / "save.json", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "save.json"));
  EXPECT_EQ(test::readFile(dir / "real" / "save.json"), "new");
  EXPECT_EQ(test::countEntries(dir / "real"), 1u) << "the temporary file sat beside the real file";
}

TEST_F(AtomicFileTest, EarlyCheckNamesAMissingOrUnwritableFolder) {
  const auto& dir = folder_.path();
  EXPECT_EQ(whyNotWritable(dir / "new.png"), "");
  // A bare file name has an empty parent path, which has to be taken as the current folder; the
  // test therefore needs to run in a writable one.
  EXPECT_EQ(whyNotWritable("relative-in-the-current-folder.png"), "");
  // The message names the missing folder, not the file that was asked for.
  EXPECT_NE(whyNotWritable(dir / "missing" / "new.png").find("folder " + (dir / "missing").string()),
            std::string::npos);
  test::writeFile(dir / "plain-file", "");
  EXPECT_NE(whyNotWritable(dir / "plain-file" / "new.png").find("Not a directory"), std::string::npos);
  // Root writes anywhere, so the permission case needs an ordinary user.
  if (::geteuid() != 0) {
    std::filesystem::create_directory(dir / "read-only");
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    std::filesystem::permissions(dir / "read-only",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_NE(whyNotWritable(dir / "read-only" / "new.png").find("not writable"), std::string::npos);
    std::filesystem::permissions(dir / "read-only", std::filesystem::perms::owner_all);
  }
  EXPECT_TRUE(log_.entries().empty()) << "the early check only answers";
}

// Only the temporary files of a process that is gone are left over from a cut-short write; a
// live writer's (this one's too) may be renamed any moment, and other names are not ours.
TEST_F(AtomicFileTest, TheSweepRemovesOnlyTemporaryFilesOfWritersThatAreGone) {
  // Yields a process id that belongs to nobody. The child leaves through _exit, so it runs none of
  // the test program's exit handlers, and waitpid reaps it, since an unreaped child still occupies
  // its id.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string gone = std::to_string(child), own = std::to_string(::getpid());
  // Each name misses one condition of name.tmp-pid-number: no suffix at all, this live process,
  // process 1 which is running, a pid that is no number, no number after the last dash, and no
  // file name before the suffix.
  const std::vector<std::string> kept{"car.json",        "car.json.tmp-" + own + "-3", "car.json.tmp-1-0",
                                      "notes.tmp-abc-1", "car.json.tmp-" + gone + "-", ".tmp-" + gone + "-1"};
  for (const std::string& name : kept) test::writeFile(folder_.path() / name, "x");
  test::writeFile(folder_.path() / ("car.json.tmp-" + gone + "-0"), "half a save");
  // The return value counts the removed files; only the one written just above qualifies.
  EXPECT_EQ(sweepInterruptedWrites(folder_.path()), 1u);
  EXPECT_TRUE(log_.contains("car.json.tmp-" + gone + "-0"));
  EXPECT_EQ(test::countEntries(folder_.path()), kept.size());
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(folder_.path() / name)) << name;
  // A folder that does not exist counts as nothing to sweep.
  EXPECT_EQ(sweepInterruptedWrites(folder_.path() / "missing"), 0u);
}

// The limit is inclusive: 10 bytes pass a limit of 10 and fail one of 9. Too large a file gives
// nullopt plus a warning, never a shortened text.
TEST_F(AtomicFileTest, ReadWholeFileHonoursTheSizeLimit) {
  const auto file = folder_.path() / "table.csv";
  test::writeFile(file, "0123456789");
  EXPECT_EQ(readWholeFile(file, 10), "0123456789");
  EXPECT_TRUE(log_.entries().empty());

  EXPECT_EQ(readWholeFile(file, 9), std::nullopt);
  EXPECT_EQ(log_.count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log_.contains(file.string()));
}

// Absence is an ordinary answer and logs nothing, while a path that exists but is no regular file
// gives the same nullopt with a warning: one for the FIFO, one for the folder.
TEST_F(AtomicFileTest, ReadWholeFileIsQuietOnlyForAMissingFile) {
  EXPECT_EQ(readWholeFile(folder_.path() / "absent.json", 100), std::nullopt);
  EXPECT_TRUE(log_.entries().empty());

  // A FIFO with no writer would block a plain open for ever.
  const auto fifo = folder_.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(readWholeFile(fifo, 100), std::nullopt);
  EXPECT_EQ(readWholeFile(folder_.path(), 100), std::nullopt);
  EXPECT_EQ(log_.count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace gw

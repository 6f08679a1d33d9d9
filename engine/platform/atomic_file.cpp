#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/platform/log.h"

namespace gw {
namespace {

constexpr int kTemporaryNameAttempts = 100;

detail::AtomicWriteFault atomicWriteFault = nullptr;

// True when the test seam fails `step`; errno then holds its error.
bool injectedFault(std::string_view step) {
  const int error = atomicWriteFault ? atomicWriteFault(step) : 0;
  if (error != 0) errno = error;
  return error != 0;
}

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Closes the descriptor it owns on every path out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return descriptor_; }
  bool valid() const { return descriptor_ >= 0; }
  // Returns close()'s result: on some file systems a failed write surfaces only here.
  int close() {
    const int result = ::close(descriptor_);
    descriptor_ = -1;
    return result;
  }

 private:
  int descriptor_;
};

std::filesystem::path folderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// The process id in a temporary name made by createTemporaryBeside ("<file>.tmp-<pid>-<n>"),
// or 0 when the name is not one.
pid_t writerOfTemporary(std::string_view name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return 0;
  const std::string_view rest = name.substr(mark + kTemporaryMark.size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
  const auto allDigits = [](std::string_view digits) {
    return digits.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!allDigits(rest.substr(0, dash)) || !allDigits(rest.substr(dash + 1)) || dash > 9) return 0;
  return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

bool processGone(pid_t pid) { return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

// Opened with O_EXCL under a name no other writer in this or another process uses, and with mode
// 0666 so the umask decides the permissions as it would for any new file.
int createTemporaryBeside(const std::filesystem::path& file, std::filesystem::path& temporary) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = file;
    temporary += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

bool writeAll(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(descriptor, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The rename is only durable once the folder entry is on disk. Some file systems cannot sync a
// folder (EINVAL); the data is already in place then, so this is no failure of the write.
void syncFolder(const std::filesystem::path& file) {
  FileDescriptor folder(::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid() && ::fsync(folder.get()) == 0) return;
  if (errno == EINVAL) return;
  logWarning("wrote " + file.string() + " but could not sync its folder: " + errnoText(errno));
}

// What sits at a path that is not a regular file, for messages: "is a directory", ...
std::string kindProblem(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is not a regular file";
}

// Where a write to `file` lands: the file itself, or the file a symbolic link leads to. Nullopt
// with the reason when nothing may be written there.
std::optional<std::filesystem::path> writeTarget(const std::filesystem::path& file, std::string& whyNot) {
  std::filesystem::path target = file;
  struct stat status {};
  if (::lstat(file.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    char* resolved = ::realpath(file.c_str(), nullptr);
    if (!resolved) {
      whyNot = "it is a symbolic link that leads nowhere (" + errnoText(errno) + ")";
      return std::nullopt;
    }
    target = resolved;
    std::free(resolved);
  }
  if (::stat(target.c_str(), &status) == 0) {
    if (S_ISREG(status.st_mode)) return target;
    whyNot = "it " + kindProblem(status.st_mode) + "; only a regular file is replaced";
    return std::nullopt;
  }
  if (errno != ENOENT) {
    whyNot = errnoText(errno);
    return std::nullopt;
  }
  const std::filesystem::path folder = folderOf(target);
  const int folderError = ::stat(folder.c_str(), &status) != 0 ? errno : S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
  if (folderError != 0) {
    whyNot = "folder " + folder.string() + ": " + errnoText(folderError);
    return std::nullopt;
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    whyNot = "folder " + folder.string() + " is not writable: " + errnoText(errno);
    return std::nullopt;
  }
  return target;
}

bool failWrite(const std::filesystem::path& file, const std::filesystem::path& temporary, std::string_view step) {
  const int error = errno;
  if (!temporary.empty()) ::unlink(temporary.c_str());
  logError("cannot save " + file.string() + " (" + std::string(step) + "): " + errnoText(error));
  return false;
}

}  // namespace

void detail::setAtomicWriteFault(AtomicWriteFault fault) { atomicWriteFault = fault; }

std::string whyNotWritable(const std::filesystem::path& file) {
  std::string whyNot;
  writeTarget(file, whyNot);
  return whyNot;
}

std::string nonRegularFileProblem(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return {};
  return kindProblem(status.st_mode);
}

bool writeFileAtomically(const std::filesystem::path& requested, std::string_view content) {
  std::string whyNot;
  const std::optional<std::filesystem::path> target = writeTarget(requested, whyNot);
  if (!target) {
    logError("cannot save " + requested.string() + ": " + whyNot);
    return false;
  }
  const std::filesystem::path& file = *target;
  std::filesystem::path temporary;
  FileDescriptor descriptor(injectedFault("create") ? -1 : createTemporaryBeside(file, temporary));
  if (!descriptor.valid()) return failWrite(file, {}, "creating a temporary file");
  if (injectedFault("write") || !writeAll(descriptor.get(), content)) return failWrite(file, temporary, "writing");
  if (injectedFault("sync") || ::fsync(descriptor.get()) != 0) return failWrite(file, temporary, "syncing");
  if (descriptor.close() != 0) return failWrite(file, temporary, "closing");
  if (injectedFault("rename") || ::rename(temporary.c_str(), file.c_str()) != 0)
    return failWrite(file, temporary, "replacing");
  syncFolder(file);
  return true;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO someone planted must not hang the game; it is refused below.
  FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!descriptor.valid()) {
    if (errno != ENOENT) logWarning("cannot read " + file.string() + ": " + errnoText(errno));
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(descriptor.get(), &status) != 0) {
    logWarning("cannot read " + file.string() + ": " + errnoText(errno));
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    logWarning("cannot read " + file.string() + ": it " + kindProblem(status.st_mode));
    return std::nullopt;
  }
  const auto tooLarge = [&] {
    logWarning("refusing to read " + file.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  };
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) return tooLarge();

  // Read until end of file rather than trusting st_size: the file may grow while we read.
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(descriptor.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      logWarning("cannot read " + file.string() + ": " + errnoText(errno));
      return std::nullopt;
    }
    if (got == 0) return content;
    if (content.size() + static_cast<std::size_t>(got) > maxBytes) return tooLarge();
    content.append(buffer, static_cast<std::size_t>(got));
  }
}

std::size_t sweepInterruptedWrites(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return 0;  // no folder yet: nothing was ever written there
  std::size_t removed = 0;
  for (const std::filesystem::directory_entry& entry : entries) {
    if (!entry.is_regular_file(error)) continue;
    const pid_t writer = writerOfTemporary(entry.path().filename().string());
    if (writer <= 0 || !processGone(writer)) continue;
    if (std::filesystem::remove(entry.path(), error)) {
      logInfo("removed " + entry.path().string() + ", left by a write that was cut short");
      ++removed;
    }
  }
  return removed;
}

}  // namespace gw

/*
 * Picks the data folder afresh on each dataDirectory call, taking the first source that gives a
 * usable path, and then creates it. The override and the memory of the last logged failure share
 * one mutex, which is held through resolving and creating, so concurrent callers take turns.
 */
#include "engine/platform/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/log.h"

namespace gw {
namespace {

constexpr const char* kAppFolder = "gridwright";

struct DataDirectoryState {
  std::mutex mutex;
  std::filesystem::path override;
  std::filesystem::path lastUncreatable;  // logged already; not repeated on every call
};

// Built on first use, so it also works when called while other static objects are being
// initialised.
DataDirectoryState& state() {
  static DataDirectoryState instance;
  return instance;
}

// An unset variable and an empty one both give an empty path, so callers need a single test.
std::filesystem::path environmentPath(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::filesystem::path(value) : std::filesystem::path();
}

// Relative paths are pinned to the current folder now, so a later change of folder cannot move
// the data; if even that fails the path stays as given.
std::filesystem::path pinned(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute;
}

std::filesystem::path homeDirectory() {
  std::filesystem::path home = environmentPath("HOME");
  if (home.is_absolute()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 even when the user has no entry, hence the test of found. The strings of
  // entry lie in buffer, so pw_dir is copied into home.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    home = found->pw_dir;
    if (home.is_absolute()) return home;
  }
  std::error_code error;
  home = std::filesystem::current_path(error);
  logWarning("no home folder known; keeping data under " + home.string());
  return home;
}

std::filesystem::path resolveDataDirectory(const std::filesystem::path& override) {
  if (!override.empty()) return override;
  std::filesystem::path fromEnvironment = environmentPath("GRIDWRIGHT_DATA_DIR");
  if (!fromEnvironment.empty()) return pinned(fromEnvironment);
  // XDG: an empty or relative value is invalid and must be ignored.
  std::filesystem::path xdgDataHome = environmentPath("XDG_DATA_HOME");
  // XDG_DATA_HOME=/data gives /data/gridwright, while the relative value "data" falls through to
  // the home folder.
  if (xdgDataHome.is_absolute()) return xdgDataHome / kAppFolder;
  return homeDirectory() / ".local" / "share" / kAppFolder;
}

}  // namespace

std::filesystem::path dataDirectory() {
  DataDirectoryState& current = state();
  std::lock_guard lock(current.mutex);
  std::filesystem::path directory = resolveDataDirectory(current.override);
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  // A failure is logged when its path differs from the last one logged. Success clears that
  // memory, so a folder that fails again later is reported again.
  if (error && directory != current.lastUncreatable) {
    current.lastUncreatable = directory;
    logError("cannot create data directory " + directory.string() + ": " + error.message());
  } else if (!error) {
    current.lastUncreatable.clear();
  }
  return directory;
}

void setDataDirectoryOverride(const std::filesystem::path& directory) {
  DataDirectoryState& current = state();
  std::lock_guard lock(current.mutex);
  // Empty is stored as it is, because resolveDataDirectory reads an empty override as none.
  current.override = directory.empty() ? directory : pinned(directory);
}

}  // namespace gw

// Loads arbitrary bytes as the preference file and reads every key back. Also checks that what
// was read survives a save and a reload unchanged.
#include <stdlib.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"

namespace {

using Snapshot = std::vector<std::pair<std::string, std::pair<int, std::string>>>;

// In memory where the system offers it: every input writes and syncs the file, which a disk
// makes the slowest part of the run.
std::filesystem::path scratchFolder() {
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// One folder for the whole run, removed at exit.
struct FuzzDataDirectory {
  FuzzDataDirectory() {
    std::string pattern = (scratchFolder() / "gw-fuzz-prefs-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~FuzzDataDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

const std::filesystem::path& fuzzDataDirectory() {
  static const FuzzDataDirectory directory;
  return directory.path;
}

Snapshot readEverything() {
  Snapshot snapshot;
  for (const std::string& key : gw::Preferences::keys()) {
    if (!gw::Preferences::hasKey(key)) std::abort();
    snapshot.push_back({key, {gw::Preferences::getInt(key, -7), gw::Preferences::getString(key, "\x01")}});
  }
  return snapshot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gw::setLogToStderr(false);
  gw::setDataDirectoryOverride(fuzzDataDirectory());
  {
    std::ofstream file(fuzzDataDirectory() / "prefs.json", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  gw::Preferences::reload();
  const Snapshot loaded = readEverything();

  if (!gw::Preferences::save()) return 0;
  gw::Preferences::reload();
  if (readEverything() != loaded) std::abort();
  return 0;
}

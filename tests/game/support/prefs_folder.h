#pragma once
// Preferences in a folder of the test's own for as long as it lives, so that what a test stores
// (settings, the language, the controls help seen) neither reaches the player's file nor the
// next test.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/data_directory.h"
#include "engine/platform/preferences.h"

namespace gw::test {

class PrefsFolder {
 public:
  explicit PrefsFolder(const std::string& name)
      : folder_(std::filesystem::temp_directory_path() / ("gw_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    setDataDirectoryOverride(folder_);
    Preferences::reload();
  }
  ~PrefsFolder() {
    setDataDirectoryOverride({});
    Preferences::reload();
    std::filesystem::remove_all(folder_);
  }
  PrefsFolder(const PrefsFolder&) = delete;
  PrefsFolder& operator=(const PrefsFolder&) = delete;

 private:
  std::filesystem::path folder_;
};

}  // namespace gw::test

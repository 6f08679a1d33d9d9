// The persistent data directory: where saves, preferences and the log file live. Resolved on
// every call, so a changed override or environment takes effect at once; the folder is created
// when it does not exist yet.
#pragma once

#include <filesystem>

namespace gw {

// In order: the override (the --data-dir flag), $GRIDWRIGHT_DATA_DIR, $XDG_DATA_HOME/gridwright
// (only when absolute), $HOME/.local/share/gridwright. A folder that cannot be created is logged
// as an error once, and its path is returned all the same.
std::filesystem::path dataDirectory();

// An empty path removes the override. A relative path is taken from the current folder now.
void setDataDirectoryOverride(const std::filesystem::path& directory);

}  // namespace gw

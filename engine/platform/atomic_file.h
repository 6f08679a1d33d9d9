// Whole-file reads and crash-safe writes for every file the game keeps (saves, preferences).
// A write either replaces the file completely or leaves the previous one untouched.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

// Writes a uniquely named temporary file beside `file`, syncs it, renames it over `file` and
// syncs the folder. On failure the temporary file is removed, an error naming the file and the
// reason is logged, the previous file is left as it was, and the result is false.
// Only a regular file is ever replaced: a directory, device, FIFO or socket at `file` is refused.
// A symbolic link is followed: the file it leads to is replaced and the link stays; a link that
// leads nowhere is refused.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content);
// The most a write's temporary name (".tmp-<pid>-<n>") adds to the file's name: a file whose name
// leaves less room than this under the file system's limit cannot be written.
inline constexpr std::size_t kTemporaryNameExtraBytes = 5 + 10 + 1 + 10;

// Why writeFileAtomically(file) would be refused before it starts (what sits at the path, a
// missing or unwritable folder), so a caller can refuse early; empty when it may go ahead.
std::string whyNotWritable(const std::filesystem::path& file);

// "is a directory", "is a device", "is a FIFO", "is a socket" for what sits at `file` when it is
// not a regular file; empty for a regular file or nothing there.
std::string nonRegularFileProblem(const std::filesystem::path& file);

// The whole content of a regular file of at most maxBytes. Larger files, other kinds of file
// and read errors give nullopt with a warning; a file that does not exist gives nullopt quietly,
// since callers treat "not there yet" as a normal case.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

// Removes from `folder` the temporary files of atomic writes whose process is gone (a crash or
// a kill between creating and renaming one), and returns how many went. Files of a live process,
// this one's included, and every other file stay; what is removed is logged.
std::size_t sweepInterruptedWrites(const std::filesystem::path& folder);

namespace detail {
// Test seam for fault injection: when set, it is asked before each step of writeFileAtomically
// ("create", "write", "sync", "rename"); a nonzero errno value fails that step as the system
// would. Never set in the game.
using AtomicWriteFault = int (*)(std::string_view step);
void setAtomicWriteFault(AtomicWriteFault fault);
}  // namespace detail

}  // namespace gw

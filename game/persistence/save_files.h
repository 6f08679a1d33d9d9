#pragma once
// The files of the save store, under dataDirectory()/Saves: one NAME.json per save and, once a
// save has been replaced or deleted, its previous version as NAME.json.bak. A save's picture,
// when one was taken, is NAME.png beside it; it follows its version, so the backup's picture is
// NAME.png.bak. Every write goes through the atomic write, so a failed or interrupted one leaves
// the previous file whole.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "game/persistence/save_messages.h"
#include "game/persistence/save_records.h"

namespace save_files {

// A 100,000-block construction of cubes written indented is 69 MB (690 bytes a block); this
// leaves room for colours, bearings and wires. Nothing counts the blocks: these bounds on the
// text and its records bound what a read can take.
inline constexpr std::size_t kMaxFileBytes = 128 * 1024 * 1024;
// Objects, and array elements, each: every record read is one. Such a construction has about
// 500,000 objects (five a block) and 100,000 elements. However densely a file packs them, its
// records stay under 2 x 838,860 x sizeof(bsBlockData) (200 bytes), about 340 MB, beside the
// texts they hold, which are no longer than the file.
inline constexpr std::size_t kMaxRecords = kMaxFileBytes / 160;
// The longest save name, in bytes, whose every file fits the usual file systems' 255 bytes: the
// longest is the backup, "NAME.json.bak" (the picture's "NAME.png.bak" is shorter), while the
// atomic write makes it under its temporary name.
inline constexpr std::size_t kMaxNameBytes = 255 - std::string_view(".json.bak").size() - gw::kTemporaryNameExtraBytes;

std::filesystem::path folder();
// Why nothing the game writes can be kept (the data folder, or the saves folder in it, cannot be
// written: a file in its place, no permission), or an empty text when it can. Writes nothing.
std::string whyDataFolderIsNotWritable();
// Why `name` cannot name a save file in the folder, or none when it can: it must be UTF-8 text
// without path separators, commas (the list preference's separator), control characters or the
// names "." and "..", and short enough for a file name.
std::optional<SaveMessage> nameProblem(std::string_view name);
// `name` quoted for a log line, control characters written as \xNN: a typed name cannot break
// the line or forge another.
std::string loggedName(std::string_view name);
std::filesystem::path backupOf(const std::filesystem::path& file);
bool hasBackup(const std::filesystem::path& file);

// Keeps the file's current content as its backup, then replaces the file. False, with the
// files as they were and the reason logged, when either write fails.
bool writeKeepingBackup(const std::filesystem::path& file, std::string_view content);
// Why writeKeepingBackup(file) failed, for the player: what is at the path, the folder, or the
// system (a full disk).
SaveMessage whyNotWritten(const std::filesystem::path& file);
// The backup becomes the file and the file the backup, so a restore can itself be undone.
bool swapWithBackup(const std::filesystem::path& file);
// Deleting keeps the deleted version as the backup; a missing file is no error.
bool moveToBackup(const std::filesystem::path& file);

// NAME.png for NAME.json.
std::filesystem::path pictureOf(const std::filesystem::path& file);
// The picture becomes the backup's picture; with no picture, a backup's old one goes, so that
// no version shows another's picture. False, logged, when a rename or removal fails.
bool movePictureToBackup(const std::filesystem::path& picture);
// As swapWithBackup, for the pictures of a save and its backup, either of which may be missing.
bool swapPictureWithBackup(const std::filesystem::path& picture);

// The saves in the folder with names a save may have, sorted.
std::vector<std::string> namesInFolder();
// The saves that were deleted and can be brought back: a backup with no file beside it, sorted.
std::vector<std::string> deletedInFolder();

struct ReadResult {
  std::optional<bsContainerData> data;  // none: the file did not read
  SaveMessage reason{};                 // why not, for the player
  std::string detail;                   // ... and the raw detail (the JSON reader's words), for the log
};
// What a save may be; a read takes no more, so the writing keeps to the same.
struct Bounds {
  std::size_t fileBytes = kMaxFileBytes;
  std::size_t records = kMaxRecords;
};
// Why a text is no save to keep or read: over the size or the records bound; empty when it is.
std::string whyTooLarge(std::string_view text, const Bounds& bounds = {});
// Reads and parses, refusing what is too large, not UTF-8, too deeply nested or has far more
// objects than any construction; an empty file reads as no record.
ReadResult readConstruction(const std::filesystem::path& file);
ReadResult parseConstruction(std::string_view text);

}  // namespace save_files

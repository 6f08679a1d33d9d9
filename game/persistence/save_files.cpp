#include "game/persistence/save_files.h"

#include <algorithm>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "engine/platform/utf8.h"
#include "engine/serialization/json.h"

namespace save_files {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".json";
// The records nest seven deep; anything far deeper is no save.
constexpr std::size_t kMaxDepth = 16;

bool escaped(std::string_view text, std::size_t quote) {
  std::size_t backslashes = 0;
  while (quote > backslashes && text[quote - 1 - backslashes] == '\\') ++backslashes;
  return backslashes % 2 == 1;
}

// The braces outside strings, in jumps from quote to quote rather than byte by byte: this
// runs over all of every file before the parse.
std::size_t objectsIn(std::string_view text) {
  std::size_t objects = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = std::min(text.find('"', at), text.size());
    objects += static_cast<std::size_t>(std::count(text.begin() + at, text.begin() + open, '{'));
    // The closing quote is the first one after an even run of backslashes.
    std::size_t close = open;
    do {
      close = text.find('"', close + 1);
    } while (close != std::string_view::npos && escaped(text, close));
    if (close == std::string_view::npos) break;
    at = close + 1;
  }
  return objects;
}

// The error_code overload makes a path that cannot be examined count as absent instead of
// throwing.
bool regularFileExists(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error);
}

// Copies `from`'s content to `to` through the atomic write.
bool copyAtomically(const fs::path& from, const fs::path& to) {
  const std::optional<std::string> content = gw::readWholeFile(from, kMaxFileBytes);
  return content && gw::writeFileAtomically(to, *content);
}

bool renameLogged(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) gw::logError("cannot rename " + from.string() + " to " + to.string() + ": " + error.message());
  return !error;
}

std::string overTheSizeBound(std::uintmax_t bytes, std::size_t bound = kMaxFileBytes) {
  return std::to_string(bytes) + " bytes, more than the " + std::to_string(bound) + " a save may have";
}

ReadResult refused(const SaveMessage& reason, std::string detail = {}) {
  return {std::nullopt, reason, std::move(detail)};
}

}  // namespace

fs::path folder() { return gw::dataDirectory() / "Saves"; }

std::string whyDataFolderIsNotWritable() {
  // A name no file has: what is asked about is the folder it would go in.
  constexpr std::string_view kProbe = ".write-check";
  if (std::string why = gw::whyNotWritable(gw::dataDirectory() / kProbe); !why.empty()) return why;
  std::error_code error;
  // The saves folder is made on the first save; one that is there must take files.
  if (!fs::exists(folder(), error)) return {};
  return gw::whyNotWritable(folder() / kProbe);
}

std::optional<SaveMessage> nameProblem(std::string_view name) {
  using namespace save_messages;
  if (name.empty()) return kNameEmpty;
  if (name == "." || name == "..") return kNameDots;
  if (name.find_first_of("/\\") != std::string_view::npos) return kNoSeparator;
  if (name.find(',') != std::string_view::npos) return kNameComma;
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    return kNameControl;
  if (!gw::utf8::isValid(name)) return kNameNotText;
  if (name.size() > kMaxNameBytes) return kNameTooLong;
  return std::nullopt;
}

std::string loggedName(std::string_view name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "'";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out + "'";
}

// Appends instead of replacing the extension: NAME.json and NAME.png would otherwise share one
// backup, NAME.bak. The ending also keeps backups out of namesInFolder.
fs::path backupOf(const fs::path& file) {
  fs::path backup = file;
  backup += ".bak";
  return backup;
}

bool hasBackup(const fs::path& file) { return regularFileExists(backupOf(file)); }

bool writeKeepingBackup(const fs::path& file, std::string_view content) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  if (error) {
    gw::logError("cannot create the saves folder " + file.parent_path().string() + ": " + error.message());
    return false;
  }
  // The backup has to be made before the file is replaced, since afterwards the old content is
  // gone. A first write has nothing to copy and leaves any backup of a deleted save in place.
  if (fs::exists(file, error) && !copyAtomically(file, backupOf(file))) {
    gw::logError("cannot keep the previous version of " + file.string() + "; it is left as it was");
    return false;
  }
  return gw::writeFileAtomically(file, content);
}

SaveMessage whyNotWritten(const fs::path& file) {
  if (!gw::nonRegularFileProblem(file).empty()) return save_messages::kInTheWay;
  if (!gw::whyNotWritable(file).empty()) return save_messages::kFolderNotWritable;
  return save_messages::kWriteFailed;
}

// Through a third name, so that at every moment both versions are whole files on disk.
bool swapWithBackup(const fs::path& file) {
  const fs::path backup = backupOf(file);
  if (!regularFileExists(backup)) return false;
  // After a deletion only the backup exists, so one rename restores it and no backup remains.
  if (!regularFileExists(file)) return renameLogged(backup, file);
  fs::path previous = file;
  previous += ".swap";
  // With version 2 in the file and 1 in the backup: 2 is copied to .swap, 1 is renamed over the
  // file, then .swap becomes the backup. Each step runs only if the one before succeeded.
  return copyAtomically(file, previous) && renameLogged(backup, file) && renameLogged(previous, backup);
}

bool moveToBackup(const fs::path& file) {
  if (!regularFileExists(file)) return true;
  return renameLogged(file, backupOf(file));
}

// Expects the full file name. Only the last extension is replaced, so a.b.json gives a.b.png,
// while a bare a.b would lose its .b.
fs::path pictureOf(const fs::path& file) {
  fs::path picture = file;
  picture.replace_extension(".png");
  return picture;
}

bool movePictureToBackup(const fs::path& picture) {
  if (regularFileExists(picture)) return renameLogged(picture, backupOf(picture));
  std::error_code error;
  // Removing a file that does not exist sets no error, so a save without any picture counts as
  // success.
  fs::remove(backupOf(picture), error);
  if (error) gw::logError("cannot remove " + backupOf(picture).string() + ": " + error.message());
  return !error;
}

bool swapPictureWithBackup(const fs::path& picture) {
  // A backup without a picture must leave the restored version without one too, so the current
  // picture only moves away.
  if (!regularFileExists(backupOf(picture))) return movePictureToBackup(picture);
  return swapWithBackup(picture);
}

namespace {

// The names a save may have of the regular files in the folder that end in `ending` and are kept.
template <class Keep>
std::vector<std::string> namesEndingIn(std::string_view ending, Keep keep) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder(), error), end; !error && it != end; it.increment(error)) {
    const std::string fileName = it->path().filename().string();
    if (fileName.size() <= ending.size() || !fileName.ends_with(ending)) continue;
    std::string name = fileName.substr(0, fileName.size() - ending.size());
    if (!nameProblem(name) && regularFileExists(it->path()) && keep(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> namesInFolder() {
  return namesEndingIn(kExtension, [](const std::string&) { return true; });
}

std::vector<std::string> deletedInFolder() {
  const fs::path saves = folder();
  return namesEndingIn(backupOf(std::string(kExtension)).string(), [&](const std::string& name) {
    return !regularFileExists(saves / (name + std::string(kExtension)));
  });
}

ReadResult readConstruction(const fs::path& file) {
  using namespace save_messages;
  std::error_code error;
  if (!fs::exists(file, error)) return refused(kNoSuchSave);
  if (!fs::is_regular_file(file, error)) return refused(kNotAFile);
  const std::uintmax_t size = fs::file_size(file, error);
  if (!error && size > kMaxFileBytes) return refused(kTooLarge, overTheSizeBound(size));
  const std::optional<std::string> text = gw::readWholeFile(file, kMaxFileBytes);
  if (!text) return refused(kUnreadable);
  return parseConstruction(*text);
}

std::string whyTooLarge(std::string_view text, const Bounds& bounds) {
  if (text.size() > bounds.fileBytes) return overTheSizeBound(text.size(), bounds.fileBytes);
  // Counted before any record is built.
  if (const std::size_t objects = objectsIn(text); objects > bounds.records)
    return std::to_string(objects) + " objects, far more than any construction (at most " +
           std::to_string(bounds.records) + ")";
  return {};
}

ReadResult parseConstruction(std::string_view text) {
  using namespace save_messages;
  if (text.empty()) return refused(kEmptyFile);
  if (std::string why = whyTooLarge(text); !why.empty()) return refused(kTooLarge, std::move(why));
  bsContainerData data;
  const gw::json::JsonReadResult read =
      gw::json::read(text, data, {.maxTextBytes = kMaxFileBytes, .maxDepth = kMaxDepth, .maxElements = kMaxRecords});
  // The reader refuses every byte that is not UTF-8, so only a refused text is looked at again
  // to tell the player which it is.
  if (!read.ok) return gw::utf8::isValid(text) ? refused(kNotASave, read.error) : refused(kNotText);
  return {std::move(data), {}, {}};
}

}  // namespace save_files

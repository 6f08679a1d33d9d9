/*
 * Keeps one map of preferences behind a mutex, fills it from disk at the first access and writes
 * the whole map back after a change. Apart from reload, the public calls enter through
 * loadedStore, which takes the lock and loads if needed, and they work on the map while holding
 * that lock. Changes end in write, which replaces the file atomically. If the file could not be
 * read in full, it is first copied aside, and write refuses to replace it until that copy has
 * succeeded.
 */
#include "engine/platform/preferences.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences_file.h"

namespace gw {
namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr const char* kFileName = "prefs.json";

struct PreferenceStore {
  std::mutex mutex;
  bool loaded = false;
  std::filesystem::path file;
  PreferenceMap values;
  // A damaged file not yet copied aside. Until it is, nothing may overwrite it.
  bool damagedFileNotKept = false;
};

PreferenceStore& store() {
  static PreferenceStore instance;
  return instance;
}

// Appends to the file name itself, giving prefs.json.bad in the same folder; operator/= would make
// ".bad" a child of the file's path.
std::filesystem::path keptCopyOf(const std::filesystem::path& file) {
  std::filesystem::path copy = file;
  copy += ".bad";
  return copy;
}

// On failure damagedFileNotKept stays set, so the next write tries the copy again. On success an
// earlier .bad copy has been overwritten, so only the latest damaged file is kept.
void keepDamagedFile(PreferenceStore& current) {
  const std::filesystem::path copy = keptCopyOf(current.file);
  std::error_code error;
  std::filesystem::copy_file(current.file, copy, std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    logError("cannot keep a copy of the damaged " + current.file.string() + " as " + copy.string() + ": " +
             error.message() + "; it will not be overwritten");
    return;
  }
  current.damagedFileNotKept = false;
  logInfo("kept a copy of the damaged " + current.file.string() + " as " + copy.string());
}

// The caller must hold the mutex. loaded is set first and stays set whatever the outcome, so a
// missing or damaged file is not read again at every access.
void load(PreferenceStore& current) {
  current.loaded = true;
  current.file = dataDirectory() / kFileName;
  current.values.clear();
  current.damagedFileNotKept = false;

  sweepInterruptedWrites(dataDirectory());
  std::error_code error;
  if (!std::filesystem::exists(current.file, error)) return;
  std::optional<std::string> text = readWholeFile(current.file, kMaxFileBytes);
  if (text) {
    ParsedPreferences parsed = parsePreferences(*text);
    current.values = std::move(parsed.values);
    if (parsed.problem.empty()) return;
    logWarning("preferences file " + current.file.string() + " is damaged (" + parsed.problem +
               "); values still readable: " + std::to_string(current.values.size()));
  }
  // Unreadable or too large: readWholeFile has said why. Either way the file must not be lost.
  current.damagedFileNotKept = true;
  keepDamagedFile(current);
}

// Hands the held lock back through the parameter, so the reference is protected for as long as the
// caller's lock lives. The mutex is not recursive: calling another Preferences method while
// holding it would deadlock.
PreferenceStore& loadedStore(std::unique_lock<std::mutex>& lock) {
  PreferenceStore& current = store();
  lock = std::unique_lock(current.mutex);
  if (!current.loaded) load(current);
  return current;
}

// Needs the mutex held. False means the file was not replaced; the values in memory are unaffected
// either way.
bool write(PreferenceStore& current) {
  if (current.damagedFileNotKept) keepDamagedFile(current);
  if (current.damagedFileNotKept) return false;
  return writeFileAtomically(current.file, serializePreferences(current.values));
}

// Null both for a missing key and for a value of the other type. The pointer leads into the map,
// so it may be used only while the lock is held.
template <class T>
const T* find(const PreferenceStore& current, std::string_view key) {
  auto found = current.values.find(key);
  return found == current.values.end() ? nullptr : std::get_if<T>(&found->second);
}

void set(std::string_view key, PreferenceValue value) {
  std::unique_lock<std::mutex> lock;
  PreferenceStore& current = loadedStore(lock);
  current.values.insert_or_assign(std::string(key), std::move(value));
  write(current);
}

}  // namespace

int Preferences::getInt(std::string_view key, int defaultValue) {
  std::unique_lock<std::mutex> lock;
  const int* value = find<int>(loadedStore(lock), key);
  return value ? *value : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) {
  std::unique_lock<std::mutex> lock;
  const std::string* value = find<std::string>(loadedStore(lock), key);
  // The result is copied out before the local lock is destroyed, so no other thread can change the
  // string during the copy.
  return value ? *value : std::string(defaultValue);
}

bool Preferences::hasKey(std::string_view key) {
  std::unique_lock<std::mutex> lock;
  const PreferenceStore& current = loadedStore(lock);
  return current.values.find(key) != current.values.end();
}

std::vector<std::string> Preferences::keys() {
  std::unique_lock<std::mutex> lock;
  std::vector<std::string> result;
  for (const auto& entry : loadedStore(lock).values) result.push_back(entry.first);
  return result;
}

void Preferences::setInt(std::string_view key, int value) { set(key, value); }

void Preferences::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void Preferences::deleteKey(std::string_view key) {
  std::unique_lock<std::mutex> lock;
  PreferenceStore& current = loadedStore(lock);
  auto found = current.values.find(key);
  // Deleting an absent key leaves the file untouched.
  if (found == current.values.end()) return;
  current.values.erase(found);
  write(current);
}

void Preferences::deleteAll() {
  std::unique_lock<std::mutex> lock;
  PreferenceStore& current = loadedStore(lock);
  current.values.clear();
  write(current);
}

bool Preferences::save() {
  std::unique_lock<std::mutex> lock;
  return write(loadedStore(lock));
}

void Preferences::reload() {
  // Locks directly, since loadedStore would read the file twice when nothing is loaded yet. Values
  // whose write failed are lost here.
  PreferenceStore& current = store();
  std::lock_guard lock(current.mutex);
  load(current);
}

}  // namespace gw

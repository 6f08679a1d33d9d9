/*
 * Finds text assets on disk and keeps a registry of objects by path. loadText turns a resource
 * path into a relative file path, joins it to the assets directory and tries a fixed list of
 * extensions. Registered objects are stored without their static type, next to a type_index that
 * lookups must match. One mutex guards the registry and the directory override.
 */
#include "engine/platform/resources.h"

#include <array>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/platform/ascii.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"

namespace gw {
namespace {

constexpr std::size_t kMaxTextAssetBytes = 16u << 20;
constexpr std::array<std::string_view, 4> kTextExtensions = {".csv", ".txt", ".json", ""};

struct RegisteredAsset {
  // The type given at registration. A void pointer carries none, so findErased compares this
  // before handing the object out.
  std::type_index type;
  std::shared_ptr<void> object;
};

struct ResourceState {
  std::mutex mutex;
  std::filesystem::path assetsOverride;
  std::map<std::string, RegisteredAsset, std::less<>> registry;
};

ResourceState& state() {
  static ResourceState instance;
  return instance;
}

// The relative file path (without extension) for a resource path, or nullopt for a path that
// could reach outside the assets folder.
std::optional<std::filesystem::path> assetRelativePath(std::string_view path) {
  // A leading slash would make the path absolute, and joining an absolute path discards the assets
  // directory. An embedded NUL would cut the name short in system calls.
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return std::nullopt;
  std::filesystem::path relative;
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view component = path.substr(0, slash);
    // Compares whole components, so a name such as "a..b" is still accepted.
    if (component == "..") return std::nullopt;
    // Folders are lower-cased but the last component keeps its case: "Data/Levels/Map1" becomes
    // "data/levels/Map1".
    if (slash == std::string_view::npos) return relative / std::string(component);
    relative /= lowerAscii(component);
    path.remove_prefix(slash + 1);
  }
}

}  // namespace

std::optional<std::string> Resources::loadText(std::string_view path) {
  const std::optional<std::filesystem::path> relative = assetRelativePath(path);
  if (!relative) {
    logWarning("refusing resource path '" + std::string(path) + "': it must stay inside the assets folder");
    return std::nullopt;
  }
  const std::filesystem::path base = assetsDirectory() / *relative;
  for (std::string_view extension : kTextExtensions) {
    std::filesystem::path candidate = base;
    // Appends to the name instead of replacing an extension. "notes.txt" is tried as
    // notes.txt.csv, notes.txt.txt and notes.txt.json before the empty extension matches the name
    // itself.
    candidate += extension;
    std::error_code error;
    // The first regular file found decides the result; later extensions are not tried if reading
    // it fails.
    if (std::filesystem::is_regular_file(candidate, error)) return readWholeFile(candidate, kMaxTextAssetBytes);
  }
  return std::nullopt;
}

std::filesystem::path Resources::assetsDirectory() {
  {
    // An override wins over the environment variable, which wins over the path relative to the
    // executable.
    ResourceState& current = state();
    std::lock_guard lock(current.mutex);
    if (!current.assetsOverride.empty()) return current.assetsOverride;
  }
  const char* fromEnvironment = std::getenv("GRIDWRIGHT_ASSETS_DIR");
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  return (executableDirectory() / GW_ASSETS_FROM_EXECUTABLE).lexically_normal();
}

std::filesystem::path Resources::executableDirectory() {
  std::error_code error;
  // On Linux this link names the running program's file. If it cannot be read, the current
  // directory stands in.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path(error) : executable.parent_path();
}

void Resources::setAssetsDirectory(const std::filesystem::path& directory) {
  ResourceState& current = state();
  std::lock_guard lock(current.mutex);
  // An empty path removes the override, because assetsDirectory ignores an empty one.
  current.assetsOverride = directory;
}

void Resources::clearRegistered() {
  ResourceState& current = state();
  std::lock_guard lock(current.mutex);
  // Drops only the registry's shares; objects still held elsewhere live on.
  current.registry.clear();
}

void Resources::registerErased(std::string path, std::type_index type, std::shared_ptr<void> asset) {
  ResourceState& current = state();
  std::lock_guard lock(current.mutex);
  // Registering a path again replaces both object and type.
  current.registry.insert_or_assign(std::move(path), RegisteredAsset{type, std::move(asset)});
}

std::shared_ptr<void> Resources::findErased(std::string_view path, std::type_index type) {
  ResourceState& current = state();
  std::lock_guard lock(current.mutex);
  auto found = current.registry.find(path);
  // A type mismatch looks the same to the caller as an unknown path.
  if (found == current.registry.end() || found->second.type != type) return nullptr;
  return found->second.object;
}

}  // namespace gw

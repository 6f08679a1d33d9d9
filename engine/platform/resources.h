// Resources by path: text assets read from the assets folder, and named objects that content
// registers at start-up. Registered objects are shared: the registry keeps them alive until
// clearRegistered() or exit, and callers may keep the returned pointers as long as they like.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace gw {

class Resources {
 public:
  // "Localization/English" reads <assets>/localization/English with the first of the extensions
  // .csv, .txt, .json or none that exists: folders are lower-cased, the last component is kept.
  // Paths come from content and preferences, so absolute paths and ".." are refused (warning).
  static std::optional<std::string> loadText(std::string_view path);

  // $GRIDWRIGHT_ASSETS_DIR if set, else share/gridwright/assets beside the executable's folder
  // (installed: PREFIX/bin/gridwright and PREFIX/share/gridwright/assets; the build folder has
  // the same layout), so a moved or installed game reads its own copy. An override wins over
  // both, and an empty override removes it.
  static std::filesystem::path assetsDirectory();
  static void setAssetsDirectory(const std::filesystem::path& directory);
  // The folder of the running executable; the current folder when it cannot be told.
  static std::filesystem::path executableDirectory();

  // Registering a path again replaces the earlier object. A const object is found as const
  // or not alike (the type check ignores const).
  template <class T>
  static void registerAsset(std::string path, std::shared_ptr<T> asset) {
    registerErased(std::move(path), typeid(T), std::const_pointer_cast<std::remove_const_t<T>>(std::move(asset)));
  }
  // Null when nothing is registered under the path or it was registered as another type.
  template <class T>
  static std::shared_ptr<T> load(std::string_view path) {
    return std::static_pointer_cast<T>(findErased(path, typeid(T)));
  }
  static void clearRegistered();

 private:
  static void registerErased(std::string path, std::type_index type, std::shared_ptr<void> asset);
  static std::shared_ptr<void> findErased(std::string_view path, std::type_index type);
};

}  // namespace gw

/*
 * Lists the loaded shared objects and takes a lasting reference on those missing from an earlier
 * list.
 */
#include "engine/render/detail/gl/driver_module_pin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#endif

namespace gw::detail {

#if defined(__SANITIZE_ADDRESS__)

std::vector<std::string> loadedModulesForLeakCheck() {
  std::vector<std::string> modules;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        // The main program is usually reported with an empty name and needs no pin.
        if (info->dlpi_name && *info->dlpi_name)
          static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
        // Any other value would end the walk early.
        return 0;
      },
      &modules);
  return modules;
}

void pinModulesLoadedSince(const std::vector<std::string>& earlier) {
  // RTLD_NOLOAD keeps a module that has gone since the listing from being loaded again.
  for (const std::string& module : loadedModulesForLeakCheck())
    if (std::find(earlier.begin(), earlier.end(), module) == earlier.end())
      dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // adds a reference that is never dropped
}

#else

std::vector<std::string> loadedModulesForLeakCheck() { return {}; }
void pinModulesLoadedSince(const std::vector<std::string>&) {}

#endif

}  // namespace gw::detail

// Engine-internal, for AddressSanitizer builds: keeps the OpenGL driver's modules mapped until
// exit. Mesa unloads its driver when the last context goes, while memory it allocated is still
// pointed at only from inside the driver; LeakSanitizer would then report it as leaked, from a
// module it can no longer name (so no suppression can match it). Kept mapped, those pointers
// stay visible and leak checking stays on for everything else. Does nothing in other builds.
#pragma once

#include <string>
#include <vector>

namespace gw::detail {

// The shared objects loaded now (empty outside sanitizer builds).
std::vector<std::string> loadedModulesForLeakCheck();
// Pins every module loaded since `earlier` was taken.
void pinModulesLoadedSince(const std::vector<std::string>& earlier);

}  // namespace gw::detail

// Opens a link in the user's browser through xdg-open, started directly (no shell), so the
// link is one argument whatever it holds. The child is reaped in the background.
#pragma once

#include <string_view>

namespace gw {

// False, with a warning, for a link that is empty, starts with '-' (it would read as an option)
// or holds control characters, and when xdg-open cannot be started. True once it has started;
// whether a browser appears is up to the desktop.
bool openUrl(std::string_view url);

}  // namespace gw

// Private to the platform module: character helpers that ignore the user's locale, for paths
// and locale names that must map the same way everywhere.
#pragma once

#include <string>
#include <string_view>

namespace gw {

inline std::string lowerAscii(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

}  // namespace gw

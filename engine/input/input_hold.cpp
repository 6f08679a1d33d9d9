/*
 * Tracks live holds through weak pointers: each InputHold owns its list of names, so dropping it
 * ends the hold.
 */
#include "engine/input/input_hold.h"

#include <algorithm>

namespace gw {

InputHold InputHolds::hold(std::vector<std::string> passing) {
  auto names = std::make_shared<const std::vector<std::string>>(std::move(passing));
  holds_.push_back(names);
  return InputHold(std::move(names));
}

// nullopt means nothing holds; an empty list means no name may pass. Lists {Pause, Jump} and
// {Pause} leave {Pause}.
std::optional<std::vector<std::string>> InputHolds::passingNames() {
  std::erase_if(holds_, [](const auto& hold) { return hold.expired(); });
  if (holds_.empty()) return std::nullopt;
  std::vector<std::string> passing = *holds_.front().lock();
  for (const auto& hold : holds_) {
    const auto names = hold.lock();
    std::erase_if(passing, [&](const std::string& name) {
      return std::find(names->begin(), names->end(), name) == names->end();
    });
  }
  return passing;
}

}  // namespace gw

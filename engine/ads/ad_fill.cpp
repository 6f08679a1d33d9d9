/*
 * Maps a name to a fill pattern and answers ad requests from a running count, which starts again
 * whenever the pattern is set.
 */
#include "engine/ads/ad_fill.h"

namespace gw {

std::optional<AdFill> adFillFromName(std::string_view name) {
  if (name == "always") return AdFill::Always;
  if (name == "never") return AdFill::Never;
  if (name == "every-other") return AdFill::EveryOtherRequest;
  return std::nullopt;
}

void AdFillPolicy::setFill(AdFill fill) {
  fill_ = fill;
  requests_ = 0;
}

bool AdFillPolicy::nextRequestFills() {
  // Counting starts at 0, so even requests fill.
  const long request = requests_++;
  switch (fill_) {
    case AdFill::Always: return true;
    case AdFill::Never: return false;
    case AdFill::EveryOtherRequest: return request % 2 == 0;
  }
  return false;
}

}  // namespace gw

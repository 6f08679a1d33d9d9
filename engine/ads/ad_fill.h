// AdFill: whether an ad request finds an ad. The offline provider fills by a fixed pattern, so
// tests and players can meet "no ad available" on purpose.
#pragma once

#include <optional>
#include <string_view>

namespace gw {

enum class AdFill {
  Always,
  Never,
  EveryOtherRequest,  // the first request fills, the second does not, and so on
};

std::optional<AdFill> adFillFromName(std::string_view name);  // "always", "never", "every-other"

// The answers to one placement's requests, in order.
class AdFillPolicy {
 public:
  explicit AdFillPolicy(AdFill fill = AdFill::Always) : fill_(fill) {}
  // Starts the pattern again.
  void setFill(AdFill fill);
  bool nextRequestFills();

 private:
  AdFill fill_;
  long requests_ = 0;
};

}  // namespace gw

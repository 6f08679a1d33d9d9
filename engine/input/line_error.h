// A problem found in a line-based input file (an input script, the bindings table).
#pragma once

#include <string>

namespace gw {

struct LineError {
  int line = 0;  // from 1
  std::string message;
  friend bool operator==(const LineError&, const LineError&) = default;
};

// "line 7: unknown key 'PgUp'".
inline std::string describe(const LineError& error) {
  return "line " + std::to_string(error.line) + ": " + error.message;
}

}  // namespace gw

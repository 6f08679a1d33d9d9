// Printers and tolerance checks shared by the math tests, so a failing comparison shows the
// values instead of raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace gw {

inline void PrintTo(Vec3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(Quat q, std::ostream* os) { *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")"; }

inline testing::AssertionResult near(Vec3 actual, Vec3 expected, float eps = 1e-5f) {
  if (approximatelyEqual(actual, expected, eps)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << testing::PrintToString(actual) << " is not within " << eps << " of "
                                     << testing::PrintToString(expected);
}

inline testing::AssertionResult sameRotation(Quat actual, Quat expected, float eps = 1e-5f) {
  if (approximatelyEqual(actual, expected, eps)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << testing::PrintToString(actual) << " is not the rotation "
                                     << testing::PrintToString(expected);
}

}  // namespace gw

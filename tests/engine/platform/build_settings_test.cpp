// The build's links: a placeholder left in the build is no link.
#include <gtest/gtest.h>

#include "engine/platform/build_settings.h"

namespace gw::test {
namespace {

// The host decides, whatever its case, port, user part or trailing dot, and it is compared by
// whole labels from the right: docs.example.net is reserved, while notexample.org and
// example.org.gridwright.io are not. A scheme without a host is no link either.
TEST(HelpLink, EmptyLinksAndNamesKeptForExamplesAreNoLinks) {
  struct Case {
    const char* link;
    bool real;
  };
  const Case cases[] = {
      {"", false},
      {"https://example.org/gridwright/help", false},
      {"https://EXAMPLE.com", false},
      {"http://docs.example.net:8080/help?x=1", false},
      {"https://user@example.org./help", false},
      {"https://help.invalid/", false},
      {"https://gridwright.test/help", false},
      {"http://localhost:8000/help", false},
      {"https://", false},
      {"https://gridwright.org/help", true},
      {"https://notexample.org/help", true},
      {"https://example.org.gridwright.io/help#touch", true},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildSettings::isRealLink(c.link), c.real) << c.link;
}

}  // namespace
}  // namespace gw::test

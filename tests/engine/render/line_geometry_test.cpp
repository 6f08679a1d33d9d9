// The ribbon a line becomes: its width across the view, tapering, and where it bends.
#include "engine/render/detail/line_geometry.h"

#include <gtest/gtest.h>

namespace gw::detail {
namespace {

// Ribbon vertices come as six per segment: left/right at the start, then at the end.
Vec3 edgeAcross(const std::vector<LineVertex>& v, std::size_t segment, bool atEnd) {
  const std::size_t base = segment * 6;
  return atEnd ? v[base + 2].position - v[base + 5].position : v[base + 1].position - v[base].position;
}

TEST(LineGeometryTest, WidthRunsFromStartToEndAcrossTheViewDirection) {
  std::vector<LineVertex> out;
  const LineShape wire{{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, 0.1f, 0.3f};
  appendLineRibbon(wire, LineView{{2, 0, -10}}, out);
  ASSERT_EQ(out.size(), 12u);
  EXPECT_NEAR(edgeAcross(out, 0, false).length(), 0.1f, 1e-6f);
  EXPECT_NEAR(edgeAcross(out, 0, true).length(), 0.2f, 1e-6f);  // halfway along the length
  EXPECT_NEAR(edgeAcross(out, 1, true).length(), 0.3f, 1e-6f);
  // Seen from -z the ribbon opens along y: the full width faces the camera.
  EXPECT_NEAR(std::abs(edgeAcross(out, 0, false).y), 0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(out[0].uv.x, 0);
  EXPECT_FLOAT_EQ(out[8].uv.x, 1);
}

TEST(LineGeometryTest, RepeatedPointsAndLinesSeenEndOnStillGiveAFullWidthRibbon) {
  std::vector<LineVertex> out;
  appendLineRibbon({{{0, 0, 0}, {0, 0, 0}, {0, 0, 5}}, 0.1f, 0.1f}, LineView{{0, 0, -3}}, out);
  ASSERT_EQ(out.size(), 12u);
  for (std::size_t s = 0; s < 2; ++s) EXPECT_NEAR(edgeAcross(out, s, false).length(), 0.1f, 1e-6f);
}

// A line from beside the eye into the distance: as wide on the screen at every point.
TEST(LineGeometryTest, AWidthInPixelsGrowsWithTheDistanceAheadAndStopsAtTheNearPlane) {
  std::vector<LineVertex> out;
  LineShape wire{{{1, 0, 0.1f}, {1, 0, 2}, {1, 0, 20}}, 3, 3};
  wire.widthInPixels = true;
  const LineView view{{0, 0, 0}, {0, 0, 1}, 0.001f, 0.3f};
  appendLineRibbon(wire, view, out);
  ASSERT_EQ(out.size(), 12u);
  EXPECT_NEAR(edgeAcross(out, 0, false).length(), 3 * 0.3f * 0.001f, 1e-6f);
  EXPECT_NEAR(edgeAcross(out, 0, true).length(), 3 * 2 * 0.001f, 1e-6f);
  EXPECT_NEAR(edgeAcross(out, 1, true).length(), 3 * 20 * 0.001f, 1e-5f);
}

TEST(LineGeometryTest, FewerThanTwoPointsDrawNothing) {
  std::vector<LineVertex> out;
  appendLineRibbon({{{1, 1, 1}}, 1, 1}, {}, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace gw::detail

// Draws the game's icon at build time: an orange block split into half-unit cells, seen from
// above a corner, on a rounded blue tile with the build grid. Usage: gw_draw_icon SIZE FILE.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/math/color.h"
#include "engine/render/image.h"

namespace {

using gw::Color;

constexpr int kLargestSize = 1024;
constexpr int kSamples = 4;  // per pixel side, for smooth edges

constexpr Color kTileTop{0.16f, 0.33f, 0.52f, 1};
constexpr Color kTileBottom{0.07f, 0.15f, 0.26f, 1};
constexpr Color kGridLine{0.30f, 0.50f, 0.70f, 1};
constexpr Color kEdge{0.22f, 0.11f, 0.03f, 1};
constexpr std::array<Color, 3> kFaces{Color{0.98f, 0.74f, 0.30f, 1}, Color{0.88f, 0.52f, 0.17f, 1},
                                      Color{0.66f, 0.35f, 0.11f, 1}};  // top, left, right

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Inside the tile with rounded corners; x, y in 0..1 from the top left.
bool insideTile(float x, float y) {
  constexpr float kRadius = 0.18f;
  const float dx = std::max({kRadius - x, x - (1 - kRadius), 0.0f});
  const float dy = std::max({kRadius - y, y - (1 - kRadius), 0.0f});
  return dx * dx + dy * dy <= kRadius * kRadius;
}

bool nearLine(float value, float spacing, float halfWidth) {
  const float offset = std::fmod(value + spacing * 0.5f, spacing) - spacing * 0.5f;
  return std::abs(offset) < halfWidth;
}

// A face of the cube, spanned from `origin` by `u` and `v` on the picture.
struct Face {
  float ox, oy, ux, uy, vx, vy;
  // The face's own coordinates of a point on the picture, when it lies on the face.
  std::optional<std::array<float, 2>> at(float x, float y) const {
    const float det = ux * vy - uy * vx;
    const float px = x - ox, py = y - oy;
    const float a = (px * vy - py * vx) / det, b = (ux * py - uy * px) / det;
    if (a < 0 || a > 1 || b < 0 || b > 1) return std::nullopt;
    return std::array<float, 2>{a, b};
  }
};

// The block seen from above a corner: the three faces meet at the centre of the picture.
constexpr float kEdgeLength = 0.30f;
const float kAcross = kEdgeLength * std::sqrt(3.0f) / 2, kDown = kEdgeLength / 2;
const float kCentreX = 0.5f, kCentreY = 0.55f;
const std::array<Face, 3> kCube{
    Face{kCentreX, kCentreY, -kAcross, -kDown, kAcross, -kDown},  // top
    Face{kCentreX, kCentreY, -kAcross, -kDown, 0, kEdgeLength},   // left
    Face{kCentreX, kCentreY, kAcross, -kDown, 0, kEdgeLength},    // right
};

Color sample(float x, float y) {
  for (std::size_t i = 0; i < kCube.size(); ++i) {
    const auto uv = kCube[i].at(x, y);
    if (!uv) continue;
    const bool edge = std::min({(*uv)[0], (*uv)[1], 1 - (*uv)[0], 1 - (*uv)[1]}) < 0.035f ||
                      std::abs((*uv)[0] - 0.5f) < 0.02f || std::abs((*uv)[1] - 0.5f) < 0.02f;
    return edge ? kEdge : kFaces[i];
  }
  if (!insideTile(x, y)) return {0, 0, 0, 0};
  if (nearLine(x, 0.125f, 0.006f) || nearLine(y, 0.125f, 0.006f)) return kGridLine;
  return mix(kTileTop, kTileBottom, y);
}

gw::PixelImage drawIcon(int size) {
  gw::PixelImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      Color sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Color c = sample((px + (sx + 0.5f) / kSamples) / size, (py + (sy + 0.5f) / kSamples) / size);
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(py) * size + px) * 4];
      const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      const float alpha = sum.a / (kSamples * kSamples);
      const float unpremultiply = sum.a > 0 ? 1 / sum.a : 0;
      out[0] = byte(sum.r * unpremultiply);
      out[1] = byte(sum.g * unpremultiply);
      out[2] = byte(sum.b * unpremultiply);
      out[3] = byte(alpha);
    }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  const std::string sizeText = argc == 3 ? argv[1] : "";
  const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (argc != 3 || error != std::errc{} || end != sizeText.data() + sizeText.size() || size < 1 ||
      size > kLargestSize) {
    std::fprintf(stderr, "usage: gw_draw_icon SIZE FILE (SIZE 1..%d pixels)\n", kLargestSize);
    return 2;
  }
  return gw::writePng(drawIcon(size), argv[2]) ? 0 : 1;
}

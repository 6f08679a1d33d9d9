#include "game/content/block_icons.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vec3.h"
#include "engine/ui/sprite.h"
#include "game/content/icon_canvas.h"
#include "game/content/panel_parts.h"

namespace {

using gw::Color;
using gw::Vec2;
using gw::Vec3;

// Seen from above, front and right: +y, +x and -z faces show.
const Vec3 kTowardEye = Vec3{1, 1, -1}.normalized();

// Projects along kTowardEye: the point (1, 1, -1) lands on (0, 0), so points in line with the eye
// coincide. The two must change together, or culling would drop faces that the projection shows.
Vec2 isometric(Vec3 p) { return {(p.x + p.z) * 0.866f, p.y + (p.z - p.x) * 0.5f}; }

// Brightness runs from 0.55 for a face turned away from the light to 1 for one facing it. A box's
// top gets about 0.93, its -z face 0.76 and its +x face 0.66, which keeps the three apart. Alpha
// is left as it was.
Color shade(Color base, Vec3 normal) {
  const float light = 0.55f + 0.45f * std::max(0.0f, gw::dot(normal.normalized(), Vec3{0.3f, 1, -0.55f}.normalized()));
  return {base.r * light, base.g * light, base.b * light, base.a};
}

struct Face {
  std::vector<Vec3> corners;
  Vec3 normal;
};

// Takes half extents and lists only the three faces that can be seen; the opposite three would be
// culled anyway.
std::vector<Face> boxFaces(Vec3 h) {
  return {{{{-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}}, {0, 1, 0}},
          {{{h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}}, {1, 0, 0}},
          {{{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}}, {0, 0, -1}}};
}

// Full faces at the bottom and at +z; the slope climbs from the front edge to the back top.
std::vector<Face> wedgeFaces(Vec3 h) {
  // The slope's edge runs along (0, 2h.y, 2h.z), and the normal's dot product with it is zero for
  // any proportions. It is not unit length: shade normalizes it, and culling needs only its sign.
  return {{{{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}}, {0, 2 * h.z, -2 * h.y}},
          {{{h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}}, {1, 0, 0}}};
}

// Axis along y; the side is cut into strips, back ones culled by their normal.
std::vector<Face> cylinderFaces(Vec3 h) {
  constexpr int kSegments = 28;
  std::vector<Face> faces;
  std::vector<Vec3> top;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 2 * gw::kPi * static_cast<float>(i) / kSegments;
    const float a1 = 2 * gw::kPi * static_cast<float>(i + 1) / kSegments;
    const Vec3 p0{std::cos(a0) * h.x, 0, std::sin(a0) * h.z}, p1{std::cos(a1) * h.x, 0, std::sin(a1) * h.z};
    // The strip's normal is taken at its middle angle, so each strip is culled and shaded as one
    // flat piece.
    faces.push_back({{p0 + Vec3{0, -h.y, 0}, p1 + Vec3{0, -h.y, 0}, p1 + Vec3{0, h.y, 0}, p0 + Vec3{0, h.y, 0}},
                     Vec3{std::cos((a0 + a1) / 2), 0, std::sin((a0 + a1) / 2)}});
    top.push_back(p0 + Vec3{0, h.y, 0});
  }
  faces.push_back({top, {0, 1, 0}});
  return faces;
}

// Scales and centres the drawing into the icon with a margin.
struct Fit {
  float scale;
  Vec2 offset;
  Vec2 operator()(Vec3 p) const { return isometric(p) * scale + offset; }
};

// Measures the projected corners of all faces, including ones culled later, and scales by the
// larger extent so the proportions stay. A unit cube projects 1.73 wide and 2 high, so a 64 pixel
// icon with margin 5 gets scale 54 / 2 = 27.
Fit fitInto(const std::vector<Face>& faces, float size, float margin) {
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const Face& f : faces)
    for (Vec3 c : f.corners) {
      const Vec2 p = isometric(c);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  const float scale = (size - 2 * margin) / std::max(hi.x - lo.x, hi.y - lo.y);
  // Already in scaled units, because Fit adds the offset after scaling.
  const Vec2 centre = (lo + hi) * 0.5f * scale;
  return {scale, Vec2{size / 2, size / 2} - centre};
}

Color entryColor(const std::string& hex) {
  const auto c = parseHexColor(hex);
  // Alpha is raised to at least 0.55 so that a nearly clear block still shows in its icon. Text
  // that is not a colour gives gray.
  return c ? Color{c->r, c->g, c->b, std::max(c->a, 0.55f)} : Color::gray();
}

SpriteRef finish(const std::string& name, IconCanvas&& canvas) {
  return gw::Sprite::create("icon " + name, kIconSize, kIconSize, std::move(canvas).take());
}

}  // namespace

SpriteRef drawBlockIcon(const CatalogueBlockEntry& entry) {
  // The bearing is drawn as the disc it is in the game, whatever its cell.
  const bool disc = entry.kind == "bearing";
  const Vec3 half = disc ? Vec3{0.45f, 0.1f, 0.45f} : entry.size.toVec3() * 0.5f;
  const std::vector<Face> faces = entry.shape == "wedge"              ? wedgeFaces(half)
                                  : entry.shape == "cylinder" || disc ? cylinderFaces(half)
                                                                      : boxFaces(half);
  const Fit fit = fitInto(faces, kIconSize, 5);
  const Color base = entryColor(entry.color);
  IconCanvas canvas(kIconSize);
  for (const Face& face : faces) {
    if (gw::dot(face.normal, kTowardEye) <= 0) continue;
    std::vector<Vec2> outline;
    for (Vec3 c : face.corners) outline.push_back(fit(c));
    canvas.fillConvex(outline, shade(base, face.normal));
  }
  if (entry.kind != "plain" && entry.kind != "wheel") {
    // Mechanisms carry a connection node: a light dot on the top face.
    const Vec2 dot = fit({0, half.y, 0});
    canvas.fillConvex({dot + Vec2{-5, 0}, dot + Vec2{0, -3}, dot + Vec2{5, 0}, dot + Vec2{0, 3}},
                      Color{0.95f, 0.95f, 0.8f, 1});
  }
  return finish(entry.name, std::move(canvas));
}

SpriteRef drawToolIcon(const CatalogueToolEntry& entry) {
  const Color c = entryColor(entry.color);
  const Color dark{c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1};
  IconCanvas canvas(kIconSize);
  if (entry.type == "ConnectTool") {
    canvas.line({14, 16}, {50, 48}, 4, c);
    canvas.fillRect({8, 10}, {20, 22}, dark);
    canvas.fillRect({44, 42}, {56, 54}, dark);
  } else if (entry.type == "Hammer") {
    canvas.line({20, 10}, {38, 44}, 6, Color{0.55f, 0.4f, 0.25f, 1});
    canvas.fillConvex({{22, 44}, {46, 56}, {52, 44}, {28, 32}}, Color{0.6f, 0.62f, 0.66f, 1});
  } else if (entry.type == "Paint") {
    // A brush, its bristles dipped in the tool's colour.
    canvas.line({14, 8}, {30, 30}, 5, Color{0.55f, 0.4f, 0.25f, 1});
    canvas.fillConvex({{26, 32}, {34, 40}, {40, 34}, {32, 26}}, Color{0.6f, 0.62f, 0.66f, 1});
    canvas.fillConvex({{33, 41}, {46, 58}, {58, 46}, {41, 33}}, c);
  } else if (entry.type == "Lift") {
    canvas.fillRect({29, 8}, {35, 40}, dark);
    canvas.fillRect({10, 40}, {54, 48}, c);
    canvas.fillRect({6, 6}, {58, 10}, dark);
  } else {
    return emptySprite();  // the empty hand looks like every other "nothing"
  }
  return finish(entry.name, std::move(canvas));
}

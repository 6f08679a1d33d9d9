/*
 * Generates the primitive shapes and hands them out from a cache. A request goes through
 * primitiveMesh(), which on the first use of a type calls build(), and that picks the shape's
 * function. Each function fills a MeshBuilder and finishes it into a mesh. Flat shapes are made of
 * addFace() rectangles, while sphere and capsule share one ring generator. The builder turns each
 * triangle to match its vertex normals, so correct normals matter here more than index order.
 */
#include "engine/render/primitive_mesh.h"

#include <array>
#include <cmath>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace gw {
namespace {

constexpr int kRoundSegments = 24;  // around the y axis
// Must stay even, so that a ring lies exactly on the equator (ring 8 of 16 is latitude 0), where
// the capsule is split.
constexpr int kSphereRings = 16;    // from pole to pole

// A flat rectangle facing `normal`, spanned by `right` and `up` as a viewer in front of it sees
// them (u grows to the viewer's right, v upwards).
void addFace(MeshBuilder& b, Vec3 center, Vec3 normal, Vec3 right, Vec3 up) {
  // The corners run round the rectangle, as quad() needs to cut it along the diagonal a-d. right
  // and up are half extents: lengths of 0.5 give a face of edge 1.
  const std::uint32_t a = b.vertex(center - right - up, normal, {0, 0});
  const std::uint32_t c = b.vertex(center + right - up, normal, {1, 0});
  const std::uint32_t d = b.vertex(center + right + up, normal, {1, 1});
  const std::uint32_t e = b.vertex(center - right + up, normal, {0, 1});
  b.quad(a, c, d, e);
}

// The viewer's right for a face seen from outside: looking along -normal with `up` up.
Vec3 rightSeenFrom(Vec3 normal, Vec3 up) { return cross(up, -normal); }

std::shared_ptr<const Mesh> buildCube() {
  MeshBuilder b;
  for (Vec3 n : {Vec3::right(), Vec3::left(), Vec3::forward(), Vec3::back()})
    addFace(b, n * 0.5f, n, rightSeenFrom(n, Vec3::up()) * 0.5f, Vec3::up() * 0.5f);
  // Top and bottom need another up vector: Vec3::up() is parallel to their normals, so the cross
  // product in rightSeenFrom() would be zero and the face would collapse to a line.
  for (Vec3 n : {Vec3::up(), Vec3::down()}) {
    const Vec3 up = n.y > 0 ? Vec3::forward() : Vec3::back();
    addFace(b, n * 0.5f, n, rightSeenFrom(n, up) * 0.5f, up * 0.5f);
  }
  return b.finish("Cube");
}

// Rings of a sphere of radius 0.5 from the south pole to the north; `split` moves the northern
// half up and the southern half down by that much (a capsule), doubling the equator ring.
std::shared_ptr<const Mesh> buildRoundedBody(std::string name, float split) {
  MeshBuilder b;
  std::vector<std::pair<float, float>> rings;  // (latitude, y offset)
  for (int r = 0; r <= kSphereRings; ++r) {
    const float latitude = -90.0f + 180.0f * static_cast<float>(r) / kSphereRings;
    // The capsule puts the equator in twice, at y -0.5 and 0.5 for a split of 0.5. The band
    // between these two rings is the straight wall, and the list grows from 17 rings to 18.
    if (split > 0 && r == kSphereRings / 2) {
      rings.emplace_back(0.0f, -split);
      rings.emplace_back(0.0f, split);
    } else {
      rings.emplace_back(latitude, latitude < 0 ? -split : split);
    }
  }
  const auto columns = kRoundSegments + 1;  // the seam column is doubled for the uvs
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const auto [latitude, offset] = rings[r];
    for (int s = 0; s < columns; ++s) {
      const float longitude = 360.0f * static_cast<float>(s) / kRoundSegments * kDeg2Rad;
      const float lat = latitude * kDeg2Rad;
      // On a unit sphere the normal is also the position, so it is scaled by the radius below.
      // Longitude 0 points along +z, and column 6 of 24, at 90 degrees, along +x.
      const Vec3 normal{std::cos(lat) * std::sin(longitude), std::sin(lat), std::cos(lat) * std::cos(longitude)};
      b.vertex(normal * 0.5f + Vec3{0, offset, 0}, normal,
               {static_cast<float>(s) / kRoundSegments, static_cast<float>(r) / static_cast<float>(rings.size() - 1)});
    }
  }
  // Each cell between two rings is two triangles. At a pole all the vertices of the ring coincide,
  // so one of the two would have no area and is left out. The comparisons are exact because the
  // first and last latitudes come out as exactly -90 and 90.
  for (std::size_t r = 0; r + 1 < rings.size(); ++r)
    for (int s = 0; s < kRoundSegments; ++s) {
      // Vertices were added ring by ring, 25 to a ring, so ring 2, column 3 is vertex 53.
      const auto at = [&](std::size_t ring, int column) { return static_cast<std::uint32_t>(ring * columns + column); };
      if (rings[r].first > -90.0f) b.triangle(at(r, s), at(r, s + 1), at(r + 1, s + 1));
      if (rings[r + 1].first < 90.0f) b.triangle(at(r, s), at(r + 1, s + 1), at(r + 1, s));
    }
  return b.finish(std::move(name));
}

std::shared_ptr<const Mesh> buildCylinder() {
  MeshBuilder b;
  for (int s = 0; s <= kRoundSegments; ++s) {
    const float longitude = 360.0f * static_cast<float>(s) / kRoundSegments * kDeg2Rad;
    const Vec3 normal{std::sin(longitude), 0, std::cos(longitude)};
    const float u = static_cast<float>(s) / kRoundSegments;
    b.vertex(normal * 0.5f + Vec3{0, -1, 0}, normal, {u, 0});
    b.vertex(normal * 0.5f + Vec3{0, 1, 0}, normal, {u, 1});
  }
  // Column s owns vertex 2s at the bottom and 2s + 1 at the top. The last quad, s = 23, uses 46,
  // 48, 49 and 47, ending on the doubled seam column.
  for (std::uint32_t s = 0; s < kRoundSegments; ++s) b.quad(2 * s, 2 * s + 2, 2 * s + 3, 2 * s + 1);
  for (float y : {-1.0f, 1.0f}) {
    const Vec3 normal{0, y, 0};
    const std::uint32_t center = b.vertex({0, y, 0}, normal, {0.5f, 0.5f});
    for (int s = 0; s < kRoundSegments; ++s) {
      // The caps get rim vertices of their own, since those of the side carry outward normals and
      // sharing them would shade the edge as if it were round.
      const auto rim = [&](int step) {
        const float longitude = 360.0f * static_cast<float>(step) / kRoundSegments * kDeg2Rad;
        const float x = std::sin(longitude), z = std::cos(longitude);
        return b.vertex({x * 0.5f, y, z * 0.5f}, normal, {0.5f + x * 0.5f, 0.5f + z * 0.5f});
      };
      b.triangle(center, rim(s), rim(s + 1));
    }
  }
  return b.finish("Cylinder");
}

std::shared_ptr<const Mesh> buildPlane() {
  MeshBuilder b;
  addFace(b, Vec3::zero(), Vec3::up(), Vec3::right() * 5.0f, Vec3::forward() * 5.0f);
  return b.finish("Plane");
}

std::shared_ptr<const Mesh> buildQuad() {
  MeshBuilder b;
  addFace(b, Vec3::zero(), Vec3::back(), Vec3::right() * 0.5f, Vec3::up() * 0.5f);
  return b.finish("Quad");
}

std::shared_ptr<const Mesh> build(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: return buildCube();
    case PrimitiveType::Sphere: return buildRoundedBody("Sphere", 0);
    case PrimitiveType::Capsule: return buildRoundedBody("Capsule", 0.5f);
    case PrimitiveType::Cylinder: return buildCylinder();
    case PrimitiveType::Plane: return buildPlane();
    case PrimitiveType::Quad: return buildQuad();
  }
  return buildCube();
}

}  // namespace

std::shared_ptr<const Mesh> primitiveMesh(PrimitiveType type) {
  // One slot per PrimitiveType, indexed by its value, so a new enumerator needs a larger array as
  // well as a case in build(). The array holds a reference, which keeps a built mesh alive when no
  // renderer uses it.
  static std::array<std::shared_ptr<const Mesh>, 6> built;
  auto& slot = built[static_cast<std::size_t>(type)];
  if (!slot) slot = build(type);
  return slot;
}

GameObject* createPrimitive(PrimitiveType type, std::string name, Transform* parent) {
  GameObject* object = GameObject::create(std::move(name), parent);
  object->addComponent<MeshRenderer>(primitiveMesh(type));
  return object;
}

}  // namespace gw

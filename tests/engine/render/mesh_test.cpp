// Procedural meshes: every triangle faces outwards, normals are unit, sizes are the documented ones.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/render/primitive_mesh.h"

namespace gw {
namespace {

// One row of the table below: the shape, the name used in test output, and the full size along x,
// y and z.
struct PrimitiveCase {
  PrimitiveType type;
  const char* name;
  Vec3 size;
  // GoogleTest finds this by argument-dependent lookup and prints the name for a failing case;
  // otherwise it would dump the struct's raw bytes.
  friend void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }
};

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshTest, HasTheDocumentedSizeCentredOnTheOrigin) {
  const auto mesh = primitiveMesh(GetParam().type);
  EXPECT_TRUE(approximatelyEqual(mesh->bounds().center, Vec3::zero(), 1e-5f));
  // Extents are measured from the centre to the side, so they are doubled to compare with a full
  // size: a unit cube has 0.5 on each axis.
  EXPECT_TRUE(approximatelyEqual(mesh->bounds().extents * 2, GetParam().size, 1e-4f));
  // This compares pointers, not contents: a second request must return the same mesh object.
  EXPECT_EQ(primitiveMesh(GetParam().type), mesh);  // built once
}

// For these shapes "front" is "away from the centre line": a triangle whose winding points
// inwards would be culled and leave a hole.
TEST_P(PrimitiveMeshTest, TrianglesFaceAlongTheirVertexNormals) {
  const auto mesh = primitiveMesh(GetParam().type);
  ASSERT_FALSE(mesh->triangles().empty());
  for (std::size_t i = 0; i < mesh->triangles().size(); i += 3) {
    const std::uint32_t a = mesh->triangles()[i], b = mesh->triangles()[i + 1], c = mesh->triangles()[i + 2];
    // The cross product of two edges points to the side from which the triangle counts as front.
    // Only its sign against the summed normals matters, so neither vector is normalised. A
    // triangle without area gives zero and fails as well.
    const Vec3 facing = cross(mesh->vertices()[b] - mesh->vertices()[a], mesh->vertices()[c] - mesh->vertices()[a]);
    const Vec3 normal = mesh->normals()[a] + mesh->normals()[b] + mesh->normals()[c];
    ASSERT_GT(dot(facing, normal), 0) << "triangle " << i / 3;
  }
  for (Vec3 n : mesh->normals()) ASSERT_NEAR(n.length(), 1, 1e-5f);
}

// Plane and Quad have zero size on one axis because they are flat. The last argument turns each
// name into the test's suffix, so names must be unique and consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveMeshTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, "Cube", {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Sphere, "Sphere", {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Capsule, "Capsule", {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Plane, "Plane", {10, 0, 10}},
                                           PrimitiveCase{PrimitiveType::Quad, "Quad", {1, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMeshTest, QuadFacesACameraLookingAlongForward) {
  const auto quad = primitiveMesh(PrimitiveType::Quad);
  // A camera looking along +z sees surfaces whose normals point back at it, along -z.
  for (Vec3 n : quad->normals()) EXPECT_EQ(n, Vec3::back());
}

TEST(MeshTest, TrianglesNamingMissingVerticesAreDroppedWithAWarning) {
  Mesh mesh("Content mesh");
  LogCapture log;
  // The indices split into (0, 1, 2), (0, 1, 7) and a lone 2. Vertex 7 does not exist and the lone
  // 2 completes no triangle, so just the first group survives, with one warning for the whole
  // call.
  mesh.setGeometry({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {}, {0, 1, 2, 0, 1, 7, 2});
  EXPECT_EQ(mesh.triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(log.count(LogLevel::Warning), 1u);
  // Normals and uvs were passed as empty lists, yet both come back with one entry per vertex.
  EXPECT_EQ(mesh.normals().size(), 3u);
  EXPECT_EQ(mesh.uvs().size(), 3u);
}

TEST(MeshTest, RecalculatedNormalsPointOutOfTheFrontAndChangesBumpTheVersion) {
  Mesh mesh;
  mesh.setGeometry({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {}, {0, 1, 2});
  const auto version = mesh.version();
  mesh.recalculateNormals();
  EXPECT_GT(mesh.version(), version);
  // cross((0,1,0), (1,0,0)) = (0,0,-1)
  for (Vec3 n : mesh.normals()) EXPECT_TRUE(approximatelyEqual(n, Vec3::back()));
  // A copy has to get an id of its own, so that two meshes with the same contents can still be
  // told apart.
  EXPECT_NE(Mesh(mesh).id(), mesh.id());
}

}  // namespace
}  // namespace gw

// Mesh: triangles with per-vertex positions, normals and texture coordinates, shared by pointer
// (std::shared_ptr<const Mesh>) between every renderer that draws it. Triangles wind clockwise
// seen from their front side (cross(b - a, c - a) points out of the front). The GPU copy follows
// version(), which grows on every change; each mesh has an id never reused in a run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace gw {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size on each axis
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh");
  Mesh(const Mesh& other);  // a copy is a new mesh with its own id
  Mesh& operator=(const Mesh&) = delete;

  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  const std::string& name() const { return name_; }

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }
  const std::vector<std::uint32_t>& triangles() const { return triangles_; }
  std::size_t vertexCount() const { return vertices_.size(); }

  // Normals and uvs missing for some vertices read as up and (0, 0). Triangles naming a vertex
  // that does not exist are dropped with a warning.
  void setGeometry(std::vector<Vec3> vertices, std::vector<Vec3> normals, std::vector<Vec2> uvs,
                   std::vector<std::uint32_t> triangles);
  // Smooth normals from the triangles (area weighted).
  void recalculateNormals();

  Bounds bounds() const { return bounds_; }

 private:
  void changed();

  std::uint64_t id_;
  std::uint64_t version_ = 1;
  std::string name_;
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<std::uint32_t> triangles_;
  Bounds bounds_;
};

}  // namespace gw

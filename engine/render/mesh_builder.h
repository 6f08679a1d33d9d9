#pragma once
// MeshBuilder: collects vertices and triangles for a procedural mesh. Triangles are wound so
// that their front faces along their vertices' normals, whatever order they are given in.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/render/mesh.h"

namespace gw {

class MeshBuilder {
 public:
  std::uint32_t vertex(Vec3 position, Vec3 normal, Vec2 uv) {
    positions_.push_back(position);
    normals_.push_back(normal);
    uvs_.push_back(uv);
    return static_cast<std::uint32_t>(positions_.size() - 1);
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 facing = cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    if (dot(facing, normals_[a] + normals_[b] + normals_[c]) < 0) std::swap(b, c);
    triangles_.insert(triangles_.end(), {a, b, c});
  }
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  std::shared_ptr<const Mesh> finish(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->setGeometry(std::move(positions_), std::move(normals_), std::move(uvs_), std::move(triangles_));
    return mesh;
  }

 private:
  std::vector<Vec3> positions_, normals_;
  std::vector<Vec2> uvs_;
  std::vector<std::uint32_t> triangles_;
};

}  // namespace gw

// Engine-internal: GPU copies of meshes, keyed by mesh id. A copy is uploaded on first use and
// again when the mesh's version grows; copies of meshes that no longer exist are deleted by
// sweep(). Each copy's vertex array also reads the per-instance stream (attributes 3-8) from
// whatever buffer bindInstances() names.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/detail/gl/gl_object.h"
#include "engine/render/mesh.h"

namespace gw::detail {

struct GlMesh {
  std::weak_ptr<const Mesh> source;
  std::uint64_t version = 0;
  GlVertexArray vertexArray;
  GlBuffer vertices;
  GlBuffer indices;
  GLsizei indexCount = 0;
};

class GlMeshCache {
 public:
  // Leaves the mesh's vertex array bound.
  const GlMesh& bind(const std::shared_ptr<const Mesh>& mesh);
  // Points the bound vertex array's instance attributes at `buffer`, starting at instance `first`.
  static void bindInstances(GLuint buffer, std::uint32_t first);
  void sweep();

 private:
  static void upload(const Mesh& mesh, GlMesh& gpu);

  std::unordered_map<std::uint64_t, GlMesh> meshes_;
};

}  // namespace gw::detail

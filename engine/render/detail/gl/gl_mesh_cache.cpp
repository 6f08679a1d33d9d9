/*
 * Finds or creates the GPU copy of a mesh, refreshes it when its version differs, and aims its
 * per-instance attributes at a range of a shared instance buffer. bind() comes before
 * bindInstances(), which changes whichever vertex array is bound. The cache holds weak references
 * only, so it does not keep meshes alive, and sweep() drops the entries whose mesh is gone.
 */
#include "engine/render/detail/gl/gl_mesh_cache.h"

#include <cstddef>
#include <vector>

#include "engine/render/detail/frame_data.h"

namespace gw::detail {
namespace {

struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

constexpr GLuint kFirstInstanceAttribute = 3;  // model columns 3-6, colour 7, uv transform 8

void* byteOffset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

const GlMesh& GlMeshCache::bind(const std::shared_ptr<const Mesh>& mesh) {
  // An unknown id inserts an empty entry, recognised below by its missing vertex array. The
  // returned reference survives later insertions, since unordered_map does not move its elements,
  // but not the entry's removal by sweep().
  GlMesh& gpu = meshes_[mesh->id()];
  if (!gpu.vertexArray) {
    gpu.source = mesh;
    gpu.vertexArray = makeVertexArray();
    gpu.vertices = makeBuffer();
    gpu.indices = makeBuffer();
    glBindVertexArray(gpu.vertexArray.get());
    // Enable flags and divisors are stored in the vertex array, so setting them once is enough.
    // Divisor 1 advances attributes 3 to 8 once per instance instead of once per vertex.
    for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + 6; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glBindVertexArray(gpu.vertexArray.get());
  // A new copy starts at version 0, so the first upload relies on the mesh's version being
  // something else.
  if (gpu.version != mesh->version()) upload(*mesh, gpu);
  return gpu;
}

// Needs the copy's vertex array bound, as bind() leaves it: the attribute layout and the index
// buffer binding are both recorded there.
void GlMeshCache::upload(const Mesh& mesh, GlMesh& gpu) {
  std::vector<PackedVertex> packed(mesh.vertexCount());
  for (std::size_t i = 0; i < packed.size(); ++i) {
    const Vec3 p = mesh.vertices()[i], n = mesh.normals()[i];
    const Vec2 uv = mesh.uvs()[i];
    packed[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
  }
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), byteOffset(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), byteOffset(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), byteOffset(offsetof(PackedVertex, uv)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(std::uint32_t)),
               mesh.triangles().data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(mesh.triangles().size());
  gpu.version = mesh.version();
}

// OpenGL 3.3 has no draw call with a base instance, so the start is built into the offsets. With
// first = 10, instance 0 of the draw reads element 10 of the buffer.
void GlMeshCache::bindInstances(GLuint buffer, std::uint32_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const std::size_t base = first * sizeof(InstanceData);
  constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  // A matrix attribute takes four vec4 slots, one per column: column 2 goes to attribute 5, 32
  // bytes into the model matrix.
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(kFirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(base + offsetof(InstanceData, model) + column * 4 * sizeof(float)));
  glVertexAttribPointer(kFirstInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, stride,
                        byteOffset(base + offsetof(InstanceData, color)));
  glVertexAttribPointer(kFirstInstanceAttribute + 5, 4, GL_FLOAT, GL_FALSE, stride,
                        byteOffset(base + offsetof(InstanceData, uvTransform)));
}

void GlMeshCache::sweep() {
  // Erasing an entry runs its handles' destructors, which delete the GL objects, so the context
  // must be current.
  std::erase_if(meshes_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace gw::detail

// MeshRenderer: draws a shared mesh at its object's transform with its material. Renderers that
// share a mesh, a shader and a texture are drawn together in one instanced call, whatever their
// colours and texture scales, so thousands of identical objects stay cheap.
#pragma once

#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace gw {

class MeshRenderer final : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material = nullptr);

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

 private:
  void addToFrame(detail::FrameBuilder& frame) const override;

  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace gw

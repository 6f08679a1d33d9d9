// MeshRenderer: draws a shared mesh at its object's transform with its material. Renderers that
// share a mesh, a shader and a texture are drawn together in one instanced call, whatever their
// colours and texture scales, so thousands of identical objects stay cheap.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace gw {

namespace detail {
class DrawList;
}

class MeshRenderer final : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material = nullptr);
  ~MeshRenderer() override;

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const Mesh> mesh);

 private:
  friend class detail::DrawList;

  // Opaque ones are kept in the draw list's batches; it hands transparent ones back to be
  // gathered every frame.
  void startDrawing() override;
  void stopDrawing() override;
  void drawnMaterialReplaced() override;
  void addToFrame(detail::FrameBuilder& frame) const override;

  std::shared_ptr<const Mesh> mesh_;
  std::uint32_t drawEntry_ = 0;  // in the draw list; 0 while not drawn
};

}  // namespace gw

/*
 * Gives the frame builder the mesh, the drawn material, the model matrix and the bounds' center in
 * world space; a renderer with no mesh or no triangles adds nothing.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/detail/frame_builder.h"
#include "engine/scene/transform.h"

namespace gw {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
  setSharedMaterial(std::move(material));
}

void MeshRenderer::addToFrame(detail::FrameBuilder& frame) const {
  if (!mesh_ || mesh_->triangles().empty()) return;
  const Mat4 model = transform().localToWorldMatrix();
  frame.addMesh(mesh_, drawnMaterial(), model, model.multiplyPoint3x4(mesh_->bounds().center));
}

}  // namespace gw

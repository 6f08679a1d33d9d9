#include "engine/render/mesh_renderer.h"

#include "engine/render/detail/draw_list.h"
#include "engine/render/detail/frame_builder.h"
#include "engine/scene/transform.h"

namespace gw {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
  setSharedMaterial(std::move(material));
}

// Still drawn as it goes: switched on again while it was being destroyed, or its world went
// first. Destroyed alone, its object and transform live on, and the transform's other renderers
// must go on hearing its moves; destroyed with its object, the transform may be gone.
MeshRenderer::~MeshRenderer() {
  detail::drawList().untrack(*this, isDestroyPending() && !gameObject().isDestroyPending());
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  detail::drawList().changed(*this);
}

void MeshRenderer::startDrawing() { detail::drawList().track(*this); }
void MeshRenderer::stopDrawing() { detail::drawList().untrack(*this); }
void MeshRenderer::drawnMaterialReplaced() { detail::drawList().materialReplaced(*this); }

void MeshRenderer::addToFrame(detail::FrameBuilder& frame) const {
  if (!mesh_ || mesh_->triangles().empty()) return;
  const Mat4 model = transform().localToWorldMatrix();
  frame.addTransparentMesh(mesh_, drawnMaterial(), model, model.multiplyPoint3x4(mesh_->bounds().center));
}

}  // namespace gw

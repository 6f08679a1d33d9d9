#include "engine/render/renderer.h"

#include <utility>

#include "engine/render/detail/scene_registries.h"

namespace gw {

Renderer::~Renderer() { detail::renderers().remove(this); }

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
  const std::shared_ptr<Material> replaced = std::exchange(material_, std::move(material));
  ownsMaterial_ = false;
  drawnMaterialReplaced();
}

Material* Renderer::material() {
  if (!ownsMaterial_) {
    // The copy is made before the shared one is let go: this renderer may be its last owner.
    auto instance = std::make_shared<Material>(drawnMaterial());
    instance->setName(instance->name() + " (Instance)");
    const std::shared_ptr<Material> replaced = std::exchange(material_, std::move(instance));
    ownsMaterial_ = true;
    drawnMaterialReplaced();
  }
  return material_.get();
}

void Renderer::startDrawing() { detail::renderers().add(this); }
void Renderer::stopDrawing() { detail::renderers().remove(this); }

}  // namespace gw

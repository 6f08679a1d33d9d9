#include "engine/render/renderer.h"

#include "engine/render/detail/scene_registries.h"

namespace gw {

Renderer::~Renderer() { detail::renderers().remove(this); }

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

Material* Renderer::material() {
  if (!ownsMaterial_) {
    // The copy is made before the shared one is let go: this renderer may be its last owner.
    auto instance = std::make_shared<Material>(drawnMaterial());
    instance->setName(instance->name() + " (Instance)");
    material_ = std::move(instance);
    ownsMaterial_ = true;
  }
  return material_.get();
}

void Renderer::onEnable() { detail::renderers().add(this); }
void Renderer::onDisable() { detail::renderers().remove(this); }

}  // namespace gw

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
    const Material& source = drawnMaterial();
    material_ = std::make_shared<Material>(source);
    material_->setName(source.name() + " (Instance)");
    ownsMaterial_ = true;
  }
  return material_.get();
}

void Renderer::onEnable() { detail::renderers().add(this); }
void Renderer::onDisable() { detail::renderers().remove(this); }

}  // namespace gw

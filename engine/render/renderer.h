// Renderer: the base of components that draw (MeshRenderer, LineRenderer). It holds one
// material slot. sharedMaterial() is the material as assigned, possibly used by many renderers;
// material() is this renderer's own copy, made on first use, so tinting it changes this renderer
// only. Drawn while enabled on an object that is live.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace gw {

namespace detail {
class FrameBuilder;
}

class Renderer : public Component {
 public:
  ~Renderer() override;

  // Null until a material is assigned (the renderer then draws with the default material).
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  // Assigns a material as shared: the next material() call copies it.
  void setSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of its material (of the default material when none is assigned),
  // made on the first call after each assignment; never null.
  Material* material();
  // The material the renderer draws with.
  const Material& drawnMaterial() const { return material_ ? *material_ : *Material::defaultMaterial(); }

 protected:
  Renderer() = default;

 private:
  friend class detail::FrameBuilder;

  void onEnable() final { startDrawing(); }
  void onDisable() final { stopDrawing(); }
  // By default a renderer is gathered anew every frame.
  virtual void startDrawing();
  virtual void stopDrawing();
  // Told after the drawn material was replaced, while the old one is still alive.
  virtual void drawnMaterialReplaced() {}
  virtual void addToFrame(detail::FrameBuilder& frame) const = 0;

  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace gw

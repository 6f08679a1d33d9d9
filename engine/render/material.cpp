/*
 * Keeps the draw list in step with a material's values: the constructors and the assignment decide
 * what is taken over, and changes reach the entries drawing with it through changed().
 */
#include "engine/render/material.h"

#include "engine/render/detail/draw_list.h"

namespace gw {

Material::Material(const Shader* shader, std::string name)
    : name_(std::move(name)), shader_(shader ? shader : Shader::standard()) {}

std::shared_ptr<Material> Material::defaultMaterial() {
  static const std::shared_ptr<Material> material = std::make_shared<Material>(Shader::standard(), "Default-Material");
  return material;
}

Material::Material(const Material& other)
    : name_(other.name_),
      shader_(other.shader_),
      color_(other.color_),
      outlined_(other.outlined_),
      mainTexture_(other.mainTexture_),
      mainTextureScale_(other.mainTextureScale_),
      mainTextureOffset_(other.mainTextureOffset_) {}

// drawUsers_ is deliberately not assigned: the entries listed there go on drawing with this
// object, not with other, so they stay registered and changed() tells them to look again.
Material& Material::operator=(const Material& other) {
  name_ = other.name_;
  shader_ = other.shader_;
  color_ = other.color_;
  outlined_ = other.outlined_;
  mainTexture_ = other.mainTexture_;
  mainTextureScale_ = other.mainTextureScale_;
  mainTextureOffset_ = other.mainTextureOffset_;
  changed();
  return *this;
}

void Material::setShader(const Shader* shader) {
  if (!shader) return;
  shader_ = shader;
  changed();
}

void Material::notifyDrawUsers() const { detail::drawList().materialChanged(*this); }

}  // namespace gw

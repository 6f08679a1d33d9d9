/*
 * Keeps shader_ non-null, since shader() dereferences it unchecked: the constructor substitutes
 * the standard shader and setShader() ignores null.
 */
#include "engine/render/material.h"

namespace gw {

Material::Material(const Shader* shader, std::string name)
    : name_(std::move(name)), shader_(shader ? shader : Shader::standard()) {}

std::shared_ptr<Material> Material::defaultMaterial() {
  static const std::shared_ptr<Material> material = std::make_shared<Material>(Shader::standard(), "Default-Material");
  return material;
}

void Material::setShader(const Shader* shader) {
  if (shader) shader_ = shader;
}

}  // namespace gw

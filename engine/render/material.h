// Material: how a renderer draws — a shader, a colour tint, an optional main texture with its
// scale and offset. Materials are shared by pointer (std::shared_ptr<Material>): a change to a
// shared material shows on every renderer that uses it. Renderer::material() gives a renderer a
// copy of its own (see renderer.h), which is how one object is tinted alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace gw {

namespace detail {
class DrawList;
}

class Material {
 public:
  // A null shader falls back to "Standard".
  explicit Material(const Shader* shader = Shader::standard(), std::string name = "Material");
  Material(const Material& other);
  Material& operator=(const Material& other);

  // White, "Standard", untextured: what a renderer with no material draws with.
  static std::shared_ptr<Material> defaultMaterial();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  const Shader& shader() const { return *shader_; }
  // A null shader (Shader::find of an unknown name) keeps the current one.
  void setShader(const Shader* shader);

  Color color() const { return color_; }
  void setColor(Color color) {
    color_ = color;
    changed();
  }

  // A two-tone line along the edges of the mesh's box, over whatever the shader draws, which
  // reads on light and dark surroundings alike.
  bool outlined() const { return outlined_; }
  void setOutlined(bool outlined) {
    outlined_ = outlined;
    changed();
  }

  const std::shared_ptr<const Texture>& mainTexture() const { return mainTexture_; }
  void setMainTexture(std::shared_ptr<const Texture> texture) {
    mainTexture_ = std::move(texture);
    changed();
  }
  // uv' = uv * scale + offset; a negative scale component mirrors the texture on that axis.
  Vec2 mainTextureScale() const { return mainTextureScale_; }
  void setMainTextureScale(Vec2 scale) {
    mainTextureScale_ = scale;
    changed();
  }
  Vec2 mainTextureOffset() const { return mainTextureOffset_; }
  void setMainTextureOffset(Vec2 offset) {
    mainTextureOffset_ = offset;
    changed();
  }

 private:
  friend class detail::DrawList;

  // Tells the drawn renderers that use it to look again.
  void changed() const {
    if (!drawUsers_.empty()) notifyDrawUsers();
  }
  void notifyDrawUsers() const;

  std::string name_;
  const Shader* shader_;
  Color color_ = Color::white();
  bool outlined_ = false;
  std::shared_ptr<const Texture> mainTexture_;
  Vec2 mainTextureScale_ = Vec2::one();
  Vec2 mainTextureOffset_ = Vec2::zero();
  // The draw list's entries that draw with this material; a copy starts with none.
  mutable std::vector<std::uint32_t> drawUsers_;
};

}  // namespace gw

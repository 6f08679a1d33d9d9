// Shader: one of the built-in ways a material is drawn, found by name. Shaders are static data
// that live for the whole run, so a `const Shader*` never dangles.
//
//   name                                  lighting            blending
//   "Standard", "Legacy Shaders/Diffuse"  diffuse + ambient   opaque
//   "Legacy Shaders/Transparent/Diffuse"  diffuse + ambient   alpha, drawn after opaque, far to near
//   "Unlit/Color"                         none                opaque
//   "Unlit/Transparent"                   none                alpha, drawn after opaque, far to near
#pragma once

#include <string_view>

namespace gw {

class Shader {
 public:
  // Null, with a warning, for a name that is not built in.
  static const Shader* find(std::string_view name);
  static const Shader* standard();

  std::string_view name() const { return name_; }
  bool isLit() const { return lit_; }
  bool isTransparent() const { return transparent_; }

  constexpr Shader(std::string_view name, bool lit, bool transparent)
      : name_(name), lit_(lit), transparent_(transparent) {}

 private:
  std::string_view name_;
  bool lit_;
  bool transparent_;
};

}  // namespace gw

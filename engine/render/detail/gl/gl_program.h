// Engine-internal: a linked GLSL program and its uniforms, looked up by name once.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/render/detail/gl/gl_object.h"

namespace gw::detail {

class GlProgram {
 public:
  // Compiles and links; on failure the program is invalid and `error` says why.
  GlProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);

  bool valid() const { return static_cast<bool>(program_); }
  void use() const { glUseProgram(program_.get()); }
  GLint uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }

 private:
  GlProgramHandle program_;
};

// Uniform setters for the program in use.
inline void setUniform(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.m); }
inline void setUniform(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }
inline void setUniform(GLint location, Vec2 v) { glUniform2f(location, v.x, v.y); }
inline void setUniform(GLint location, Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
inline void setUniform(GLint location, int value) { glUniform1i(location, value); }

}  // namespace gw::detail

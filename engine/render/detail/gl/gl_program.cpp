/*
 * Compiles a vertex and a fragment shader, links them, and keeps the program only if every step
 * succeeds. Each failure stops the work and puts the stage and the driver's log into the caller's
 * error string; success leaves that string untouched.
 */
#include "engine/render/detail/gl/gl_program.h"

#include <vector>

namespace gw::detail {
namespace {

// The reported length includes the closing null, so 0 or 1 means an empty log. The buffer keeps at
// least one zeroed character, so the result is then an empty string.
std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint compile(GLenum stage, std::string_view source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  // A string_view need not end in a null, so the length is passed explicitly.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string& error) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
  // The fragment stage is skipped after a vertex failure, so the first message is not overwritten.
  const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
  if (!vertex || !fragment) {
    if (vertex) glDeleteShader(vertex);
    return;
  }
  // The local handle deletes the program if linking fails.
  GlProgramHandle program(glCreateProgram());
  glAttachShader(program.get(), vertex);
  glAttachShader(program.get(), fragment);
  glLinkProgram(program.get());
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "link: " + infoLog(program.get(), true);
    return;
  }
  program_ = std::move(program);
}

}  // namespace gw::detail

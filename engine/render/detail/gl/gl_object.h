// Engine-internal: owning handles for OpenGL objects, deleted with their owner. They must go
// while their context is current, so every owner lives inside the GL backend.
#pragma once

#include <epoxy/gl.h>

#include <utility>

namespace gw::detail {

// Holds one GL name, with 0 meaning none. Declaring the moves removes the copies, so a name has a
// single owner. The delete function is part of the type, which keeps a buffer handle from being
// assigned to a texture handle.
template <void (*Delete)(GLuint)>
class GlHandle {
 public:
  GlHandle() = default;
  explicit GlHandle(GLuint name) : name_(name) {}
  GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  GlHandle& operator=(GlHandle&& other) noexcept {
    // Without this test a self-move would delete the object and leave the handle empty.
    if (this != &other) {
      reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }
  ~GlHandle() { reset(); }
  void reset() {
    // The name is cleared as it is handed to Delete, so a second reset() or the destructor does
    // nothing.
    if (name_) Delete(std::exchange(name_, 0));
  }
  GLuint get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }

 private:
  GLuint name_ = 0;
};

// A template argument must be a function known at compile time, while epoxy's GL entry points are
// function pointers resolved at run time. These wrappers bridge that, and adapt the calls that
// take a count and an array.
inline void deleteBuffer(GLuint name) { glDeleteBuffers(1, &name); }
inline void deleteVertexArray(GLuint name) { glDeleteVertexArrays(1, &name); }
inline void deleteTexture(GLuint name) { glDeleteTextures(1, &name); }
inline void deleteFramebuffer(GLuint name) { glDeleteFramebuffers(1, &name); }
inline void deleteRenderbuffer(GLuint name) { glDeleteRenderbuffers(1, &name); }
inline void deleteProgram(GLuint name) { glDeleteProgram(name); }

using GlBuffer = GlHandle<deleteBuffer>;
using GlVertexArray = GlHandle<deleteVertexArray>;
using GlTexture = GlHandle<deleteTexture>;
using GlFramebuffer = GlHandle<deleteFramebuffer>;
using GlRenderbuffer = GlHandle<deleteRenderbuffer>;
using GlProgramHandle = GlHandle<deleteProgram>;

// Only reserves a name; storage comes later with glBufferData.
inline GlBuffer makeBuffer() {
  GLuint name = 0;
  glGenBuffers(1, &name);
  return GlBuffer(name);
}
inline GlVertexArray makeVertexArray() {
  GLuint name = 0;
  glGenVertexArrays(1, &name);
  return GlVertexArray(name);
}
inline GlTexture makeTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return GlTexture(name);
}

}  // namespace gw::detail

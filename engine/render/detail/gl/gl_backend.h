// Engine-internal: the OpenGL 3.3 backend behind a windowed RenderSystem.
#pragma once

#include <memory>
#include <string>

#include "engine/render/detail/render_backend.h"

namespace gw::detail {

// Null when the window or its context cannot be made, or a built-in program does not compile;
// `error` then holds one line saying why.
std::unique_ptr<RenderBackend> createGlBackend(const WindowSettings& settings, std::string& error);

}  // namespace gw::detail

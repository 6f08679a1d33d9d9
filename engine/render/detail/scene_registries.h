// Engine-internal: the enabled cameras, lights and renderers of the running scenes, which the
// frame builder walks each frame.
#pragma once

#include "engine/render/detail/registry.h"

namespace gw {
class Camera;
class Light;
class Renderer;
}  // namespace gw

namespace gw::detail {

Registry<Camera>& cameras();
Registry<Light>& lights();
Registry<Renderer>& renderers();

}  // namespace gw::detail

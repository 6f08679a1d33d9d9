/*
 * Each registry is a function-local static, built on first use, so callers need not depend on
 * static initialisation order.
 */
#include "engine/render/detail/scene_registries.h"

namespace gw::detail {

Registry<Camera>& cameras() {
  static Registry<Camera> registry;
  return registry;
}

Registry<Light>& lights() {
  static Registry<Light> registry;
  return registry;
}

Registry<Renderer>& renderers() {
  static Registry<Renderer> registry;
  return registry;
}

}  // namespace gw::detail

/*
 * Keeps lights registered while enabled; the destructor also removes them, harmlessly if onDisable
 * has already done so.
 */
#include "engine/render/light.h"

#include "engine/render/detail/scene_registries.h"

namespace gw {

Light::~Light() { detail::lights().remove(this); }

Light* Light::active() {
  // Removed lights leave null slots, which have to be skipped.
  for (Light* light : detail::lights().slots())
    if (light) return light;
  return nullptr;
}

void Light::onEnable() { detail::lights().add(this); }
void Light::onDisable() { detail::lights().remove(this); }

}  // namespace gw

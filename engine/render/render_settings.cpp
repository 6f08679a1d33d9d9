/*
 * Finds the active scene's settings and guards the haze range.
 */
#include "engine/render/render_settings.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/scene/world.h"

namespace gw {

RenderSettings& RenderSettings::current() { return World::current().activeScene().service<RenderSettings>(); }

void RenderSettings::setHaze(const Haze& haze) {
  // Negated so that a NaN, which fails every comparison, is refused too; the previous haze then
  // stays.
  if (!(haze.start >= 0 && haze.end > haze.start)) {
    logWarning("Haze " + std::to_string(haze.start) + ".." + std::to_string(haze.end) +
               " refused: it needs 0 <= start < end");
    return;
  }
  haze_ = haze;
}

}  // namespace gw

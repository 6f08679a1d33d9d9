/*
 * Asks the current World's active scene on each call and keeps no copy.
 */
#include "engine/render/render_settings.h"

#include "engine/scene/world.h"

namespace gw {

RenderSettings& RenderSettings::current() { return World::current().activeScene().service<RenderSettings>(); }

}  // namespace gw

// RectMask: clips every widget below its object to its rectangle (the screen-space bounds) for
// drawing and for pointer hits; its own object's graphics are not clipped. Masks nest by
// intersection. No settings: enable or disable it.
#pragma once

#include "engine/scene/component.h"

namespace gw {

class RectMask final : public Component {};

}  // namespace gw
